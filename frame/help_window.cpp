// The help window: one topic of the guide at a time, scrolled with the keys
// or a click, closed with Escape, its system menu or the calculator.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "frame/calc_globals.h"
#include "frame/frame.h"
#include "frame/help.h"

namespace {

// 0 while no help window exists: EnsureWindow sets it, WM_DESTROY and HELP_QUIT clear it.
HWND h_HelpWnd;
HelpTopicId s_topic = HelpTopicId::Index;
// Index in the topic of the first line drawn; ScrollTo keeps it between 0 and the last useful top
// line.
int s_topLine;

constexpr int kMargin = 6;
constexpr int kScrollWidth = 8;
constexpr int kWheelLines = 3;  // a notch of the wheel, as list boxes take it
// The columns of a table line, after its tab characters.
constexpr int kTabStops[] = {96, 190, 214};

// Measures with the font selected in hDC, so callers select ANSI_VAR_FONT first. The minimum of 8
// keeps the division in VisibleLines and the step in Paint above zero.
int LineHeight(HDC hDC)
{
    SIZE size{0, 0};
    GetTextExtentPoint(hDC, "Ag", 2, &size);
    return std::max(size.cy, 8);
}

// Counts whole lines between the top and bottom margins: a client 300 high with lines of 13 gives
// (300 - 12) / 13 = 22. Paint may draw one more line, cut off at the bottom, that is not counted
// here. At least 1, so that paging always has a step.
int VisibleLines(HWND hWnd)
{
    RECT client;
    GetClientRect(hWnd, &client);
    HDC hDC = GetDC(hWnd);
    HGDIOBJ old = SelectObject(hDC, GetStockObject(ANSI_VAR_FONT));
    const int lines = std::max(1, (client.bottom - 2 * kMargin) / LineHeight(hDC));
    SelectObject(hDC, old);
    ReleaseDC(hWnd, hDC);
    return lines;
}

void ScrollTo(HWND hWnd, int line)
{
    // The top line that puts the topic's end at the bottom: 30 lines with 22 visible give 8, a
    // topic that fits gives 0. Callers may therefore pass a line out of range.
    const int last = std::max(0, CALC_HelpTopic(s_topic).count - VisibleLines(hWnd));
    line = std::clamp(line, 0, last);
    if (line == s_topLine) return;
    s_topLine = line;
    InvalidateRect(hWnd, nullptr, TRUE);
}

void ShowTopic(HWND hWnd, HelpTopicId topic)
{
    s_topic = topic;
    s_topLine = 0;
    InvalidateRect(hWnd, nullptr, TRUE);
}

void Paint(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    RECT client;
    GetClientRect(hWnd, &client);
    FillRect(hDC, &client, GetStockObject(WHITE_BRUSH));
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, RGB(0, 0, 0));
    const HelpTopic topic = CALC_HelpTopic(s_topic);
    HGDIOBJ old = SelectObject(hDC, GetStockObject(ANSI_VAR_FONT));
    const int height = LineHeight(hDC);
    int y = kMargin;
    for (int i = s_topLine; i < topic.count && y < client.bottom - kMargin; ++i, y += height) {
        // The first line of a topic is its title.
        SelectObject(hDC, GetStockObject(i == 0 ? SYSTEM_FONT : ANSI_VAR_FONT));
        const char* text = topic.lines[i];
        int x = kMargin;
        for (int column = 0;; ++column) {
            const char* tab = std::strchr(text, '\t');
            const int length = tab ? static_cast<int>(tab - text) : static_cast<int>(std::strlen(text));
            TextOut(hDC, x, y, text, length);
            // Three stops make four columns, at x 6, 102, 196 and 220; text after a fourth tab is
            // not drawn.
            if (!tab || column >= static_cast<int>(std::size(kTabStops))) break;
            x = kMargin + kTabStops[column];
            text = tab + 1;
        }
    }
    SelectObject(hDC, old);
    // Where the shown lines are in the topic.
    const int visible = VisibleLines(hWnd);
    // The bar appears only when the topic is longer than the window, which also means the count
    // divided by below is not zero.
    if (topic.count > visible) {
        RECT track{client.right - kScrollWidth, 0, client.right, client.bottom};
        HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
        FillRect(hDC, &track, grey);
        DeleteObject(grey);
        const int span = client.bottom;
        RECT thumb{track.left + 1, span * s_topLine / topic.count, track.right - 1,
                   span * std::min(topic.count, s_topLine + visible) / topic.count};
        FillRect(hDC, &thumb, GetStockObject(BLACK_BRUSH));
    }
    EndPaint(hWnd, &ps);
}

LRESULT HelpProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(hWnd);
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so no separate erasing is needed.
        return 1;
    case WM_KEYDOWN: {
        const int page = VisibleLines(hWnd);
        switch (wParam) {
        case 0x26: ScrollTo(hWnd, s_topLine - 1); break;                 // Up
        case 0x28: ScrollTo(hWnd, s_topLine + 1); break;                 // Down
        case 0x21: ScrollTo(hWnd, s_topLine - page); break;              // Page Up
        case 0x22: ScrollTo(hWnd, s_topLine + page); break;              // Page Down
        case 0x24: ScrollTo(hWnd, 0); break;                             // Home
        // The count lies past the last top line; ScrollTo brings it back into range.
        case 0x23: ScrollTo(hWnd, CALC_HelpTopic(s_topic).count); break;  // End
        case 0x1B: DestroyWindow(hWnd); break;                           // Escape
        default: break;
        }
        return 0;
    }
    case WM_CHAR:
        switch (wParam) {
        case 'i': case 'I': ShowTopic(hWnd, HelpTopicId::Index); break;
        case 'k': case 'K': ShowTopic(hWnd, HelpTopicId::Keyboard); break;
        case 'c': case 'C': ShowTopic(hWnd, HelpTopicId::Commands); break;
        case 'p': case 'P': ShowTopic(hWnd, HelpTopicId::Procedures); break;
        case 'u': case 'U': ShowTopic(hWnd, HelpTopicId::UsingHelp); break;
        default: break;
        }
        return 0;
    case WM_MOUSEWHEEL: {
        // The high word is signed: turning towards the user gives a negative value and scrolls
        // down. Multiplying before dividing lets a third of a notch, 40 of 120, still move one
        // line.
        const int turn = static_cast<std::int16_t>(HIWORD(wParam));
        ScrollTo(hWnd, s_topLine - turn * kWheelLines / WHEEL_DELTA);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        RECT client;
        GetClientRect(hWnd, &client);
        const int page = VisibleLines(hWnd);
        // The high word of lParam is the click's y: the upper half of the window pages back, the
        // lower half forward.
        ScrollTo(hWnd, s_topLine + (HIWORD(static_cast<std::uintptr_t>(lParam)) < client.bottom / 2 ? -page : page));
        return 0;
    }
    case WM_DESTROY:
        // Every way of closing ends here, so the next request creates a new window.
        h_HelpWnd = 0;
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

bool EnsureWindow()
{
    if (IsWindow(h_HelpWnd)) return true;
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW;
    wc.lpfnWndProc = HelpProc;
    wc.hInstance = h_CALCInst;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "QKTHELP";
    WNDCLASS existing{};
    // The class outlives the window, so a later opening finds it registered; registering the same
    // name again would fail.
    if (!GetClassInfo(h_CALCInst, "QKTHELP", &existing) && !RegisterClass(&wc)) return false;
    h_HelpWnd = CreateWindow("QKTHELP", "QKT Calc Help", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 214,
                             24, 410, 330, 0, 0, h_CALCInst, nullptr);
    return h_HelpWnd != 0;
}

}  // namespace

// The window and file name arguments are ignored, as the topics come from CALC_HelpTopic. A
// command other than HELP_QUIT and HELP_CONTEXT shows the index, and a window already open is
// reused.
BOOL CALC_WinHelp(HWND, const char*, UINT command, DWORD data)
{
    if (command == HELP_QUIT) {
        if (IsWindow(h_HelpWnd)) DestroyWindow(h_HelpWnd);
        h_HelpWnd = 0;
        return TRUE;
    }
    HelpTopicId topic = HelpTopicId::Index;
    if (command == HELP_CONTEXT) {
        switch (data) {
        case kHelpContextKeyboard: topic = HelpTopicId::Keyboard; break;
        case kHelpContextCommands: topic = HelpTopicId::Commands; break;
        case kHelpContextProcedures: topic = HelpTopicId::Procedures; break;
        // Takes kHelpContextUsing and any unknown context.
        default: topic = HelpTopicId::UsingHelp; break;
        }
    }
    if (!EnsureWindow()) return FALSE;
    // The topic is set before the window is shown, so the first painting already has it.
    ShowTopic(h_HelpWnd, topic);
    ShowWindow(h_HelpWnd, SW_SHOWNORMAL);
    SetFocus(h_HelpWnd);
    return TRUE;
}

void CALC_HelpCommand(HWND hWnd, UINT command)
{
    switch (command) {
    case kSysHelpIndex: CALC_WinHelp(hWnd, sz_HelpFileName, HELP_INDEX, 0); break;
    case kSysHelpKeyboard: CALC_WinHelp(hWnd, sz_HelpFileName, HELP_CONTEXT, kHelpContextKeyboard); break;
    case kSysHelpCommands: CALC_WinHelp(hWnd, sz_HelpFileName, HELP_CONTEXT, kHelpContextCommands); break;
    case kSysHelpProcedures: CALC_WinHelp(hWnd, sz_HelpFileName, HELP_CONTEXT, kHelpContextProcedures); break;
    case kSysHelpUsing: CALC_WinHelp(hWnd, sz_HelpFileName, HELP_CONTEXT, kHelpContextUsing); break;
    default: break;
    }
}

HelpView CALC_InspectHelp()
{
    // Topic and top line keep their last values after the window is closed; only open tells
    // whether they are on screen.
    return HelpView{IsWindow(h_HelpWnd) != 0, s_topic, s_topLine};
}

// Only forgets the handle and destroys no window; closing one is the work of HELP_QUIT.
void CALC_ResetHelpModule()
{
    h_HelpWnd = 0;
    s_topic = HelpTopicId::Index;
    s_topLine = 0;
}
