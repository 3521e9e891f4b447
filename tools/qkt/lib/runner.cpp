// Runs the whole calculator (WinMain and all its windows) on the headless
// back-end, feeding it the script's tokens at their virtual times.
#include <charconv>
#include <iostream>
#include <sstream>

#include "compute/compute.h"
#include "display/display.h"
#include "frame/calc_globals.h"
#include "frame/frame.h"
#include "program/program.h"
#include "shell/headless/headless_backend.h"
#include "tools/qkt/lib/qkt_tool.h"

namespace qkt {

namespace {

std::string Number(long double v)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 21);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

void JsonString(std::ostream& out, const char* s)
{
    static const char* hex = "0123456789abcdef";
    out << '"';
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
        const unsigned char c = *p;
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (c == '\n') {
            out << "\\n";
        } else if (c < 0x20 || c >= 0x7F) {
            out << "\\u00" << hex[c >> 4] << hex[c & 15];
        } else {
            out << c;
        }
    }
    out << '"';
}

void JsonString(std::ostream& out, const std::string& s)
{
    JsonString(out, s.c_str());
}

std::string WindowName(HWND w)
{
    char title[256];
    if (GetWindowText(w, title, sizeof title) > 0) return title;
    return "";
}

// The state of the calculator as the script leaves it.
std::string StateJson(const HeadlessBackend& backend, bool runaway)
{
    std::ostringstream out;
    const DisplayView d = CALC_InspectDisplay();
    const ComputeView c = CALC_InspectCompute();
    const ProgramView p = CALC_InspectProgram();
    const tagPROFILE& pv = ProfileValue;

    out << "{\"display\": ";
    JsonString(out, d.szDisplay ? d.szDisplay : "");
    out << ", \"number\": \"" << Number(d.dCurrentNumber) << "\"";
    out << ", \"on\": " << pv.bOn << ", \"open\": " << pv.bOpen;

    out << ", \"annunciators\": [";
    std::vector<const char*> names;
    if (pv.bOn) {
        if (d.blueShift) names.push_back("blue");
        if (d.yellowShift) names.push_back("yellow");
        if (d.inptPending) names.push_back("inpt");
        if (d.pendingOp) names.push_back("pending");
        if (d.lowPowerBlink) names.push_back("lowpower");
        if (pv.wBaseAngle == 1) names.push_back("rad");
        if (pv.wBaseAngle == 2) names.push_back("grd");
        if (pv.dBaseShift == 16) names.push_back("hex");
        if (pv.dBaseShift == 8) names.push_back("oct");
        if (pv.dBaseShift == 2) names.push_back("bin");
        if (d.prgmMode || d.runBlink) names.push_back("program");
    }
    for (std::size_t i = 0; i < names.size(); ++i) out << (i ? ", " : "") << '"' << names[i] << '"';
    out << "]";

    out << ", \"fix\": " << pv.wFix << ", \"base\": " << Number(pv.dBaseShift)
        << ", \"angle\": " << pv.wBaseAngle;
    out << ", \"last\": \"" << Number(pv.dLastNumber) << "\"";
    out << ", \"input\": \"" << Number(c.dInputValue) << "\"";
    out << ", \"registers\": [";
    for (int i = 0; i < 10; ++i) out << (i ? ", " : "") << '"' << Number(pv.dMemory[i]) << '"';
    out << "]";
    out << ", \"program\": {\"mode\": " << (p.editMode ? 1 : 0) << ", \"running\": " << b_RunMode
        << ", \"line\": " << p.curLine << ", \"last_line\": " << p.maxLine << ", \"saved\": " << b_Saved
        << "}";
    out << ", \"title\": ";
    JsonString(out, IsWindow(h_CALCWnd) ? WindowName(h_CALCWnd) : std::string());
    out << ", \"alive\": " << (IsWindow(h_CALCWnd) ? "true" : "false");

    out << ", \"windows\": [";
    HWND windows[64];
    const int n = platform_top_level_windows(windows, 64);
    for (int i = 0; i < n; ++i) {
        if (i) out << ", ";
        JsonString(out, WindowName(windows[i]));
    }
    out << "]";

    out << ", \"boxes\": [";
    const auto& boxes = backend.boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        out << (i ? ", " : "") << "{\"caption\": ";
        JsonString(out, boxes[i].caption);
        out << ", \"text\": ";
        JsonString(out, boxes[i].text);
        out << "}";
    }
    out << "]";
    out << ", \"beeps\": " << backend.beeps() << ", \"time_ms\": " << backend.now_ms()
        << ", \"runaway\": " << (runaway ? "true" : "false") << "}";
    return out.str();
}

}  // namespace

void RunKeys(const KeysOptions& options, std::ostream& out)
{
    CALC_ResetAll();
    HeadlessBackend backend;
    platform_start(&backend);
    if (!options.ini.empty()) CALC_SetSettingsFile(options.ini.c_str());

    std::uint64_t at = 0;
    for (const Token& t : options.tokens) {
        switch (t.kind) {
        case Token::Wait:
            at += t.ms;
            break;
        case Token::Answer:
            backend.schedule(at, [&backend, answer = t.answer] { backend.queue_answer(answer); });
            break;
        case Token::Command:
            backend.schedule(at, [id = t.id] { SendMessage(h_CALCWndDesk, WM_COMMAND, id, 0); });
            break;
        }
    }
    std::string state;
    backend.schedule(at, [&] {
        state = StateJson(backend, false);
        if (IsWindow(h_CALCWnd)) DestroyWindow(h_CALCWnd);
    });

    char commandLine[] = "";
    WinMain(1, 0, commandLine, SW_SHOWNORMAL);
    // The main window may have ended the program before the script did.
    if (state.empty()) state = StateJson(backend, false);
    platform_stop();
    out << state << "\n";
}

int tool_main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const char* usage =
        "usage: qkt keys [--ini FILE] [--png FILE] [--max-lines N] [-f SCRIPT] TOKEN...\n"
        "Runs the calculator on the tokens and prints its final state as JSON.\n";
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? std::cerr : std::cout) << usage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] != "keys") {
        std::cerr << "qkt: unknown command '" << args[0] << "'\n" << usage;
        return 2;
    }
    std::string error;
    std::optional<KeysOptions> options = ParseKeysArguments({args.begin() + 1, args.end()}, error);
    if (!options) {
        std::cerr << "qkt: " << error << "\n";
        return 2;
    }
    RunKeys(*options, std::cout);
    return 0;
}

}  // namespace qkt
