// What the web edition's page may ask of the calculator: the state as `qkt
// keys` prints it, the places of the keys by their `qkt keys` names, and the
// settings written before the page goes.
#include <emscripten.h>

#include <optional>
#include <sstream>
#include <string>

#include "frame/frame.h"
#include "platform/platform.h"
#include "shell/web/web_backend.h"
#include "tools/qkt/lib/qkt_tool.h"

extern "C" {

// The state as JSON; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* qkt_state()
{
    static std::string json;
    qkt::WebBackend* web = qkt::WebBackend::active();
    if (!web) return "{}";
    qkt::KeysState s = qkt::CaptureState(web->now_ms(), false);
    for (const auto& b : web->boxes()) s.boxes.push_back({b.caption, b.text, 0});
    s.beeps = web->beeps();
    s.clipboard = web->clipboard();
    std::ostringstream out;
    qkt::WriteJson(s, out);
    json = out.str();
    return json.c_str();
}

// The middle on the screen of the key that `qkt keys` calls name (such as
// "sqrt" or "7"), as x * 65536 + y; -1 for no such key.
EMSCRIPTEN_KEEPALIVE int qkt_key_place(const char* name)
{
    std::string error;
    const std::optional<qkt::Token> token = qkt::ParseToken(name ? name : "", error);
    RECT r{};
    if (!qkt::WebBackend::active() || !token || token->kind != qkt::Token::Command ||
        !GetWindowRect(GetDlgItem(CALC_InspectFrame().face, static_cast<int>(token->id)), &r))
        return -1;
    return ((r.left + r.right) / 2) * 65536 + (r.top + r.bottom) / 2;
}

// The page goes away (a reload, a closed tab): what the calculator keeps
// when it closes is written now, and an unsaved program kept.
EMSCRIPTEN_KEEPALIVE void qkt_save_settings()
{
    if (!qkt::WebBackend::active() || !IsWindow(CALC_InspectFrame().mainWindow)) return;
    CALC_KeepSession();
    CALC_WritePrivateProfileValue();
}
}
