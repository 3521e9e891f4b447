// The globals every part of the calculator shares: the settings record, the
// window handles, the request block of the compute window, the error flag and
// the program flags. Defined in frame/calc_globals.cpp.
#pragma once

#include "number/real.h"
#include "platform/platform.h"
#include "protocol/commands.h"
#include "protocol/messages.h"

static_assert(protocol_detail::kUserBase == WM_USER);

// The settings record, the live state of the calculator (see README for the
// settings file that holds it between runs).
struct tagPROFILE {
    char szBaseDisplay[5];  // "f", "lX", "lo", "lx"
    char szMillierSign[2];
    char szDecimalSign[2];
    Real dLastNumber;
    Real dMemory[10];
    Real dAngleUnit;
    Real dBaseShift;
    Real dBase;
    WORD wFix;
    WORD wOldFix;
    WORD wMaxNumber;
    WORD wMaxDecimal;
    WORD wMaxEntier;
    WORD wBaseAngle;
    std::int16_t bOpen;
    std::int16_t bOn;
    WORD wPower;
    WORD wEco;
    WORD wPosX;
    WORD wPosY;
    WORD wSci;  // 1: results in exponent form with the wFix decimals
};

extern tagPROFILE ProfileValue;  // the settings in use
extern tagPROFILE ProfileFile;   // the settings as they stand in the settings file

// The record with every field at its default.
tagPROFILE CALC_DefaultProfile();

// Operand and result of one request to the compute window. The sender
// allocates it with GlobalAlloc and passes the handle as lParam.
struct tagCOMPUTEREQ {
    Real dNumber;  // in: the operand x; out: the result
    WORD wReserved;
    WORD wArgument;       // low word of the key message's lParam
    WORD wPriority;
};

extern HINSTANCE h_CALCInst;
extern HWND h_CALCWnd;
extern HWND h_CALCWndDesk;
extern HWND h_CALCWndDisplay;
extern HWND h_CALCWndCompute;
extern HWND h_CALCWndProgramm;
extern HWND h_CALCWndZoom;
extern HWND h_CALCWndLicence;
extern HWND h_CALCWndCurMaster;  // the key master: display, or program window

extern std::int16_t i_errno;  // 1 when the last compute operation or store failed
extern std::int16_t b_RunMode;  // 1 while a program runs
extern std::int16_t b_Saved;    // 1 while the program in memory has no unsaved change

extern char sz_AppName[81];
extern char sz_AppTitle[81];
extern char sz_Title[81];
extern char sz_FileName[81];
extern char sz_HelpFileName[30];

// The right button shows and hides the magnifier h_CALCWndZoom, mouse moves
// make it follow the pointer: true when message was one of these and has gone
// to it. The face, its keys, the display and the main window pass them on.
bool CALC_MouseToZoom(UINT message, WPARAM wParam, LPARAM lParam);

// The program's error box for a failing system call: "%05d\n%s" with the
// source line and the module name, titled "Warning or Error KT Calc".
void CALC_ErrorBox(int line, const char* module);

// A child window of the calculator's own class (white, painted whole again
// when its size changes, told of double clicks), the class registered first;
// 0, after the error box with errorLine and module, when it cannot be.
HWND CALC_CreateChildWindow(const char* className, WNDPROC proc, DWORD style, HWND parent, int errorLine,
                            const char* module);
// A picture resource selected into a memory DC compatible with a target DC,
// for as long as the object lives. With error lines, each step that fails
// (load, size, memory DC, select) shows the error box with its line and the
// steps after it still run; without, a picture that does not load is left out.
struct PictureErrorLines {
    int load, size, context, select;
    const char* module;
};
class MemoryPicture {
public:
    MemoryPicture(HDC target, const char* name, const PictureErrorLines* lines = nullptr);
    ~MemoryPicture();
    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;

    int Width() const { return info_.bmWidth; }
    int Height() const { return info_.bmHeight; }
    // The whole picture to (0, 0) of target.
    void Draw(HDC target) const;

private:
    HBITMAP picture_ = 0;
    BITMAP info_{};
    HDC memDC_ = 0;
    HGDIOBJ old_ = 0;
};

// Size of a picture resource; false, and 0 x 0, when it does not load.
bool CALC_PictureSize(const char* name, int* width, int* height);

// The module names the error box gives.
constexpr const char* kModuleFrame = "CALC";
constexpr const char* kModuleFace = "CALCDESK";
constexpr const char* kModuleDisplay = "CALCDSPL";
constexpr const char* kModuleCompute = "CALCCOMP";
constexpr const char* kModuleMemory = "CALCCOM2";
constexpr const char* kModuleProgram = "CALCPRG";
constexpr const char* kModuleFiles = "CALCCOVR";

// The caption of the calculator's own message boxes.
constexpr const char* kBoxCaption = "QUORVEL KT CALC";

// The angle unit factors of DEG, RAD and GRD, as the calculator has always
// had them (not pi at full precision).
constexpr Real kAngleUnitDeg = qkt::DecimalConstant(174532925199, -13);
constexpr Real kAngleUnitRad = 1;
constexpr Real kAngleUnitGrd = qkt::DecimalConstant(15707963268, -12);

// Brings every module of the calculator back to its state at program start,
// so that one process can run the whole calculator many times (frame/entry.cpp:
// the modules below the frame do not call it).
void CALC_ResetAll();
void CALC_ResetGlobals();
