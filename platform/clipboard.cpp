/*
 * Passes clipboard text between C-style callers and the one installed service, which is borrowed,
 * not owned.
 */
#include "platform/clipboard.h"

#include <algorithm>
#include <cstring>

namespace qkt {

namespace {
ClipboardService* s_service;
}

void platform_set_clipboard(ClipboardService* service) { s_service = service; }

}  // namespace qkt

BOOL SetClipboardText(const char* text)
{
    return qkt::s_service && text && qkt::s_service->set_text(text) ? TRUE : FALSE;
}

int GetClipboardText(char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    if (!qkt::s_service) return 0;
    const std::string text = qkt::s_service->text();
    // One byte is kept for the terminator: with size 4, "12345" is stored as "123" and 5 is
    // returned.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(std::min<std::size_t>(text.size(), 0x7FFFFFFF));
}
