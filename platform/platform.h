// Our small stand-in for the window system, drawing and kernel services the
// calculator calls. Names and meanings follow what the calculator code expects;
// everything here is implemented in platform/*.cpp, only as far as it is used.
//
// Handles are small numbers into tables of the platform; 0 is never a valid
// handle. A handle of a destroyed object is detected and ignored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "resources/window_styles.h"

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;  // wide enough to carry a pointer to a text or a number
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR, as built by RGB()
using ATOM = WORD;
using UINT_PTR_T = std::uintptr_t;
using LONG_PTR_T = std::intptr_t;

using HANDLE = std::uint32_t;
using HWND = HANDLE;
using HINSTANCE = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HBITMAP = HANDLE;
using HFONT = HANDLE;
using HBRUSH = HANDLE;
using HGLOBAL = HANDLE;
using HMENU = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16)); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return r | (g << 8) | (static_cast<DWORD>(b) << 16); }

struct POINT { int x, y; };
struct RECT { int left, top, right, bottom; };
struct SIZE { int cx, cy; };

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
};

struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    DWORD itemData;
};

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr WPARAM SIZE_RESTORED = 0;   // WM_SIZE wParam
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_FONTCHANGE = 0x001D;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_NCHITTEST = 0x0084;
// The mouse on a window's frame or caption, as a notice to its procedure (the
// platform moves, minimizes and opens the system menu itself): wParam the hit
// code, lParam the screen place; in the order of the client-area messages.
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
static_assert(WM_NCRBUTTONUP - WM_NCMOUSEMOVE == WM_RBUTTONUP - WM_MOUSEMOVE);
// wParam: HIWORD the signed turn, WHEEL_DELTA a notch away from the user; lParam: the screen place.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr int WHEEL_DELTA = 120;
constexpr UINT WM_USER = 0x0400;

constexpr HWND HWND_BROADCAST = 0xFFFF;

// Window and control styles (WS_, BS_, SS_, ES_, LBS_) are in
// resources/window_styles.h; class styles:
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

// Message boxes and their answers.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Owner-draw actions and states.
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_FOCUS = 0x0010;

// Hit-test codes (the low word of WM_SETCURSOR's lParam).
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTSYSMENU = 3;
constexpr int HTREDUCE = 8;  // the minimize button
constexpr int HTBORDER = 18;

// Global memory.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// GDI.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int ANSI_CHARSET = 0;
constexpr int OUT_DEFAULT_PRECIS = 0;
constexpr int CLIP_DEFAULT_PRECIS = 0;
constexpr int PROOF_QUALITY = 2;
constexpr int FIXED_PITCH = 1;
constexpr int VARIABLE_PITCH = 2;
constexpr int FF_MODERN = 0x30;
constexpr int FF_SWISS = 0x20;

// ---- Windows, classes, messages -------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc);
BOOL GetClassInfo(HINSTANCE hInstance, const char* className, WNDCLASS* out);

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE hInstance, void* param);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The window procedure of a window of ours (for subclassing).
WNDPROC GetWindowProc(HWND hWnd);

// Synchronous: runs the target's procedure at once, nests freely. 0 or a
// destroyed window: nothing happens, 0 is returned. HWND_BROADCAST sends to
// every top-level window.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Appends to the one application queue.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// The pump: posted message, then input, then WM_PAINT, then a due WM_TIMER;
// GetMessage waits for the next of them, PeekMessage does not wait.
BOOL GetMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeMsg);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);

UINT SetTimer(HWND hWnd, UINT id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hWnd, UINT id);
DWORD GetTickCount();

BOOL ShowWindow(HWND hWnd, int cmdShow);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsIconic(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL enable);
BOOL IsWindowEnabled(HWND hWnd);
BOOL MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL repaint);
// Screen coordinates of the whole window.
BOOL GetWindowRect(HWND hWnd, RECT* rect);
// Client area, origin (0, 0).
BOOL GetClientRect(HWND hWnd, RECT* rect);
HWND GetParent(HWND hWnd);
HWND GetDlgItem(HWND hDlg, int id);
int GetDlgCtrlID(HWND hWnd);
BOOL SetWindowText(HWND hWnd, const char* text);
int GetWindowText(HWND hWnd, char* buffer, int maxCount);
DWORD GetWindowStyle(HWND hWnd);
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(POINT* pt);

BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hWnd);
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);

// Dialogs from the dialog templates of the resources.
HWND CreateDialog(HINSTANCE hInstance, const char* templateName, HWND parent, DLGPROC proc);
int DialogBox(HINSTANCE hInstance, const char* templateName, HWND parent, DLGPROC proc);
BOOL EndDialog(HWND hDlg, int result);

// Answered by the back-end (the script in the headless one) or shown as a modal box.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);
BOOL MessageBeep(UINT type);

HCURSOR LoadCursor(HINSTANCE hInstance, const char* name);
HCURSOR SetCursor(HCURSOR cursor);
HICON LoadIcon(HINSTANCE hInstance, const char* name);

// ---- Resources -------------------------------------------------------------

// Copies string resource id into buffer (at most maxCount - 1 bytes and a NUL);
// returns the number of bytes copied, 0 when there is no such string.
int LoadString(HINSTANCE hInstance, UINT id, char* buffer, int maxCount);
HBITMAP LoadBitmap(HINSTANCE hInstance, const char* name);
// Makes the faces of a font file known to CreateFont; returns the number of faces added.
int AddFontResource(const char* fileName);
BOOL RemoveFontResource(const char* fileName);

// ---- GDI -------------------------------------------------------------------

int GetObject(HGDIOBJ obj, int size, void* out);
HDC CreateCompatibleDC(HDC hDC);
BOOL DeleteDC(HDC hDC);
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ obj);
BOOL DeleteObject(HGDIOBJ obj);
HGDIOBJ GetStockObject(int which);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);
// Returns 0 when no font of that face is known.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, const char* faceName);
int SetBkMode(HDC hDC, int mode);
COLORREF SetTextColor(HDC hDC, COLORREF color);
COLORREF SetBkColor(HDC hDC, COLORREF color);
// (x, y) is the top left corner of the first character cell.
BOOL TextOut(HDC hDC, int x, int y, const char* text, int length);
// The width and height of a text in the DC's font.
BOOL GetTextExtentPoint(HDC hDC, const char* text, int length, SIZE* size);
// A text in a rectangle, clipped to it. length -1: up to the NUL. Without
// DT_SINGLELINE every '\n' starts a line; without DT_NOPREFIX "&x" draws x
// underlined and "&&" one '&'. DT_CALCRECT only measures: right and bottom
// become those of the text. Returns the height of the text.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
int DrawText(HDC hDC, const char* text, int length, RECT* rect, UINT format);
BOOL FillRect(HDC hDC, const RECT* rect, HBRUSH brush);
HBRUSH CreateSolidBrush(COLORREF color);
// A read-only DC on the composited screen: CreateDC("DISPLAY", ...); DeleteDC
// frees it. What lies off the screen reads black.
HDC CreateDC(const char* driver, const char* device, const char* output, const void* initData);
// A black bitmap of that size (both 1 to 4096), 0 otherwise.
HBITMAP CreateCompatibleBitmap(HDC hDC, int width, int height);
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// CLR_INVALID outside what the DC may read or draw.
COLORREF GetPixel(HDC hDC, int x, int y);
COLORREF SetPixel(HDC hDC, int x, int y, COLORREF color);

// ---- Kernel: global memory -------------------------------------------------

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
HGLOBAL GlobalReAlloc(HGLOBAL mem, std::size_t bytes, UINT flags);
void* GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);
std::size_t GlobalSize(HGLOBAL mem);

// ---- Kernel: private profile (INI) files -----------------------------------
// fileName is a path. Reading a missing file, section or key gives the default.
// A section of nullptr reads the names of the file's sections instead, each
// ended by a NUL and the list by a second one (cut to fit size).
// Every write replaces the file atomically (a temporary file, then a rename),
// so a failed write leaves the previous file whole; it returns FALSE then.

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* fileName);
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);

// ---- Menus -----------------------------------------------------------------

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT SC_SIZE = 0xF000;
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;
constexpr UINT SC_TASKLIST = 0xF130;

HMENU CreatePopupMenu();
// A menu of the resources (qkt::res::find_menu).
HMENU LoadMenu(HINSTANCE hInstance, const char* name);
BOOL DestroyMenu(HMENU menu);
// The window's system menu, made with the standard items on first use.
HMENU GetSystemMenu(HWND hWnd, BOOL revert);
// newItem is a command id, or a popup menu with MF_POPUP.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR_T newItem, const char* text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR_T newItem, const char* text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR_T newItem, const char* text);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
// Command id of the item at a position; 0 for a separator, -1 for a popup.
int GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// Class words of a registered window's class.
constexpr int GCW_HICON = -14;
constexpr int GCL_WNDPROC = -24;
WORD SetClassWord(HWND hWnd, int index, WORD value);
LONG_PTR_T SetClassLong(HWND hWnd, int index, LONG_PTR_T value);
LONG_PTR_T GetClassLong(HWND hWnd, int index);
// The name of a window's class; returns its length (at most maxCount - 1).
int GetClassName(HWND hWnd, char* buffer, int maxCount);

// ---- Standard controls, dialog helpers, directory lists, atoms ----------
// Static text, the single-line edit field, the sorted list box and push
// buttons, as far as the calculator's dialogs use them.

constexpr UINT WM_SETFONT = 0x0030;  // wParam: the font; lParam: redraw
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_GETDLGCODE = 0x0087;

// Edit field. EM_SETSEL: lParam = MAKELPARAM(start, end), positions past the
// end of the text meaning its end; EM_GETSEL answers the same way.
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_LIMITTEXT = 0x00C5;  // wParam: the most characters (0: the largest)

// List box. LB_GETTEXT copies into lParam, which must hold LB_GETTEXTLEN + 1 bytes.
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;  // wParam: the item, or -1 for none; no notification
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr LRESULT LB_ERR = -1;

// Notification codes, in the high word of WM_COMMAND's lParam.
constexpr WORD BN_CLICKED = 0;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;

// What a control answers to WM_GETDLGCODE: the keys it wants for itself.
constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_HASSETSEL = 0x0008;  // an edit field: Tab into it selects its text
constexpr UINT DLGC_WANTCHARS = 0x0080;  // letters are typed into it, not mnemonics

// Keys.
constexpr int VK_BACK = 0x08;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
// The state of a key as the keyboard messages left it: the high bit while
// it is down.
std::int16_t GetKeyState(int virtualKey);

// Dialogs: DialogBox with a value for WM_INITDIALOG's lParam.
int DialogBoxParam(HINSTANCE hInstance, const char* templateName, HWND parent, DLGPROC proc, LPARAM initParam);
LRESULT SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND hDlg, int id, const char* text);
int GetDlgItemText(HWND hDlg, int id, char* buffer, int maxCount);

// Directory lists. DlgDirList: pathSpec is a pattern ("*.qkt") with an
// optional directory before it ("work/*.qkt"); the current directory of the
// process changes to that directory, the list box idListBox is filled with
// the files that match the pattern and, with DDL_DIRECTORY, the directories
// in brackets ("[..]" first), and the static idStaticPath (0: none) shows
// the current directory. 0 when the directory cannot be entered (nothing
// changes then). This system has no drives: DDL_DRIVES adds nothing.
constexpr UINT DDL_READWRITE = 0x0000;
constexpr UINT DDL_DIRECTORY = 0x0010;
constexpr UINT DDL_DRIVES = 0x4000;
constexpr UINT DDL_EXCLUSIVE = 0x8000;  // only directories, no files
int DlgDirList(HWND hDlg, const char* pathSpec, int idListBox, int idStaticPath, UINT fileType);
// The selected item of a directory list into out (at most size - 1 bytes and
// a NUL): a file's name, or a directory's name with '/' after it. TRUE for a
// directory; FALSE for a file or no selection (out empty then).
BOOL DlgDirSelect(HWND hDlg, char* out, int size, int idListBox);

// Global atoms: texts of 1 to 255 bytes, counted; names compare exactly
// (file names on this system tell upper from lower case).
ATOM GlobalAddAtom(const char* name);
ATOM GlobalDeleteAtom(ATOM atom);  // 0 when done, the atom when it does not exist
UINT GlobalGetAtomName(ATOM atom, char* buffer, int size);
