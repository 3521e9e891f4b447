// Runs the whole calculator (WinMain and all its windows) on the headless
// back-end, feeding it the script's tokens at their virtual times.
#include <algorithm>
#include <cstring>
#include <deque>
#include <iostream>
#include <sstream>

#include "frame/frame.h"
#include "platform/files.h"
#include "platform/screen_views.h"
#include "program/program.h"
#include "shell/headless/headless_backend.h"
#include "tools/qkt/lib/qkt_tool.h"

namespace qkt {

namespace {

// The calculator's file name dialog, the one dialog `file:` fills.
constexpr const char* kFileDialog = "FILEBOX";

bool IsFileDialog(HWND w)
{
    const char* name = platform_dialog_template(w);
    return name && std::strcmp(name, kFileDialog) == 0;
}

HWND OpenFileDialog()
{
    HWND windows[64];
    const int n = platform_top_level_windows(windows, 64);
    for (int i = 0; i < n; ++i)
        if (IsFileDialog(windows[i])) return windows[i];
    return 0;
}

// The name typed into the dialog's name field, over whatever it holds, then
// Return: its Ok.
void FillFileDialog(HeadlessBackend& backend, HWND dlg, const std::string& name)
{
    const HWND field = GetDlgItem(dlg, kFileName);
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    InputEvent ev;
    ev.type = InputEvent::Char;
    for (const char c : name) {
        ev.key = static_cast<unsigned char>(c);
        backend.push_input(ev);
    }
    constexpr unsigned kReturn = 0x0D;
    ev.type = InputEvent::KeyDown;
    ev.key = kReturn;
    backend.push_input(ev);
    ev.type = InputEvent::KeyUp;
    ev.keyData = 3u << 30;
    backend.push_input(ev);
}

// The work of a token other than a wait. The token outlives the run: its
// events are read from it, not copied.
void Perform(HeadlessBackend& backend, std::deque<std::string>& files, const Token& t)
{
    switch (t.kind) {
    case Token::Wait:
        break;
    case Token::Answer:
        backend.queue_answer(t.answer);
        break;
    case Token::Command:
        SendMessage(CALC_InspectFrame().face, WM_COMMAND, t.id, 0);
        break;
    case Token::Input:
        for (const InputEvent& ev : t.input) backend.push_input(ev);
        if (!t.typed.empty())
            backend.push_input_source(
                [&t, i = std::size_t{0}](InputEvent& ev) mutable { return TypedEvent(t.typed, i++, ev); });
        break;
    case Token::System:
        SendMessage(CALC_InspectFrame().mainWindow, WM_SYSCOMMAND, t.id, 0);
        break;
    case Token::Close:
        SendMessage(CALC_InspectFrame().mainWindow, WM_CLOSE, 0, 0);
        break;
    case Token::File:
        if (const HWND dlg = OpenFileDialog())
            FillFileDialog(backend, dlg, t.file);
        else
            files.push_back(t.file);
        break;
    case Token::Clipboard:
        backend.set_text(t.clip);
        break;
    }
}

KeysState Capture(HeadlessBackend& backend, std::uint64_t now, bool screen)
{
    KeysState s = CaptureState(now, screen);
    for (const auto& b : backend.boxes()) s.boxes.push_back({b.caption, b.text, b.answer});
    s.clipboard = backend.text();
    s.beeps = backend.beeps();
    return s;
}

}  // namespace

KeysState RunKeys(const KeysOptions& options)
{
    CALC_ResetAll();
    if (options.beforeStart) options.beforeStart();
    HeadlessBackend backend;
    if (!options.composeScreen) backend.hide_screen();
    backend.set_number_signs(options.numberSigns);
    platform_start(&backend, &backend);
    platform_set_clipboard(&backend);
    // A file name taken while no file name dialog is open waits for the next.
    std::deque<std::string> files;
    backend.on_dialog_shown([&backend, &files](HWND dlg) {
        if (files.empty() || !IsFileDialog(dlg)) return;
        FillFileDialog(backend, dlg, files.front());
        files.pop_front();
    });
    if (!options.ini.empty()) CALC_SetSettingsFile(options.ini.c_str());
    if (!options.recovery.empty()) CALC_SetRecoveryFile(options.recovery.c_str());
    if (!options.directory.empty()) SetCurrentDirectory(options.directory);

    // One piece of work per token, holding only pointers (no allocation).
    struct Script {
        HeadlessBackend& backend;
        std::deque<std::string>& files;
        const KeysOptions& options;
    } script{backend, files, options};
    std::uint64_t at = 0;
    for (const Token& t : options.tokens) {
        if (t.kind == Token::Wait) {
            // Far from the clock's "never", which would end the calculator.
            at = std::min(kLatestMs, at + std::min(t.ms, kLatestMs));
            continue;
        }
        backend.schedule(at, [s = &script, t = &t] {
            Perform(s->backend, s->files, *t);
            if (s->options.afterToken) s->options.afterToken();
        });
    }
    bool captured = false;
    bool runaway = false;
    int cancels = 0;
    std::uint64_t linesLeft = options.maxLines;
    KeysState state;
    // A program still running when the script is done may go on for the line
    // budget; then it is stopped as the clear key would.
    const std::uint64_t end = at;
    std::uint64_t totalLines = 0;
    auto running = [] { return CALC_InspectProgram().running; };
    auto stopRun = [] { SendMessage(CALC_InspectFrame().programWindow, kMsgStopRun, 0, 0); };
    backend.on_busy_step([&] {
        if (options.maxTotalLines && ++totalLines > options.maxTotalLines && running()) {
            SendMessage(CALC_InspectFrame().face, WM_COMMAND, kKeyClear, 0);
            stopRun();
            return;
        }
        if (backend.now_ms() <= end || !running()) return;
        if (linesLeft > 0) {
            --linesLeft;
        } else if (!runaway) {
            runaway = true;
            SendMessage(CALC_InspectFrame().face, WM_COMMAND, kKeyClear, 0);
        } else {
            // The clear key did not reach the run (the keys went back to the
            // display meanwhile): stop it as the clear key in a run does.
            stopRun();
        }
    });
    // The end of the script, once the calculator waits for input again.
    std::function<void()> finish = [&] {
        if (!captured) {
            if (options.atEnd) options.atEnd();
            state = Capture(backend, backend.now_ms(), options.screen);
            state.runaway = runaway;
            captured = true;
        }
        // A modal dialog still open disables the main window: cancel it and
        // come back once its loop has returned.
        HWND front[1];
        const HWND main = CALC_InspectFrame().mainWindow;
        if (IsWindow(main) && !IsWindowEnabled(main) && cancels < 16 &&
            platform_top_level_windows(front, 1) == 1 && front[0] != main) {
            ++cancels;
            PostMessage(front[0], WM_COMMAND, IDCANCEL, 0);
            backend.schedule_idle(backend.now_ms(), finish);
            return;
        }
        if (IsWindow(CALC_InspectFrame().mainWindow)) DestroyWindow(CALC_InspectFrame().mainWindow);
    };
    backend.schedule_idle(at, finish);

    char commandLine[] = "";
    WinMain(1, 0, commandLine, SW_SHOWNORMAL);
    // The calculator may have ended before the script did.
    if (!captured) {
        state = Capture(backend, backend.now_ms(), options.screen);
        state.runaway = runaway;
    }
    platform_stop();
    return state;
}

int tool_main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const char* usage =
        "usage: qkt keys [--ini FILE] [--png FILE] [--max-lines N] [-f SCRIPT] TOKEN...\n"
        "       qkt list FILE [-o TEXT] [-f]\n"
        "       qkt asm TEXT|- [-o FILE] [-f]\n"
        "keys runs the calculator on the tokens and prints its final state as JSON;\n"
        "list prints the lines of a program file; asm writes the program file of such\n"
        "a text (next to it as .qkt, or FILE); -f replaces a file that exists.\n";
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? std::cerr : std::cout) << usage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "list") return ListMain({args.begin() + 1, args.end()}, std::cout, std::cerr);
    if (args[0] == "asm") return AsmMain({args.begin() + 1, args.end()}, std::cin, std::cerr);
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
    const KeysState state = RunKeys(*options);
    if (!options->png.empty() &&
        !WritePng(options->png, state.screen.data(), state.screenWidth, state.screenHeight, error)) {
        std::cerr << "qkt: " << error << "\n";
        WriteJson(state, std::cout);
        return 1;
    }
    WriteJson(state, std::cout);
    // The settings or a program of the session could not be kept (said on stderr).
    return CALC_SettingsWereLost() || CALC_ProgramSaveFailed() ? 3 : 0;
}

}  // namespace qkt

