// The clipboard: one text shared with the other programs of the desktop.
// The platform keeps no copy; a back-end that has a clipboard lends it
// through a ClipboardService (SDL's on the desktop, the browser's in the web
// edition, a string in the headless back-end). Without one, nothing can be
// copied or pasted.
#pragma once

#include <string>

#include "platform/platform.h"

namespace qkt {

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // Replaces the clipboard's content with text; false when that failed.
    virtual bool set_text(const std::string& text) = 0;
    // The clipboard's text, empty when it holds none (or no text).
    virtual std::string text() = 0;
};

// The service stays owned by the caller; nullptr takes it away again, and so
// does platform_stop.
void platform_set_clipboard(ClipboardService* service);

}  // namespace qkt

// Puts text on the clipboard; FALSE when there is no clipboard or it failed.
BOOL SetClipboardText(const char* text);
// Copies the clipboard's text into buffer (size bytes, always terminated) and
// returns its whole length, which may be size or more: then the text was cut.
// 0 for an empty clipboard or none.
int GetClipboardText(char* buffer, int size);
