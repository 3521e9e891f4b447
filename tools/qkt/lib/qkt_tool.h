// The `qkt` command-line tool: scripting the whole calculator on the headless
// back-end. tool_main is main() of the program, kept in a library for tests.
#pragma once

#include "number/real.h"
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "program/program.h"

namespace qkt {

// One parsed token of a `qkt keys` script.
struct Token {
    enum Kind { Command, Input, System, Close, Wait, Answer, File, Clipboard };
    Kind kind = Command;
    std::string text;               // as written, for messages
    unsigned long id = 0;           // Command: WM_COMMAND wParam to the face; System: WM_SYSCOMMAND wParam
    std::vector<InputEvent> input;  // Input: events through the back-end's input path
    std::string typed;              // Input: characters typed after those events (see TypedEvent)
    std::uint64_t ms = 0;           // Wait
    int answer = 0;                 // Answer: IDYES, IDNO, IDCANCEL, IDOK
    std::string file;               // File: the name typed into the next file name dialog
    std::string clip;               // Clipboard: the text put on the clipboard
};

struct KeysOptions {
    std::string ini;
    // Keeps the session as the desktop program does: the settings written
    // about a second after a change, an unsaved program kept in this file.
    std::string recovery;
    // Where the file name dialog starts; the working directory when empty.
    std::string directory;
    std::string png;
    // Whether the state gets a copy of the composited screen (--png sets it):
    // composing costs as much as the rest of a short run.
    bool screen = false;
    std::uint64_t maxLines = 1000000;
    // At most this many program lines in the whole script, 0 for no limit
    // (the fuzzer keeps long waits during a run from taking minutes).
    std::uint64_t maxTotalLines = 0;
    std::vector<Token> tokens;
    // false: nobody ever looks at the screen (the fuzzer): it is composed
    // only where the calculator reads it.
    bool composeScreen = true;
    // Runs after the calculator's state is reset and before it starts, as a
    // settings file would fill the settings record (tests use it).
    std::function<void()> beforeStart;
    // The user's number signs, which a first start takes (none: the defaults).
    NumberSigns numberSigns;
    // Runs after the work of every token (the fuzzer checks its invariants here).
    std::function<void()> afterToken;
    // Runs when the script is done and the calculator is idle, before the state is taken.
    std::function<void()> atEnd;
};

// Event i of typing the characters typed: the key-down, character and
// key-up of each in turn; false past the last.
bool TypedEvent(const std::string& typed, std::size_t i, InputEvent& ev);
// The latest virtual time a script reaches: waits add up to it at most.
constexpr std::uint64_t kLatestMs = std::uint64_t{1} << 53;

// Parses one token; on failure returns nullopt and sets error to a message
// that names the token.
std::optional<Token> ParseToken(const std::string& text, std::string& error);
// Parses the arguments after "keys"; on failure returns nullopt and sets error.
std::optional<KeysOptions> ParseKeysArguments(const std::vector<std::string>& args, std::string& error);

// The state of the calculator when the script is done.
struct KeysState {
    struct Box {
        std::string caption, text;
        int answer;
    };
    std::string display;  // the display text as the program holds it
    Real number = 0, last = 0, input = 0;
    Real registers[10] = {};
    int on = 0, open = 0, fix = 0, sci = 0, angle = 0;
    Real base = 10;
    std::vector<std::string> annunciators;
    int programMode = 0, running = 0, line = 0, lastLine = 0, saved = 1;
    std::string title;
    bool alive = false;
    std::vector<std::string> windows;
    std::vector<Box> boxes;
    std::string clipboard;
    int beeps = 0;
    std::uint64_t timeMs = 0;
    bool runaway = false;
    // The composited screen when the script was done (0x00RRGGBB), when
    // the options asked for it.
    int screenWidth = 0, screenHeight = 0;
    std::vector<std::uint32_t> screen;
};

// The state of the calculator modules and windows at time now, with a copy of
// the screen when screen is set; boxes and beeps are the back-end's to fill in.
KeysState CaptureState(std::uint64_t now, bool screen);
// Runs the calculator on the tokens and returns its final state.
KeysState RunKeys(const KeysOptions& options);
// The state as one JSON object and a newline.
void WriteJson(const KeysState& state, std::ostream& out);
// Numbers as the JSON gives them: all their digits, "%.21Lg".
std::string FormatNumber(Real v);
// A number's 80 bits in the x87 extended format, as 20 hex digits: sign and
// exponent, then the significand with its explicit integer bit.
std::string ExtendedBits(Real v);

// Writes width x height pixels (0x00RRGGBB) as an RGB PNG file.
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height, std::string& error);

// `qkt list FILE`: the listing of a program file on out, one line per
// program line, UTF-8; a file the calculator would not load gets the load's
// message on err and 2.
int ListProgram(const std::string& file, std::ostream& out, std::ostream& err);
// The display font's glyph bytes of a listing text as the symbols the face
// prints (UTF-8), or in their plain ASCII spellings.
enum class Spelling { Unicode, Ascii };
std::string ListingText(const std::string& text, Spelling spelling = Spelling::Unicode);
// The listing of program lines, one text line each.
std::string ListingOf(const std::vector<tagPRGLINE>& lines, Spelling spelling = Spelling::Unicode);

// A command a program line can begin with: the message and code of its
// first key, what completes the line, and the label the line is listed with.
// keyId and plane: the first key of the face that makes it.
struct PrgCommand {
    UINT message;
    WORD code;  // for the digit line, the digit comes from the text
    PrgLineShape shape;
    std::string label;  // the line's label as the program stores it
    int keyId, plane;
};
// Every command that program mode records, in the order of the face's key
// table, the digit line once. Built from the key table, the program
// window's shapes and the string table.
const std::vector<PrgCommand>& PrgCommands();

// `qkt asm`: the program file of a program text as the calculator would
// save it, the top line first. On an error, false and a message
// "NAME:LINE:COLUMN: what was expected".
bool AssembleProgram(const std::string& text, const std::string& name, std::string* file, std::string* error);

// The commands `qkt list` and `qkt asm` with their arguments (after the
// command's name): the exit status.
int ListMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int AsmMain(const std::vector<std::string>& args, std::istream& in, std::ostream& err);

int tool_main(int argc, char** argv);

}  // namespace qkt
