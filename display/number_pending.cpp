// The decimal number, formatted and drawn when someone may look. A running
// program has the display format and draw its number at nearly every line,
// and hardly one of those pictures is ever seen. So the request waits, with
// everything it would have read then, until the screen is drawn or read, the
// display's state is read, or anything else is drawn; a later request that
// redraws the whole number takes its place. Drawn then, it gives the text
// and the picture that drawing at once gives.
#include <cstring>

#include "display/display.h"
#include "display/display_state.h"
#include "display/number_text.h"
#include "frame/calc_globals.h"
#include "platform/extensions.h"

using namespace dsp;

namespace {

constexpr std::size_t kSuffixSize = 8;

struct PendingNumber {
    bool waiting = false;
    Real number = 0;
    WORD width = 0, decimals = 0, maxEntier = 0;
    bool scientific = false;
    bool erase = false;
    char suffix[kSuffixSize] = {};
    char millierSign = 0, decimalSign = 0;
    StatusShown status;
};
PendingNumber s_pending;

void Draw(const PendingNumber& p)
{
    CALC_FormatDecimalText(sz_Display, p.number, p.width, p.decimals, p.maxEntier, p.suffix, p.scientific);
    CALC_INSERTMILLIERSIGN(sz_Display);
    if (p.erase) BitBlt(h_DisplayDC, 0, 0, bm_Display.bmWidth, bm_Display.bmHeight, h_MemDC, 0, 0, SRCCOPY);
    DrawDecimalText(sz_Display, p.millierSign, p.decimalSign);
    ShowStatus(p.status);
}

void DrawWhenDue() { DrawPendingNumber(); }

}  // namespace

bool dsp::WaitToDraw(Real number, WORD width, WORD decimals, const char* suffix, BOOL erase)
{
    if (suffix == nullptr) suffix = "";
    const tagPROFILE& p = ProfileValue;
    const std::size_t suffixLength = strnlen(suffix, kSuffixSize);
    // Only the plain decimal number waits, drawing over the whole number; the
    // number drawn without erasing draws over what is there, so that first.
    const bool canWait = qkt::platform_drawing_may_wait() && h_DisplayDC != 0 && p.bOpen != 0 && p.bOn != 0 &&
                         !b_PrgmMode && !b_DisplayFrozen && p.dBaseShift == 10 && suffixLength < kSuffixSize;
    if (!canWait || !erase) DrawPendingNumber();
    if (!canWait) return false;
    qkt::platform_drawing_due(DrawWhenDue);
    PendingNumber& w = s_pending;
    w.waiting = true;
    w.number = number;
    w.width = width;
    w.decimals = decimals;
    w.maxEntier = p.wMaxEntier;
    // A number being typed keeps its form; SCI shows the results.
    w.scientific = p.wSci != 0 && suffix[0] != '_';
    w.erase = erase != 0;
    std::memcpy(w.suffix, suffix, suffixLength);
    w.suffix[suffixLength] = '\0';
    w.millierSign = p.szMillierSign[0];
    w.decimalSign = p.szDecimalSign[0];
    w.status = StatusNow();
    return true;
}

void dsp::DrawPendingNumber()
{
    if (!s_pending.waiting) return;
    s_pending.waiting = false;
    qkt::platform_drawing_due(nullptr);
    Draw(s_pending);
}

const StatusShown* dsp::PendingStatus() { return s_pending.waiting ? &s_pending.status : nullptr; }

void dsp::ForgetPendingNumber() { s_pending = PendingNumber{}; }
