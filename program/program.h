// The program window: program memory, program-mode keys, run loop.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "protocol/commands.h"
#include "protocol/messages.h"

void CALC_INITPROGRAMM(HWND hWndParent);
LRESULT CALC_WndProcProgramm(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

struct ProgramView {
    bool editMode;
    unsigned curLine, maxLine;
    bool running;  // a program runs
    bool saved;    // no unsaved change
};
ProgramView CALC_InspectProgram();

void CALC_ResetProgramModule();

// ---- Keys ------------------------------------------------------------------------

// Settles a line that waits for its argument before a command key is handled:
// 0 when the key has been dealt with.
BOOL CALC_RESETBOOL(UINT message, WORD code);
// A digit key; in calculation mode the label after GOTO or XEQ.
BOOL CALC_PRGPROCESSNUMBER(HWND hWndDisplay, WORD digit);
// Command keys of the three planes: 1 when recorded as an ordinary line.
BOOL CALC_PRGPROCESSBLACKCMD(HWND hWndDisplay, WORD code, LPARAM lParam);
BOOL CALC_PRGPROCESSBLUECMD(HWND hWndDisplay, WORD code, LPARAM lParam);
BOOL CALC_PRGPROCESSYELLOWCMD(HWND hWndDisplay, WORD code, LPARAM lParam);

// What a key makes in program mode: no line, a line of the key alone, a digit
// line, a line completed by one digit (RCL, FIX, SCI, GOTO, XEQ, LABL), or the
// store, completed by a digit or by an operator and a digit.
enum class PrgLineShape { None, OneKey, Digit, Argument, Store };
PrgLineShape CALC_PrgLineShape(UINT message, WORD code);

// ---- Program memory ----------------------------------------------------------

// One program line: the key that made it and the argument keys that completed
// it, as the messages and codes that replay them. The same 30 bytes are the
// record of a program file, so the layout is fixed: little-endian, no padding.
#pragma pack(push, 1)
struct tagPRGLINE {
    double dVersion;   // d_VersionPrg when the line was written
    char szLabel[10];  // label of the first key, "Nbr" for a digit, "" for the top line
    WORD wMsg1;        // kMsgDigit..204 of the first key; 0: an empty line
    WORD wCode1;       // its code, or the digit 0..15
    WORD wMsg2;        // second key (register, FIX digit, label, or STO operator)
    WORD wCode2;
    WORD wMsg3;        // third key: the register of STO with an operator
    WORD wCode3;
};
#pragma pack(pop)

static_assert(std::endian::native == std::endian::little, "program lines are stored little-endian");
static_assert(sizeof(double) == 8);
static_assert(sizeof(tagPRGLINE) == 30);
static_assert(offsetof(tagPRGLINE, dVersion) == 0);
static_assert(offsetof(tagPRGLINE, szLabel) == 8);
static_assert(offsetof(tagPRGLINE, wMsg1) == 18);
static_assert(offsetof(tagPRGLINE, wCode1) == 20);
static_assert(offsetof(tagPRGLINE, wMsg2) == 22);
static_assert(offsetof(tagPRGLINE, wCode2) == 24);
static_assert(offsetof(tagPRGLINE, wMsg3) == 26);
static_assert(offsetof(tagPRGLINE, wCode3) == 28);

constexpr std::size_t kPrgLineSize = sizeof(tagPRGLINE);
// The label of a digit line.
constexpr char kPrgDigitLabel[] = "Nbr";
// An insertion is refused while the last line is above this index.
constexpr WORD kPrgMaxLineIndex = 500;

// The block of lines 0 to w_IdxMaxPrgLine, (w_IdxMaxPrgLine + 1) * 30 bytes,
// movable and zero-initialised; locked only while lines are read or written.
// Whoever replaces it (loading a file) keeps w_IdxMaxPrgLine in step with its
// size and w_IdxCurPrgLine at most w_IdxMaxPrgLine.
extern HGLOBAL h_InfoPrgm;
extern WORD w_IdxMaxPrgLine;  // index of the last line; 0: the top line alone
extern WORD w_IdxCurPrgLine;  // the line shown in program mode, the next to execute
extern WORD w_CptSubPrg;      // subroutine depth of a running program, 0..10
extern double d_VersionPrg;   // 1.0, written into every line

// Writes line as the top line: version, empty label, the program-mode key.
void CALC_SetTopLine(tagPRGLINE* line);

// Inserts a line after the current line and makes it current (the first key
// only; callers complete it). 0 when the program is full or the block cannot
// grow.
BOOL CALC_INSERTLINE(const char* label, WORD msg, WORD code);
// Deletes the current line (the argument is not used) and makes the line
// before it current; the top line stays.
void CALC_DELETELINE(WORD line);
// Moves the lines from the current one to the one before the last up by one
// place; lines: the locked block, the indices already those of the longer
// program. Used by CALC_INSERTLINE.
void CALC_SHIFTLINESUP(tagPRGLINE* lines);
// Moves the lines after the current one down by one place; the indices are
// already those of the shorter program, the block still the longer one. Used
// by CALC_DELETELINE.
void CALC_SHIFTLINESDOWN(tagPRGLINE* lines);

// Copies line index into *out; an all-zero line when there is no such line.
BOOL CALC_ReadPrgLine(WORD index, tagPRGLINE* out);
// Overwrites line index; FALSE when there is no such line.
BOOL CALC_WritePrgLine(WORD index, const tagPRGLINE* line);

// ---- Listing -------------------------------------------------------------------

// Room for the text of any line, also of a line read from a file.
constexpr std::size_t kPrgTextSize = 32;
// Formats the current line as the display shows it into text (size bytes,
// always NUL-terminated, cut to fit).
void CALC_PRGFORMATLINE(char* text, std::size_t size);
// The same for any line record with its line number.
void CALC_FormatPrgLine(const tagPRGLINE& line, unsigned number, char* text, std::size_t size);
// The character a store operator code is listed with, and back (0 for none).
char CALC_PrgOperatorChar(WORD code);
WORD CALC_PrgStoreOperator(char text);

// ---- Running -------------------------------------------------------------------

// Runs from the current line until a stop (stop = 0), or executes exactly one
// line (stop != 0). 1 when it ended at an R/S line, an END, a top-level RTN or an
// empty line; 0 when b_RunMode was found cleared or a label or depth error
// ended it.
BOOL CALC_RUNSTOPPRG(BOOL stop);
// Called once per line while a program runs (nullptr: nothing), for what the
// frame does while no message loop of its own turns: it must be cheap.
void CALC_SetRunStepHook(void (*hook)());

// ---- Program files -------------------------------------------------------------

// "Save the previous Programm ?" when the program has unsaved changes; Yes
// saves it through the main window's save command (the file name dialog,
// then the file). Returns the answer, IDNO when nothing was asked; after
// IDYES, b_Saved tells whether it was saved.
int CALC_AskToSaveProgram(HWND owner);

// Writes the program memory to fileName, record after record: 1 on success.
// The previous file stays whole until the new one is complete. The top line
// alone is not saved (0, no file, no message).
BOOL CALC_SAVEPRGM(HWND hWndOwner, const char* fileName);
// The program memory as a program file holds it.
std::string CALC_PrgFileContents();
// Whether a save of this run failed (said in its box and on stderr).
bool CALC_ProgramSaveFailed();
// Replaces the program memory by the lines of fileName: 1 on success, 0 with
// the program memory unchanged.
BOOL CALC_LOADPRGM(HWND hWndOwner, const char* fileName);

// A record of a program file, field by field, little-endian.
void CALC_EncodePrgLine(const tagPRGLINE& line, unsigned char record[kPrgLineSize]);
void CALC_DecodePrgLine(const unsigned char record[kPrgLineSize], tagPRGLINE* line);

// A program file read as a load takes it, without the program memory: k
// records give lines 0 to k - 1, none gives one empty line; of a file with
// more records than the program memory holds (502) the first 502 (Cut).
enum class PrgFileStatus { Ok, Cut, CannotOpen, WrongVersion, WrongFile };
PrgFileStatus CALC_ReadPrgFile(const char* fileName, std::vector<tagPRGLINE>* lines);
// The text of the load's message box for a status (empty for Ok).
std::string CALC_PrgFileMessage(PrgFileStatus status, const char* fileName);

// ---- File name dialog ------------------------------------------------------------

// Asks for a program file name with the dialog "FILEBOX"; word is the
// caption's word ("Load ", "Save "). The atom of the chosen name, or 0 when
// the dialog was cancelled; the caller deletes the atom.
ATOM FILE_NAME(HINSTANCE hInst, HWND hWndParent, const char* word);
