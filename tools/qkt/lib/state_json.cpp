// The calculator's state as `qkt keys` prints it: taken from the modules and
// written as JSON. Needs no particular back-end, so every edition shares it.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "compute/compute.h"
#include "display/display.h"
#include "frame/frame.h"
#include "platform/screen_views.h"
#include "number/decimal.h"
#include "program/program.h"
#include "tools/qkt/lib/qkt_tool.h"

namespace qkt {

// Twenty-one significant digits are enough to tell apart any two values with a 64-bit significand,
// so two different results do not print alike.
std::string FormatNumber(Real v) { return FormatGeneral(v, 21); }

std::string ExtendedBits(Real v)
{
    // Four digits of sign and exponent, sixteen of significand and the terminating zero make 21.
    // The zero padding keeps each field at its width: 1 gives 3fff8000000000000000 and -1 gives
    // bfff8000000000000000.
    char text[21];
    std::snprintf(text, sizeof text, "%04x%016llx", static_cast<unsigned>(v.SignExponent()),
                  static_cast<unsigned long long>(v.Significand()));
    return text;
}

namespace {

// A window by its title, or by its dialog template or class when it has none.
std::string WindowName(HWND w)
{
    // The buffer serves both queries, and a title longer than 255 characters is cut. A window
    // without title, template or class name gives an empty string.
    char name[256];
    if (GetWindowText(w, name, sizeof name) > 0) return name;
    if (const char* dialog = platform_dialog_template(w)) return dialog;
    if (GetClassName(w, name, sizeof name) > 0) return name;
    return "";
}

// Writes text as a quoted JSON string in pure ASCII, whatever bytes it holds.
void JsonString(std::ostream& out, const std::string& text)
{
    static const char* hex = "0123456789abcdef";
    out << '"';
    for (const char ch : text) {
        // Where char is signed, a byte such as 0x94 would be negative and index before the start
        // of hex.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out << '\\' << ch;
        } else if (c == '\n') {
            out << "\\n";
        } else if (c < 0x20 || c >= 0x7F) {
            out << "\\u00" << hex[c >> 4] << hex[c & 15];
        } else {
            out << ch;
        }
    }
    out << '"';
}

}  // namespace

// Boxes, clipboard, beeps and runaway keep their defaults here; the caller that owns the back-end
// adds them afterwards. The frame's profile pointer must be valid, since it is dereferenced
// unchecked.
KeysState CaptureState(std::uint64_t now, bool screen)
{
    KeysState s;
    const DisplayView d = CALC_InspectDisplay();
    const ComputeView c = CALC_InspectCompute();
    const ProgramView p = CALC_InspectProgram();
    const FrameView f = CALC_InspectFrame();
    const tagPROFILE& pv = *f.profile;

    // A std::string may not be built from a null pointer, so a missing display text counts as
    // empty.
    s.display = d.szDisplay ? d.szDisplay : "";
    s.number = d.dCurrentNumber;
    s.on = pv.bOn;
    s.open = pv.bOpen;
    // With the calculator off the list stays empty, even if flags are still set. The entries come
    // in this fixed order, not in the order they were lit.
    if (pv.bOn) {
        // What the status line shows.
        if (d.blueShift) s.annunciators.push_back("blue");
        if (d.yellowShift) s.annunciators.push_back("yellow");
        if (d.inptPending) s.annunciators.push_back("inpt");
        if (d.pendingOp) s.annunciators.push_back("pending");
        if (d.hypPending) s.annunciators.push_back("hyp");
        if (d.lowPowerBlink) s.annunciators.push_back("lowpower");
        // Only angle codes 1 and 2 and bases 16, 8 and 2 have an annunciator; other values add
        // nothing, so base 10 shows none.
        if (pv.wBaseAngle == 1) s.annunciators.push_back("rad");
        if (pv.wBaseAngle == 2) s.annunciators.push_back("grd");
        if (pv.dBaseShift == 16) s.annunciators.push_back("hex");
        if (pv.dBaseShift == 8) s.annunciators.push_back("oct");
        if (pv.dBaseShift == 2) s.annunciators.push_back("bin");
        // Either flag lights the same annunciator, and both together still give one entry.
        if (d.prgmMode || d.runBlink) s.annunciators.push_back("program");
    }
    s.fix = pv.wFix;
    s.sci = pv.wSci;
    s.base = pv.dBaseShift;
    s.angle = pv.wBaseAngle;
    s.last = pv.dLastNumber;
    s.input = c.dInputValue;
    for (int i = 0; i < 10; ++i) s.registers[i] = pv.dMemory[i];
    s.programMode = p.editMode ? 1 : 0;
    s.running = p.running;
    s.line = static_cast<int>(p.curLine);
    s.lastLine = static_cast<int>(p.maxLine);
    s.saved = p.saved;
    // The calculator may have ended before the script did; the title then stays empty.
    s.alive = IsWindow(f.mainWindow) != 0;
    if (s.alive) s.title = WindowName(f.mainWindow);
    HWND windows[64];
    const int n = platform_top_level_windows(windows, 64);
    for (int i = 0; i < n; ++i) s.windows.push_back(WindowName(windows[i]));
    s.timeMs = now;
    int w = 0, h = 0;
    // Without a copy of the screen its size stays 0 x 0 and its vector empty, just as when
    // composing returns null.
    if (!screen) return s;
    if (const std::uint32_t* pixels = platform_compose_screen(&w, &h)) {
        s.screenWidth = w;
        s.screenHeight = h;
        // Copies the pixels, rows without padding, so that the state stays usable after the
        // platform stops. The cast makes the product a size_t rather than an int.
        s.screen.assign(pixels, pixels + static_cast<std::size_t>(w) * h);
    }
    return s;
}

void WriteJson(const KeysState& s, std::ostream& out)
{
    // Reals are quoted because many JSON readers keep numbers as doubles, which would round off
    // the last of the 21 digits.
    auto number = [&](Real v) { out << '"' << FormatNumber(v) << '"'; };
    out << "{\"display\": ";
    JsonString(out, s.display);
    out << ", \"number\": ";
    number(s.number);
    out << ", \"on\": " << s.on << ", \"open\": " << s.open << ", \"annunciators\": [";
    // The comma goes before every entry but the first, so an empty list comes out as [].
    for (std::size_t i = 0; i < s.annunciators.size(); ++i) {
        if (i) out << ", ";
        JsonString(out, s.annunciators[i]);
    }
    out << "], \"fix\": " << s.fix << ", \"sci\": " << s.sci << ", \"base\": ";
    number(s.base);
    out << ", \"angle\": " << s.angle;
    out << ", \"last\": ";
    number(s.last);
    out << ", \"input\": ";
    number(s.input);
    out << ", \"registers\": [";
    for (int i = 0; i < 10; ++i) {
        if (i) out << ", ";
        number(s.registers[i]);
    }
    // The same values again as exact bit patterns, for comparisons that must not depend on decimal
    // formatting.
    out << "], \"bits\": {\"number\": \"" << ExtendedBits(s.number) << "\", \"last\": \"" << ExtendedBits(s.last)
        << "\", \"input\": \"" << ExtendedBits(s.input) << "\", \"registers\": [";
    for (int i = 0; i < 10; ++i) out << (i ? ", \"" : "\"") << ExtendedBits(s.registers[i]) << '"';
    out << "]}, \"program\": {\"mode\": " << s.programMode << ", \"running\": " << s.running
        << ", \"line\": " << s.line << ", \"last_line\": " << s.lastLine << ", \"saved\": " << s.saved
        << "}, \"title\": ";
    JsonString(out, s.title);
    out << ", \"alive\": " << (s.alive ? "true" : "false") << ", \"windows\": [";
    for (std::size_t i = 0; i < s.windows.size(); ++i) {
        if (i) out << ", ";
        JsonString(out, s.windows[i]);
    }
    out << "], \"boxes\": [";
    // A box's answer is not printed, nor are the screen's pixels, which tool_main hands to
    // WritePng.
    for (std::size_t i = 0; i < s.boxes.size(); ++i) {
        out << (i ? ", " : "") << "{\"caption\": ";
        JsonString(out, s.boxes[i].caption);
        out << ", \"text\": ";
        JsonString(out, s.boxes[i].text);
        out << "}";
    }
    out << "], \"clipboard\": ";
    JsonString(out, s.clipboard);
    out << ", \"beeps\": " << s.beeps << ", \"time_ms\": " << s.timeMs
        << ", \"runaway\": " << (s.runaway ? "true" : "false") << "}\n";
}

}  // namespace qkt
