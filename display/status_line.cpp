// The status line: annunciator glyphs of the display font drawn under the
// number, each area cleared from the background picture when it is off.
#include <iterator>

#include "display/display.h"
#include "display/display_state.h"
#include "frame/calc_globals.h"
#include "platform/extensions.h"

using namespace dsp;

namespace {

constexpr int kStatusTop = 27;
constexpr int kStatusHeight = 12;
constexpr int kPictureRow = 3;  // the background row the status areas are copied from

struct Area {
    int x, width;
};

// One annunciator that is drawn while its flag is set and cleared otherwise.
struct FlagAnnunciator {
    const std::int16_t* flag;
    const char* glyphs;
    int x, y;
    Area off;
};
const FlagAnnunciator kFlagAnnunciators[] = {
    {&b_BlueShift, "\x81", 18, 28, {18, 13}},
    {&b_YellowShift, "\x82", 30, 28, {30, 13}},
    {&b_InptPending, "\x83", 44, 27, {44, 9}},
    {&b_PendingOp, "\x84\x85", 52, 28, {52, 15}},
    {&b_HypPending, "\x86", 70, 28, {70, 13}},
    {&b_LowPowerBlink, "\x88", 88, 28, {88, 9}},
};
static_assert(std::size(kFlagAnnunciators) == kFlagAnnunciatorCount);

// Angle unit: its area is always cleared first; degrees show nothing.
constexpr Area kAngleArea{98, 15};
struct AngleAnnunciator {
    WORD unit;
    const char* glyphs;
    int x, y;
};
const AngleAnnunciator kAngleAnnunciators[] = {
    {1, "\x90", 102, 28},
    {2, "\x89\x8A", 98, 28},
};

// Number base: the areas cleared before the glyph is drawn; decimal (and any
// base without an annunciator) clears the whole base place.
struct BaseAnnunciator {
    Real base;
    const char* glyphs;
    int x, y;
    Area clear[2];
    int clearCount;
};
const BaseAnnunciator kBaseAnnunciators[] = {
    {16, "\x8B", 116, 28, {{128, 27}, {}}, 1},
    {8, "\x8C", 128, 28, {{116, 14}, {140, 14}}, 2},
    {2, "\x8D", 140, 28, {{116, 28}, {}}, 1},
};
constexpr Area kBaseArea{116, 40};

constexpr const char* kProgramGlyphs = "\x8E\x8F";
constexpr int kProgramX = 153, kProgramY = 28;
constexpr Area kProgramArea{153, 16};

constexpr Area kOffArea{18, 145};

void Clear(HDC hDC, Area a)
{
    CALC_CLEARSTATUS(hDC, a.x, kStatusTop, a.width, kStatusHeight);
}

void Draw(HDC hDC, int x, int y, const char* glyphs)
{
    int n = 0;
    while (glyphs[n] != '\0') ++n;
    TextOut(hDC, x, y, glyphs, n);
}

}  // namespace

BOOL CALC_CLEARSTATUS(HDC hDC, int x, int y, int width, int height)
{
    (void)hDC;  // the copy always goes to the display's own context
    BitBlt(h_DisplayDC, x, y, width, height, h_MemDC, x, kPictureRow, SRCCOPY);
    return TRUE;
}

StatusShown dsp::StatusNow()
{
    StatusShown now;
    now.dc = h_DisplayDC;
    now.on = ProfileValue.bOn != 0;
    // Off shows nothing but the cleared line.
    if (!now.on) return now;
    for (std::size_t i = 0; i < std::size(kFlagAnnunciators); ++i) now.flags[i] = *kFlagAnnunciators[i].flag != 0;
    now.angle = ProfileValue.wBaseAngle;
    now.base = ProfileValue.dBaseShift;
    now.program = b_PrgmMode || b_RunBlink;
    return now;
}

namespace {

// As last drawn, and the mark of the watch over the status rows since.
StatusShown s_shown;
bool s_shownValid = false;
unsigned s_mark = 0;

void DrawStatus(HDC hDC, const StatusShown& state);

}  // namespace

void dsp::ForgetStatusShown() { s_shownValid = false; }

void dsp::ShowStatus(const StatusShown& state)
{
    if (s_shownValid && state == s_shown && !qkt::platform_pixels_drawn_over(h_DisplayDC, s_mark)) return;
    DrawStatus(h_DisplayDC, state);
    static constexpr RECT kRows{0, kStatusTop, 1 << 14, kStatusTop + kStatusHeight};
    s_shown = state;
    s_shownValid = true;
    s_mark = qkt::platform_watch_pixels(h_DisplayDC, &kRows);
}

BOOL CALC_DISPLAYSTATUS(HDC hDC)
{
    (void)hDC;  // the status line is drawn through the display's own context
    if (ProfileValue.bOpen == 0) return TRUE;
    const StatusShown now = StatusNow();
    // A number waiting to be drawn brings its status line along.
    if (const StatusShown* waiting = PendingStatus(); waiting != nullptr && now == *waiting) return TRUE;
    DrawPendingNumber();
    ShowStatus(now);
    return TRUE;
}

namespace {

void DrawStatus(HDC hDC, const StatusShown& state)
{
    if (!state.on) {
        Clear(hDC, kOffArea);
        return;
    }
    for (std::size_t i = 0; i < std::size(kFlagAnnunciators); ++i) {
        const FlagAnnunciator& a = kFlagAnnunciators[i];
        if (state.flags[i])
            Draw(hDC, a.x, a.y, a.glyphs);
        else
            Clear(hDC, a.off);
    }

    Clear(hDC, kAngleArea);
    for (const AngleAnnunciator& a : kAngleAnnunciators)
        if (state.angle == a.unit) Draw(hDC, a.x, a.y, a.glyphs);

    const BaseAnnunciator* base = nullptr;
    for (const BaseAnnunciator& b : kBaseAnnunciators)
        if (state.base == b.base) base = &b;
    if (base == nullptr) {
        Clear(hDC, kBaseArea);
    } else {
        for (int i = 0; i < base->clearCount; ++i) Clear(hDC, base->clear[i]);
        Draw(hDC, base->x, base->y, base->glyphs);
    }

    if (state.program)
        Draw(hDC, kProgramX, kProgramY, kProgramGlyphs);
    else
        Clear(hDC, kProgramArea);
}

}  // namespace
