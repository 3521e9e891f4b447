// The status line: annunciator glyphs of the display font drawn under the
// number, each area cleared from the background picture when it is off.
#include "display/display.h"
#include "display/display_state.h"
#include "frame/calc_globals.h"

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

BOOL CALC_DISPLAYSTATUS(HDC hDC)
{
    if (ProfileValue.bOpen == 0) return TRUE;
    if (ProfileValue.bOn == 0) {
        Clear(hDC, kOffArea);
        return TRUE;
    }
    for (const FlagAnnunciator& a : kFlagAnnunciators) {
        if (*a.flag)
            Draw(hDC, a.x, a.y, a.glyphs);
        else
            Clear(hDC, a.off);
    }

    Clear(hDC, kAngleArea);
    for (const AngleAnnunciator& a : kAngleAnnunciators)
        if (ProfileValue.wBaseAngle == a.unit) Draw(hDC, a.x, a.y, a.glyphs);

    const BaseAnnunciator* base = nullptr;
    for (const BaseAnnunciator& b : kBaseAnnunciators)
        if (ProfileValue.dBaseShift == b.base) base = &b;
    if (base == nullptr) {
        Clear(hDC, kBaseArea);
    } else {
        for (int i = 0; i < base->clearCount; ++i) Clear(hDC, base->clear[i]);
        Draw(hDC, base->x, base->y, base->glyphs);
    }

    if (b_PrgmMode || b_RunBlink)
        Draw(hDC, kProgramX, kProgramY, kProgramGlyphs);
    else
        Clear(hDC, kProgramArea);
    return TRUE;
}
