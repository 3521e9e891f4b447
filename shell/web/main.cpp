// qktcalc in a web page: the calculator on the browser back-end. Program
// files live in a folder kept in IndexedDB (the file name dialog's start
// folder), the settings file in the page's local storage.
#include <emscripten.h>

#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "frame/calc_globals.h"
#include "frame/frame.h"
#include "shell/web/web_backend.h"
#include "tools/qkt/lib/qkt_tool.h"

extern "C" {
int qkt_page_mount_storage(const char* settingsFile, const char* programsDir);
void qkt_page_start();
void qkt_page_ended();
}

namespace {

constexpr const char* kSettingsFile = "/settings/QKTCALC.ini";
constexpr const char* kProgramsDir = "/programs";

qkt::WebBackend* g_backend = nullptr;

}  // namespace

extern "C" {

// The state as `qkt keys` prints it (JSON); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* qkt_state()
{
    static std::string json;
    if (!g_backend) return "{}";
    qkt::KeysState s = qkt::CaptureState(g_backend->now_ms());
    for (const auto& b : g_backend->boxes()) s.boxes.push_back({b.caption, b.text, 0});
    s.beeps = g_backend->beeps();
    std::ostringstream out;
    qkt::WriteJson(s, out);
    json = out.str();
    return json.c_str();
}

// The middle on the screen of the key that `qkt keys` names name (such as
// "sqrt" or "7"), as x * 65536 + y; -1 for no such key.
EMSCRIPTEN_KEEPALIVE int qkt_key_place(const char* name)
{
    std::string error;
    const std::optional<qkt::Token> token = qkt::ParseToken(name ? name : "", error);
    RECT r{};
    if (!g_backend || !token || token->kind != qkt::Token::Command ||
        !GetWindowRect(GetDlgItem(h_CALCWndDesk, static_cast<int>(token->id)), &r))
        return -1;
    return ((r.left + r.right) / 2) * 65536 + (r.top + r.bottom) / 2;
}

// The page goes away (a reload, a closed tab): what the calculator keeps
// when it closes is written now.
EMSCRIPTEN_KEEPALIVE void qkt_save_settings()
{
    if (g_backend && IsWindow(h_CALCWnd)) CALC_WritePrivateProfileValue();
}
}

int main()
{
    qkt_page_mount_storage(kSettingsFile, kProgramsDir);
    if (chdir(kProgramsDir) != 0) return 1;
    qkt_page_start();
    CALC_ResetAll();
    qkt::WebBackend web(kSettingsFile);
    g_backend = &web;
    qkt::platform_start(&web);
    CALC_SetSettingsFile(kSettingsFile);
    char commandLine[] = "";
    WinMain(1, 0, commandLine, SW_SHOWNORMAL);
    g_backend = nullptr;
    qkt::platform_stop();
    qkt_page_ended();
    return 0;
}
