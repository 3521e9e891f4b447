// Message boxes and beeps. A box the back-end does not answer itself is
// shown on the screen: a captioned popup, centred on its owner (or the
// application's window, or the screen), with an icon for its kind, its text and a row of push buttons,
// run modal on the one pump with its owner disabled. Return takes the
// default button (the first, moved by Tab and the arrows), Escape Cancel
// (OK when OK is alone), a letter the button it marks.
#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/resources_access.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/window.h"
#include "platform/window_class.h"

namespace qkt::detail {

// Lays out, shows and runs a box, and turns whatever ends it into a button id. ShowModalBox keeps
// the Box as a local and lists its address in s_boxes, which is how MessageBoxProc gets from a
// window handle to its state. MakeBox wraps the text, sizes the window and creates it hidden with
// its buttons; the loop then offers keys to BoxKey and dispatches the rest. Keys, WM_COMMAND and
// WM_CLOSE all end in Answer, which only sets a flag, so the windows are taken down in one place,
// after the loop. MessageBox comes here only when the session is not ending and automation gave no
// answer.
const char* const kMessageBoxClassName = "#msgbox";

namespace {

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kIconGap = 14;
constexpr int kButtonGap = 12;
constexpr int kButtonMinWidth = 64;
constexpr int kMinClientWidth = 140;
// Applies before and after wrapping; text beyond this many lines is dropped without a mark.
constexpr std::size_t kMaxLines = 30;


struct BoxButton {
    int id;
    const char* label;
    HWND wnd = 0;
};

// Lives on the stack of ShowModalBox, so its address must leave s_boxes before that function
// returns. Positions are in client coordinates.
struct Box {
    HWND wnd = 0;
    std::vector<std::string> lines;
    UINT icon = 0;  // the MB_ICON bits
    POINT iconAt{0, 0};
    RECT text{};
    std::vector<BoxButton> buttons;
    int current = 0;  // the default button
    int escape = 0;   // what Escape answers; 0: it does nothing
    bool done = false;
    int result = 0;
};

std::vector<Box*> s_boxes;  // the boxes on the screen, innermost last

// Gives null while the window is still being created, because wnd is stored only once
// CreateWindowImpl has returned.
Box* BoxOf(HWND h)
{
    for (Box* b : s_boxes)
        if (b->wnd == h) return b;
    return nullptr;
}

// The low four bits of the style choose the row, and an unknown value gets a lone OK. The list is
// never empty, which SetDefault's modulo and Unanswered's back() rely on.
std::vector<BoxButton> ButtonsOf(UINT style, int* escape)
{
    switch (style & 0x0F) {
    case MB_OKCANCEL: *escape = IDCANCEL; return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_YESNOCANCEL: *escape = IDCANCEL; return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    // With no Cancel there is no neutral answer, so Escape and WM_CLOSE leave this box open.
    case MB_YESNO: *escape = 0; return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    default: *escape = IDOK; return {{IDOK, "OK"}};
    }
}

// ---- The icons: simple shapes with a sign on them, made once ------------

// '#' the sign's colour, ' ' nothing.
constexpr const char* kExclamationSign[] = {"###", "###", "###", "###", "###", "###", "###", "###", " # ", "   ", "###", "###"};
constexpr const char* kQuestionSign[] = {"  #####  ", " ####### ", "###   ###", "###   ###", "     ### ", "    ###  ",
                                         "   ###   ", "   ###   ", "         ", "   ###   ", "   ###   "};
constexpr const char* kInformationSign[] = {" ### ", " ### ", "     ", "#### ", " ### ", " ### ", " ### ",
                                            " ### ", " ### ", " ### ", "#####"};
constexpr const char* kStopSign[] = {"################", "################", "################", "################"};

struct IconArt {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kIconSize * kIconSize, kTransparent);
    // Tests each pixel's centre against the same shape at two sizes; what lies only in the larger
    // one becomes the outline. For the circle in row 16, x = 0 gives dx = -15.5 and falls outside,
    // x = 1 gives -14.5 and is outline, x = 2 gives -13.5 and is fill.
    void Shape(bool (*inside)(double, double, double), std::uint32_t fill, std::uint32_t outline)
    {
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) {
                const double dx = x + 0.5 - kIconSize / 2.0, dy = y + 0.5 - kIconSize / 2.0;
                if (!inside(dx, dy, 15.5)) continue;
                pixels[static_cast<std::size_t>(y) * kIconSize + x] = inside(dx, dy, 14.0) ? fill : outline;
            }
    }
    // The first row's length sets the centring, so all rows of a sign must be equally long: 9
    // columns start at (32 - 9) / 2 = 11. Nothing is clipped, so top plus the row count must stay
    // within kIconSize.
    template <std::size_t N>
    void Sign(const char* const (&rows)[N], int top, std::uint32_t colour)
    {
        const int width = static_cast<int>(std::strlen(rows[0]));
        const int left = (kIconSize - width) / 2;
        for (std::size_t y = 0; y < N; ++y)
            for (int x = 0; rows[y][x]; ++x)
                if (rows[y][x] == '#') pixels[(top + y) * kIconSize + left + x] = colour;
    }
};

bool InCircle(double dx, double dy, double r) { return dx * dx + dy * dy <= r * r; }
// The tip is at dy = -r and the base at r - 2; the half width grows by 0.55 per row downwards.
bool InTriangle(double dx, double dy, double r) { return dy <= r - 2 && dy >= -r && std::fabs(dx) <= (dy + r) * 0.55; }
// A square with its corners cut off: 1.42 is just over the square root of 2, which makes the eight
// sides nearly equal.
bool InOctagon(double dx, double dy, double r) { return std::fabs(dx) <= r && std::fabs(dy) <= r && std::fabs(dx) + std::fabs(dy) <= r * 1.42; }

template <std::size_t N>
IconArt MakeIcon(bool (*shape)(double, double, double), std::uint32_t fill, const char* const (&sign)[N], int top,
                 std::uint32_t ink)
{
    IconArt a;
    a.Shape(shape, fill, 0x000000);
    a.Sign(sign, top, ink);
    return a;
}

// The result points to one shared Picture that the next call overwrites, so use it before asking
// again. The art is static because the Picture refers to its pixels. Any other icon value gives
// null, which callers take as a box without an icon.
const Picture* IconPicture(UINT icon)
{
    static const IconArt exclamation = MakeIcon(InTriangle, 0xFFFF00, kExclamationSign, 12, 0x000000);
    static const IconArt question = MakeIcon(InCircle, 0xFFFFFF, kQuestionSign, 10, 0x000080);
    static const IconArt stop = MakeIcon(InOctagon, 0xFF0000, kStopSign, 14, 0xFFFFFF);
    static const IconArt information = MakeIcon(InCircle, 0x0000FF, kInformationSign, 10, 0xFFFFFF);
    static Picture picture;
    const IconArt* art = nullptr;
    switch (icon) {
    case MB_ICONHAND: art = &stop; break;
    case MB_ICONQUESTION: art = &question; break;
    case MB_ICONEXCLAMATION: art = &exclamation; break;
    case MB_ICONASTERISK: art = &information; break;
    default: return nullptr;
    }
    picture = Picture{art->pixels.data(), kIconSize, kIconSize, 0, 0};
    return &picture;
}

// ---- Layout ----------------------------------------------------------------

std::vector<std::string> SplitLines(const char* text)
{
    // Starting with one line means null or empty text still yields an empty line to lay out. The
    // loop runs until a line too many has been opened, and the resize below then drops it.
    // Carriage returns vanish, so "a\r\nb" becomes "a" and "b".
    std::vector<std::string> lines(1);
    for (const char* p = text ? text : ""; *p && lines.size() <= kMaxLines; ++p) {
        if (*p == '\n')
            lines.emplace_back();
        else if (*p != '\r')
            lines.back() += *p;
    }
    if (lines.size() > kMaxLines) lines.resize(kMaxLines);
    return lines;
}

int TextWidth(const std::string& s) { return UiTextWidth(UiFace::System, s.c_str(), static_cast<int>(s.size())); }

// A line too wide for the box becomes several, broken at blanks; a word wider
// than the box on its own is broken where it has to be.
void WrapLine(const std::string& line, int maxWidth, std::vector<std::string>* out)
{
    std::string rest = line;
    while (TextWidth(rest) > maxWidth) {
        // Starting at one guarantees progress even when a single character is wider than the box;
        // from zero the loop could go on forever.
        std::size_t fit = 1;  // characters that fit, one at least
        while (fit < rest.size() && TextWidth(rest.substr(0, fit + 1)) <= maxWidth) ++fit;
        // The search includes the character just after those that fit, so a word ending exactly at
        // the edge stays whole. With room for three characters, "yes please" has fit = 3, finds
        // the blank at 3 and gives "yes", then "please".
        std::size_t cut = rest.rfind(' ', fit);
        // A blank at position 0 would cut off an empty piece, so it counts as no blank at all.
        if (cut == std::string::npos || cut == 0) cut = fit;
        out->push_back(rest.substr(0, cut));
        // The blanks at the break are skipped, so a continued line does not start indented.
        const std::size_t next = rest.find_first_not_of(' ', cut);
        rest = next == std::string::npos ? std::string() : rest.substr(next);
        if (out->size() >= kMaxLines) return;
    }
    out->push_back(rest);
}

std::vector<std::string> WrapLines(const std::vector<std::string>& lines, int maxWidth)
{
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (out.size() >= kMaxLines) break;
        WrapLine(line, maxWidth, &out);
    }
    if (out.size() > kMaxLines) out.resize(kMaxLines);
    return out;
}

int ScreenW() { return BackendScreenSize().cx; }
int ScreenH() { return BackendScreenSize().cy; }

void SetDefault(Box& b, int index)
{
    const int n = static_cast<int>(b.buttons.size());
    // Wraps both ways. In C++ the remainder of a negative number is negative, hence the added n:
    // from 0 to the left with three buttons, -1 becomes 2.
    index = ((index % n) + n) % n;
    for (int i = 0; i < n; ++i) {
        Window* w = Win(b.buttons[static_cast<std::size_t>(i)].wnd);
        if (!w) continue;
        const DWORD was = w->style;
        w->style = (w->style & ~BS_DEFPUSHBUTTON) | (i == index ? BS_DEFPUSHBUTTON : 0);
        // Only the button that loses the mark and the one that gains it need painting again.
        if (w->style != was) InvalidateRect(b.buttons[static_cast<std::size_t>(i)].wnd, nullptr, TRUE);
    }
    b.current = index;
    // The focus stays on a button of the box, because BoxKey turns away keys aimed at windows
    // outside it.
    SetFocus(b.buttons[static_cast<std::size_t>(index)].wnd);
}

// Destroys nothing, so it may be called from inside the window procedure; the loop sees done once
// the current message has been handled.
void Answer(Box& b, int id)
{
    b.result = id;
    b.done = true;
}

// True means the key is used up and must not be dispatched. Within the box that holds even for
// keys that do nothing.
bool BoxKey(Box& b, const MSG& msg)
{
    if (!IsDescendant(b.wnd, msg.hwnd)) return false;
    if (msg.message == WM_KEYDOWN) {
        switch (msg.wParam) {
        case VK_RETURN:
        // The answer comes straight from current, without a click passing through the button's
        // window.
        case VK_SPACE: Answer(b, b.buttons[static_cast<std::size_t>(b.current)].id); break;
        case VK_ESCAPE:
            if (b.escape) Answer(b, b.escape);
            break;
        case VK_TAB:
        case VK_RIGHT:
        case VK_DOWN: SetDefault(b, b.current + 1); break;
        case VK_LEFT:
        case VK_UP: SetDefault(b, b.current - 1); break;
        // Leaves swallowChar alone, so the character of a letter key still arrives as WM_CHAR and
        // can pick a button below.
        default: return true;
        }
        // Its character is the key's, not the next window's.
        g_input->swallowChar = static_cast<unsigned>(msg.wParam);
        return true;
    }
    if (msg.message == WM_CHAR) {
        // tolower is defined only for unsigned char values and EOF, so larger codes stop here.
        if (msg.wParam > 0xFF) return true;
        const int c = std::tolower(static_cast<int>(msg.wParam));
        for (const BoxButton& button : b.buttons) {
            // The letter after the ampersand is compared in lower case: "&Yes" answers to y and Y.
            // A label without an ampersand, such as "OK", has no letter.
            const char* amp = std::strchr(button.label, '&');
            if (amp && amp[1] && std::tolower(static_cast<unsigned char>(amp[1])) == c) {
                Answer(b, button.id);
                break;
            }
        }
        return true;
    }
    // The release is used up like the press, so a button does not get half a keystroke.
    return msg.message == WM_KEYUP;
}

void PaintBox(HWND h, const Box& b)
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(h, &ps);
    if (const Picture* icon = IconPicture(b.icon)) {
        // The picture goes directly onto the canvas, so the canvas origin has to be added;
        // DrawText below takes client coordinates.
        Canvas c;
        if (ResolveCanvas(dc, true, c)) DrawPicture(c, b.iconAt.x + c.ox, b.iconAt.y + c.oy, *icon, kIconSize, kIconSize);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const int line = UiLineHeight(UiFace::System);
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
        RECT r{b.text.left, b.text.top + static_cast<int>(i) * line, b.text.right, b.text.top + static_cast<int>(i + 1) * line};
        // DT_NOPREFIX prints an ampersand in the message as it is instead of underlining the next
        // letter.
        DrawText(dc, b.lines[i].c_str(), static_cast<int>(b.lines[i].size()), &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    EndPaint(h, &ps);
}

// The box's window with its buttons, placed; false when it cannot be made.
bool MakeBox(Box& b, HWND ownerTop, const char* caption)
{
    const int line = UiLineHeight(UiFace::System);
    const bool icon = IconPicture(b.icon) != nullptr;
    // Beside an icon the text starts at 16 + 32 + 14 = 62. On a screen 640 wide the wrap width is
    // then 400 - 62 - 16 = 322. Wrapping has to come before the measuring below, which works on
    // the final lines.
    const int textLeft = kMargin + (icon ? kIconSize + kIconGap : 0);
    // The text takes at most five eighths of the screen's width.
    b.lines = WrapLines(b.lines, std::max(ScreenW() * 5 / 8 - textLeft - kMargin, kMinClientWidth));
    int textWidth = 0;
    for (const std::string& l : b.lines)
        textWidth = std::max(textWidth, TextWidth(l));
    const int textHeight = static_cast<int>(b.lines.size()) * line;
    const int contentHeight = std::max(textHeight, icon ? kIconSize : 0);
    const int top = 14;
    const int buttonHeight = line + 10;
    // All buttons share the width of the widest label, so the row can be computed by count: two of
    // 64 take 2 * 64 + 12 = 140.
    int buttonWidth = kButtonMinWidth;
    for (const BoxButton& button : b.buttons)
        buttonWidth = std::max(buttonWidth, UiTextWidth(UiFace::System, button.label, static_cast<int>(std::strlen(button.label))) + 20);
    const int n = static_cast<int>(b.buttons.size());
    const int rowWidth = n * buttonWidth + (n - 1) * kButtonGap;
    const int captionWidth = caption ? UiTextWidth(UiFace::System, caption, static_cast<int>(std::min<std::size_t>(std::strlen(caption), 256))) + 24 : 0;
    const Frame f = NonClient(WS_POPUP | WS_CAPTION);
    const int maxClient = ScreenW() - f.left - f.right;
    // The widest of text, button row, caption and minimum decides, but the screen has the last
    // word.
    const int clientWidth = std::min(std::max({textLeft + textWidth + kMargin, rowWidth + 2 * kMargin, captionWidth, kMinClientWidth}), maxClient);
    const int buttonTop = top + contentHeight + 16;
    const int clientHeight = buttonTop + buttonHeight + 12;
    const int width = clientWidth + f.left + f.right, height = clientHeight + f.top + f.bottom;

    b.iconAt = POINT{kMargin, top};
    // Text shorter than the icon is centred beside it: one line of 16 next to 32 starts 8 lower.
    const int textTop = top + (contentHeight - textHeight) / 2;
    b.text = RECT{textLeft, textTop, clientWidth - 4, textTop + textHeight};

    // Over its owner; one without owner over the application's window.
    RECT around{0, 0, ScreenW(), ScreenH()};
    const HWND over = ownerTop ? ownerTop : ApplicationWindow();
    if (over && IsWindowVisible(over)) GetWindowRect(over, &around);
    int x = (around.left + around.right - width) / 2, y = (around.top + around.bottom - height) / 2;
    // The inner max keeps the upper bound from going below 0, which std::clamp does not allow; a
    // box larger than the screen starts at its left and top edge.
    x = std::clamp(x, 0, std::max(0, ScreenW() - width));
    y = std::clamp(y, 0, std::max(0, ScreenH() - height));

    b.wnd = CreateWindowImpl(kMessageBoxClassName, caption ? caption : "", WS_POPUP | WS_CAPTION, x, y, width, height,
                             ownerTop, 0, 0, nullptr, nullptr, nullptr);
    // On failure here or at a button, whatever was already created is left for ShowModalBox to
    // destroy.
    if (!b.wnd) return false;
    int bx = (clientWidth - rowWidth) / 2;
    for (std::size_t i = 0; i < b.buttons.size(); ++i, bx += buttonWidth + kButtonGap) {
        b.buttons[i].wnd = CreateWindow("button", b.buttons[i].label,
                                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                        bx, buttonTop, buttonWidth, buttonHeight, b.wnd,
                                        static_cast<HMENU>(b.buttons[i].id), 0, nullptr);
        if (!b.buttons[i].wnd) return false;
    }
    return true;
}

// The answer of a box that ends without one (its window gone, the quit).
int Unanswered(const Box& b)
{
    if (b.escape) return b.escape;
    // Reached for Yes/No, where the last button makes the answer IDNO.
    return b.buttons.back().id;
}

int ShowModalBox(HWND owner, const char* text, const char* caption, UINT style)
{
    Box b;
    b.lines = SplitLines(text);
    b.icon = style & 0xF0;
    b.buttons = ButtonsOf(style, &b.escape);
    // The whole top-level window is disabled and later reactivated, even when the caller passed
    // one of its children.
    const HWND ownerTop = TopLevelOf(owner);
    // Must be read before SetDefault moves the focus to the first button.
    const HWND previousFocus = GetFocus();
    s_boxes.push_back(&b);
    if (!MakeBox(b, ownerTop, caption)) {
        s_boxes.erase(std::find(s_boxes.begin(), s_boxes.end(), &b));
        if (Win(b.wnd)) DestroyWindow(b.wnd);
        return Unanswered(b);
    }
    // Remembers whether this box did the disabling. An owner already disabled, for instance by an
    // outer box, must stay so when this one closes.
    const bool disabled = ownerTop && IsWindowEnabled(ownerTop);
    if (disabled) EnableWindow(ownerTop, FALSE);
    ShowWindow(b.wnd, SW_SHOWNORMAL);
    SetDefault(b, 0);
    UpdateWindow(b.wnd);
    MSG msg;
    while (!b.done) {
        // Any dispatched message may have destroyed the box, and no answer could come from it
        // then.
        if (!Win(b.wnd)) {
            b.result = Unanswered(b);
            break;
        }
        // Taking the quit clears it from the queue, so it is posted again with its exit code from
        // wParam; otherwise the outer loop would keep running.
        if (!GetMessage(&msg, 0, 0, 0)) {
            // The quit belongs to the loop outside.
            PostQuitMessage(static_cast<int>(msg.wParam));
            b.result = Unanswered(b);
            break;
        }
        if ((msg.message == WM_KEYDOWN || msg.message == WM_CHAR || msg.message == WM_KEYUP) && BoxKey(b, msg)) continue;
        DispatchMessage(&msg);
    }
    // Off the list before DestroyWindow, so messages sent during the destruction go to
    // DefWindowProc and not to a finished box.
    s_boxes.erase(std::find(s_boxes.begin(), s_boxes.end(), &b));
    // The owner is enabled before the box goes, so that it can take the activation back. Each
    // handle is checked again because the loop may have destroyed its window.
    if (disabled && Win(ownerTop)) EnableWindow(ownerTop, TRUE);
    if (Win(b.wnd)) DestroyWindow(b.wnd);
    if (Win(ownerTop)) Activate(ownerTop);
    // Comes after Activate, so that the control that had the focus has it in the end.
    if (Win(previousFocus)) SetFocus(previousFocus);
    return b.result;
}

}  // namespace

LRESULT MessageBoxProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    Box* b = BoxOf(h);
    if (b) {
        switch (message) {
        case WM_PAINT: PaintBox(h, *b); return 0;
        case WM_COMMAND:
            for (const BoxButton& button : b->buttons)
                if (static_cast<int>(wParam) == button.id) Answer(*b, button.id);
            return 0;
        // Handled without DefWindowProc, whose usual reply to WM_CLOSE is to destroy the window;
        // the loop does that after the answer.
        case WM_CLOSE:
            if (b->escape) Answer(*b, b->escape);
            return 0;
        default: break;
        }
    }
    return DefWindowProc(h, message, wParam, lParam);
}

}  // namespace qkt::detail

using namespace qkt::detail;

int MessageBox(HWND owner, const char* text, const char* caption, UINT style)
{
    if (g_session->ending) {
        // Nobody is there to answer: the text goes where a user may still read it.
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        // This Box never gets a window; it only carries the buttons to Unanswered, so
        // Yes/No/Cancel returns IDCANCEL and Yes/No returns IDNO.
        Box b;
        b.buttons = ButtonsOf(style, &b.escape);
        return Unanswered(b);
    }
    if (g_session->automation) {
        // Zero means automation has no answer, and the box is then shown as usual.
        if (const int answer = g_session->automation->answer_box(owner, text ? text : "", caption ? caption : "", style))
            return answer;
    }
    return ShowModalBox(owner, text, caption, style);
}

// Reports success even without a back-end to make the sound.
BOOL MessageBeep(UINT type)
{
    if (g_session->backend) g_session->backend->beep(type);
    return TRUE;
}
