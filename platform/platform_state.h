// The whole state of the platform layer, in one record, so that
// platform_stop can bring it back to nothing. Internal to platform/.
#pragma once

#include <cstdint>
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/backend.h"
#include "platform/extensions.h"
#include "platform/inspect.h"
#include "platform/ui_font.h"

namespace qkt::res {
struct Font;
struct Dialog;
}  // namespace qkt::res

namespace qkt::detail {

// ---- Rectangles ------------------------------------------------------------

inline bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

inline RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (Empty(r)) return RECT{0, 0, 0, 0};
    return r;
}

inline RECT Union(const RECT& a, const RECT& b)
{
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return RECT{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

inline RECT Offset(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

inline bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Coordinates from callers can be anything; everything inside stays far from
// the limits of int.
constexpr long long kCoordLimit = 1 << 24;
inline int ClampCoord(long long v) { return static_cast<int>(v < -kCoordLimit ? -kCoordLimit : v > kCoordLimit ? kCoordLimit : v); }
inline RECT MakeRect(long long x, long long y, long long w, long long h)
{
    return RECT{ClampCoord(x), ClampCoord(y), ClampCoord(x + w), ClampCoord(y + h)};
}

// ---- Keys and clicks the platform looks at itself ---------------------------

constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_F4 = 0x73;
constexpr std::uint64_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;  // pixels either way
inline bool IsMouseMessage(UINT m) { return m >= WM_MOUSEMOVE && m <= WM_RBUTTONUP; }

// ---- Handle tables ---------------------------------------------------------

// Handles are 16-bit: the slot index + 1 in the low 11 bits and a generation
// in the high 5, so that a handle of a freed slot is recognised. They fit the
// low word of an lParam, where the calculator passes them. The largest value
// is kept below 0xFFFF (HWND_BROADCAST).
template <class T>
class HandleTable {
public:
    static constexpr unsigned kIndexBits = 11;
    static constexpr std::size_t kMaxSlots = (1u << kIndexBits) - 2;

    T* get(HANDLE h)
    {
        const std::size_t index = (h & ((1u << kIndexBits) - 1));
        if (h == 0 || h > 0xFFFF || index == 0 || index > slots_.size()) return nullptr;
        Slot& s = slots_[index - 1];
        if (!s.live || s.gen != (h >> kIndexBits)) return nullptr;
        return &s.value;
    }

    // A new live slot (its value as the previous user left it, for reuse of
    // its storage); 0 when the table is full.
    HANDLE add()
    {
        std::size_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() >= kMaxSlots) return 0;
            slots_.emplace_back();
            index = slots_.size() - 1;
        }
        slots_[index].live = true;
        return static_cast<HANDLE>((slots_[index].gen << kIndexBits) | (index + 1));
    }

    void remove(HANDLE h)
    {
        if (!get(h)) return;
        const std::size_t index = (h & ((1u << kIndexBits) - 1)) - 1;
        slots_[index].live = false;
        slots_[index].gen = static_cast<std::uint8_t>((slots_[index].gen + 1) & 31);
        free_.push_back(static_cast<std::uint16_t>(index));
    }

    template <class F>
    void for_each(F f)
    {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live) f(static_cast<HANDLE>((slots_[i].gen << kIndexBits) | (i + 1)), slots_[i].value);
    }

private:
    struct Slot {
        T value{};
        std::uint8_t gen = 0;
        bool live = false;
    };
    std::deque<Slot> slots_;  // a deque: a slot stays where it is while others are added
    std::vector<std::uint16_t> free_;
};

// ---- Records ----------------------------------------------------------------

struct WindowClass {
    bool live = false;
    bool builtin = false;
    std::string name;
    std::string menuName;
    WNDCLASS wc{};
};

struct Window {
    int classSlot = -1;
    WNDPROC proc = nullptr;
    UINT classStyle = 0;
    HBRUSH classBrush = 0;
    DWORD style = 0;
    HWND parent = 0;  // child windows
    HWND owner = 0;   // top-level windows
    int id = 0;
    int x = 0, y = 0, w = 0, h = 0;  // window rectangle: screen (top-level) or parent client
    std::string title;
    std::vector<HWND> children;  // in creation order; later ones lie on top
    std::vector<std::uint32_t> surface;  // top-level windows: w * h pixels
    RECT invalid{};  // client coordinates
    bool erase = false;
    bool painted = false;  // BeginPaint ran since the last WM_PAINT dispatch
    bool destroying = false;
    unsigned zseq = 0;
    // Dialogs.
    DLGPROC dlgProc = nullptr;
    const char* dlgTemplate = nullptr;
    bool dlgEnded = false;
    bool dlgModal = false;
    int dlgResult = 0;
    // Buttons.
    bool btnTracking = false;
    bool btnSelected = false;
    // Top-level windows: the non-client area as last drawn.
    bool ncPainted = false;
    bool ncDrawnActive = false;
    bool noActivate = false;     // popup menus: shown, never activated
    bool hiddenByOwner = false;  // an owned popup put away while its owner is an icon
    POINT iconPos{0, 0};         // while iconic: the icon's top left on the screen
};

struct Timer {
    bool live = false;
    HWND hwnd = 0;
    UINT id = 0;
    UINT period = 0;
    std::uint64_t due = 0;
    TIMERPROC proc = nullptr;
};

struct DeviceContext {
    enum Kind { Window, Paint, Memory, Screen };
    Kind kind = Window;
    HWND hwnd = 0;
    RECT paintClip{};  // Paint: the invalid area at BeginPaint, client coordinates
    HBITMAP bitmap = 0;
    HFONT font = 0;
    HBRUSH brush = 0;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = 0;
};

struct GdiObject {
    enum Kind { Bitmap, Brush, Font };
    Kind kind = Bitmap;
    bool stock = false;
    bool deletePending = false;  // deleted while selected: freed when deselected
    int selected = 0;
    // Bitmap: resource pixels are shared until the first drawing into them.
    int width = 0, height = 0;
    const std::uint32_t* shared = nullptr;
    std::vector<std::uint32_t> own;
    // Brush.
    COLORREF color = 0;
    // Font: a bitmap font of the resources, or (nullptr) the UI face.
    const res::Font* font = nullptr;
    UiFace ui = UiFace::System;
};

struct MemoryBlock {
    std::vector<std::uint8_t> bytes;
    UINT flags = 0;
    int locks = 0;
};

struct AddedFont {
    const res::Font* font = nullptr;
    int refs = 0;
};

struct Canvas {
    std::uint32_t* pixels = nullptr;  // nullptr: read only
    const std::uint32_t* read = nullptr;
    int width = 0, height = 0;  // the stride is the width
    int ox = 0, oy = 0;         // where logical (0, 0) lies
    RECT clip{};                // canvas coordinates
    HWND top = 0;               // the top-level window whose surface it is
};

constexpr std::size_t kSignatureSlots = 256;

// One call of drawing held back (held_drawing.cpp): a BitBlt SRCCOPY from
// source, or (text >= 0) a TextOut of width characters from that offset.
struct HeldOp {
    int x, y, width, height;
    int text;
    HDC source;
    int sourceX, sourceY;
    RECT bounds;         // on the canvas: every pixel it may draw
    unsigned signature;  // equal for calls with equal arguments
    int prev, next;      // the calls before and after it, -1 for none
};

// The held calls in order, linked from head to tail through ops; spare
// links the free places of ops.
struct HeldDrawing {
    HDC dc = 0;  // the one DC whose drawing may be held
    Canvas canvas;
    HDC goodSource = 0;
    long long largeArea = 0;  // a copy this large may make earlier calls moot
    std::vector<HeldOp> ops;
    int head = -1, tail = -1, spare = -1;
    // The last call added whose signature falls in the slot, -1 for none.
    std::array<int, kSignatureSlots> bySignature = [] {
        std::array<int, kSignatureSlots> none;
        none.fill(-1);
        return none;
    }();
    std::size_t count = 0;
    std::vector<char> text;
    bool replaying = false;
};

struct State {
    Backend* backend = nullptr;
    Automation* automation = nullptr;

    HandleTable<Window> windows;
    std::deque<WindowClass> classes;
    bool builtinClasses = false;
    std::vector<HWND> topLevels;  // in creation order
    unsigned zCounter = 0;
    HWND focus = 0, capture = 0, active = 0;
    int sendDepth = 0;

    // Queue of posted messages: [postedHead, end) are waiting.
    std::vector<MSG> posted;
    std::size_t postedHead = 0;
    bool quit = false;
    int quitCode = 0;
    std::vector<InputEvent> input;  // taken from the back-end, not yet turned into messages
    std::size_t inputHead = 0;
    std::deque<std::function<void()>> tasks;  // posted work, run at the pump before further input
    unsigned swallowChar = 0;  // the character of a key a modal dialog already took
    // The window the last key went down in, until that key comes up: its
    // character belongs there and is dropped when the focus has left it
    // (a window that closes on a key-down keeps the key's character).
    HWND keyDownWnd = 0;
    unsigned keyDownKey = 0;

    std::vector<Timer> timers;
    UINT nextFreeTimerId = 1;  // timers without window

    // Mouse.
    POINT cursor{0, 0};
    bool pointerGone = false;  // the pointer is off the screen: no cursor is drawn
    unsigned buttons = 0;
    HWND lastDownWnd = 0;
    std::uint64_t lastDownTime = 0;
    POINT lastDownPt{0, 0};
    HWND dragWnd = 0;  // a window dragged by its caption
    POINT dragGrab{0, 0};
    HWND pressWnd = 0;     // a window whose minimize button is held down
    bool pressInside = false;
    HCURSOR cursorHandle = 1;  // the arrow
    RECT cursorShown{};        // where the cursor is in the last presented picture
    std::vector<std::uint32_t> cursorSave;
    std::vector<std::string> pictureNames;  // cursors and icons: handle = index + 1

    HandleTable<DeviceContext> dcs;
    HandleTable<GdiObject> objects;
    bool stockMade = false;
    HGDIOBJ stockWhite = 0, stockBlack = 0, stockLtGray = 0, stockGray = 0, stockDkGray = 0;
    HGDIOBJ stockSystemFont = 0, stockAnsiVarFont = 0, stockBitmap = 0;
    std::vector<AddedFont> fonts;
    std::vector<std::uint32_t> scratch;

    HandleTable<MemoryBlock> memory;

    // The screen: composed where composeDirty says, presented where presentDirty says.
    std::vector<std::uint32_t> screen;
    int screenW = 0, screenH = 0;
    RECT composeDirty{};
    RECT presentDirty{};
    bool presented = false;
    std::uint64_t lastPresent = 0;
    std::vector<HWND> zorder;  // scratch for the order of top-level windows

    HeldDrawing held;
    bool paintPending = false;  // some window may be invalid: false once a search found none
};

extern State g;

// ---- Shared helpers of the platform files ----------------------------------

std::uint64_t Now();
inline Window* Win(HWND h) { return g.windows.get(h); }

// Windows (window.cpp).
struct Frame {
    int left, top, right, bottom;
};
Frame NonClient(DWORD style);
int ClientWidth(const Window& w);
int ClientHeight(const Window& w);
HWND TopLevelOf(HWND h);
bool IsDescendant(HWND ancestor, HWND h);  // h is ancestor or lies below it
POINT ScreenClientOrigin(HWND h);
HWND CreateWindowImpl(const char* className, const char* title, DWORD style, int x, int y, int width,
                      int height, HWND parent, HMENU menuOrId, HINSTANCE hInstance, void* param, DLGPROC dlgProc,
                      const char* dlgTemplate);
void Activate(HWND h);
// Every top-level window, the backmost first (screen.cpp).
void TopLevelsBackToFront(std::vector<HWND>& out);
HWND FrontmostTopLevel();  // the frontmost visible one

// Classes (window_class.cpp).
int FindClass(const char* name);
void EnsureBuiltinClasses();
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogClassProc(HWND, UINT, WPARAM, LPARAM);
extern const char* const kDialogClassName;

// Paint (paint.cpp).
void InvalidateArea(HWND h, RECT area, bool erase);
HWND FindWindowToPaint(HWND filter);
void PaintNow(HWND h);  // WM_PAINT at once, validating what the window leaves invalid

// Non-client area (nonclient.cpp). The caption bar holds the control-menu
// box at the left and, with WS_MINIMIZEBOX, the minimize button at the right.
constexpr int kCaptionBar = 18;  // the bar's height, between the frame and the line above the client
void PaintNonClient(HWND h);
// PaintNonClient where what was drawn is out of date (children: always).
void PaintNonClientIfStale(HWND h);
// A HT* code for a screen point on a top-level window.
int NonClientHit(HWND top, POINT pt);
// The control-menu box on the screen.
RECT SystemMenuBox(HWND top);

// Icons of minimized windows (iconic.cpp).
void MinimizeWindow(HWND h);
void RestoreWindow(HWND h);
HWND IconAt(POINT pt);
RECT IconRect(HWND h);  // the picture and its title, on the screen
void DrawIcons(const RECT& screenArea);

// Popup menus (menu_track.cpp): the system menu of a window, opened below
// anchor (a screen rectangle), tracked in a modal loop until a choice or a
// cancel. A second click on the anchor within the double-click time chooses
// doubleCommand. The choice is posted as WM_SYSCOMMAND.
void TrackSystemMenu(HWND top, const RECT& anchor, bool byKeyboard, UINT doubleCommand);
LRESULT MenuWindowProc(HWND, UINT, WPARAM, LPARAM);
extern const char* const kMenuClassName;

// Message boxes (message_box.cpp).
LRESULT MessageBoxProc(HWND, UINT, WPARAM, LPARAM);
extern const char* const kMessageBoxClassName;

// Cursors and icons (resources_access.cpp).
struct Picture {
    const std::uint32_t* pixels = nullptr;  // 0xFF00FF is transparent
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
};
constexpr std::uint32_t kTransparent = 0xFF00FF;
constexpr HCURSOR kArrowCursor = 1;  // LoadCursor(0, "IDC_ARROW")
// The picture of a cursor or icon handle; false for a handle of neither.
bool PictureOf(HANDLE h, bool icon, Picture* out);
// The pointer moved, or the cursor changed: where it is drawn changes.
void MovePointer(POINT pt);
// The pointer left the screen; the next MovePointer brings it back.
void PointerGone();
void CursorChanged();
// Puts the cursor into the screen for a present, and takes it out again.
RECT OverlayCursor();
void RemoveCursorOverlay();

// Timers (timers.cpp).
std::uint64_t NextTimerDue();
int FindDueTimer(std::uint64_t now, HWND filter, UINT filterMin, UINT filterMax);
void KillWindowTimers(HWND h);
bool IsTimerProc(HWND h, UINT id, LPARAM proc);

// Drawing (gdi.cpp).
bool ResolveCanvas(HDC hDC, bool write, Canvas& c);
// The canvas of a window: its client area, or (whole) the window with its frame.
bool WindowCanvas(HWND h, bool whole, Canvas& c);
void Touched(const Canvas& c, const RECT& canvasRect);
void FillCanvas(Canvas& c, RECT canvasRect, std::uint32_t pixel);
inline std::uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
HDC NewDC(DeviceContext::Kind kind, HWND hwnd);
void FreeDC(HDC h);
void FreeWindowDCs(HWND h);
void EnsureStockObjects();
HGDIOBJ NewBitmap(int width, int height, const std::uint32_t* shared);
struct Picture;
// A picture at canvas (x, y), at most width x height of it, its transparent pixels left out.
void DrawPicture(Canvas& c, int x, int y, const Picture& p, int width, int height);

// Text (text.cpp): (x, y) as for TextOut, in the DC's colours and mode.
bool DrawUiText(Canvas& c, const DeviceContext& dc, UiFace face, int x, int y, const char* text, int length);
int UiTextWidth(UiFace face, const char* text, int length);
int UiLineHeight(UiFace face);

// Drawing held back (held_drawing.cpp). Whatever reads or changes pixels,
// window geometry or drawing state calls FlushHeldDrawing first.
bool HoldingDrawing();
void FlushHeldDrawing();
bool HoldCopy(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY);
bool HoldText(HDC hDC, int x, int y, const char* text, int length, int cellWidth, int cellHeight);
void ForgetHeldDC(HDC hDC);

// Screen (screen.cpp).
SIZE BackendScreenSize();  // as the back-end gives it, kept to sane bounds
// Where a window of that size at (x, y) lies wholly on the screen, moved as little as it can be.
POINT KeepOnScreen(int x, int y, int width, int height);
void MarkScreenDirty(const RECT& screenRect);
void MarkPresentDirty(const RECT& screenRect);  // changed on the way to the back-end only
void MarkWindowOnScreen(HWND top);
void ComposeDirty();
void PresentIfChanged();
void PresentPaced();

// Queue (message_pump.cpp).
void RemovePostedMessages(HWND h);
// Runs the oldest posted task; false when there is none.
bool RunPostedTask();

// Input (input.cpp): turning back-end events into messages.
enum class InputResult { None, Message, Again };
InputResult TakeInput(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove);
bool MatchesFilter(HWND msgWnd, UINT message, HWND filter, UINT filterMin, UINT filterMax);

}  // namespace qkt::detail
