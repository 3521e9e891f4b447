// The help of the calculator: a short guide in topics, shown by the help window.
#include "frame/help.h"

namespace {

const char* const kIndex[] = {
    "QKT Calc - Help",
    "",
    "A programmable scientific pocket calculator. Every number is",
    "an 80-bit extended real.",
    "",
    "The planes",
    "  Each key has up to three functions: black on the key, blue",
    "  above it on the left, yellow above it on the right. The blue",
    "  or yellow select key chooses the plane for the one key that",
    "  follows; pressing it again cancels it.",
    "",
    "Power and cover",
    "  The calculator starts switched off with its cover closed.",
    "  The system menu's Open shows the keys. C switches on; a",
    "  select key and then C switches off. Without a key for about",
    "  four minutes it switches itself off; the battery lasts about",
    "  ten hours of use. New Battery in the system menu puts in a",
    "  full one.",
    "",
    "Copy and paste",
    "  Ctrl+C copies the displayed number, Ctrl+Shift+C all its",
    "  digits; Ctrl+V pastes a number as its keys would type it.",
    "  Copy and Paste are in the system menu too.",
    "",
    "The display",
    "  The number is shown with FIX decimals (blue ( then a digit;",
    "  yellow ) for ALL, as many as needed), in exponent form beyond",
    "  1E12. Below it the status line shows the select keys, INPUT,",
    "  a pending operation, low power, RAD or GRD, the base and the",
    "  program state. Errors show as texts: C brings the number back.",
    "",
    "Arithmetic",
    "  Algebraic with precedence: + - then * / MOD AND OR XOR, then",
    "  y^x; up to 11 open parentheses and 20 pending operations.",
    "  = shows the result; LAST (blue =) brings it back.",
    "",
    "Bases",
    "  HEX, DEC (blue 4, 5), OCT, BIN (yellow 4, 5). In HEX the first",
    "  row types A to F. Negative numbers show in 64-bit two's",
    "  complement; the point key pages through long numbers.",
    "",
    "Registers and statistics",
    "  STO and a digit stores, STO + - * / and a digit works on the",
    "  register, RCL and a digit recalls. INPUT loads the INPUT",
    "  register; x INPUT y and Sigma+ adds a data point. Registers 4 to",
    "  9 hold n, Sum x, Sum y, Sum x2, Sum y2, Sum xy.",
    "",
    "Programming",
    "  Blue R/S switches program mode: every key is stored as a line.",
    "  Blue 7 and blue 8 step, the back arrow deletes a line. LBL",
    "  (yellow XEQ) and a digit marks a label, GTO (blue XEQ) jumps,",
    "  XEQ calls, RTN (yellow R/S) returns; x<=y? and x=0? test.",
    "  R/S runs and stops. Blue and yellow back arrow load and save",
    "  program files (.qkt).",
    "",
    "See also: Keyboard, Using Help.",
};

// Tab characters separate the columns of a table.
const char* const kKeyboard[] = {
    "Keyboard",
    "",
    "Typed characters press the keys of the face:",
    "",
    "  0 - 9\tthe digits",
    "  . or ,\tthe point",
    "  + - * /\tadd, subtract, multiply, divide",
    "  ( )\tparentheses",
    "  = or Return\tequals",
    "  Escape\tC, the clear key",
    "  Backspace\tthe back arrow",
    "  blank\tINPUT",
    "  Tab\tSWAP",
    "  %\tMOD\t&\tAND",
    "  |\tOR\t^\tXOR",
    "  ~\tNOT",
    "  <\tLSH\t>\tRSH",
    "  A - F, a - f\tthe first row of keys; hex digits in HEX",
    "  s o t\tSIN COS TAN",
    "  S O T\tASIN ACOS ATAN",
    "",
    "Keys:",
    "",
    "  Ctrl (left)\tthe blue select key",
    "  Ctrl (right)\tthe yellow select key",
    "  Ctrl+C\tcopy the displayed number",
    "  Ctrl+Shift+C\tcopy all its digits",
    "  Ctrl+V\tpaste a number",
    "  Ctrl+Insert\tcopy, as Ctrl+C",
    "  Shift+Insert\tpaste, as Ctrl+V",
    "  F1\tthis help",
    "  F2 F3 F4\tDEG RAD GRD",
    "  F5 F6\tHEX DEC",
    "  F7 F8\tOCT BIN",
    "  F9\tchange sign",
    "",
    "The keyboard works with the cover closed as well.",
};

// The key lines have one tab and so two columns. HelpProc carries out what they promise, except
// F1, which the main window's keyboard code handles; a change to the keys there needs the same
// change here.
const char* const kUsingHelp[] = {
    "Using Help",
    "",
    "The help window shows one topic at a time.",
    "",
    "  Up, Down\tscroll one line",
    "  Page Up, Down\tscroll one page",
    "  Home, End\tgo to the start or the end",
    "  I, K, U\tthe topics Index, Keyboard, Using Help",
    "  Escape\tclose the help",
    "  F1\topen the help from the calculator",
    "",
    "A click in the upper or lower half of the text scrolls a page.",
    "The help closes with the calculator.",
};

// Takes the array by reference so that its length is deduced as N; as a plain pointer the length
// would be lost. No count is kept by hand: a line added to a table changes the count by itself.
// kUsingHelp has 13 entries and gives N = 13.
template <std::size_t N>
constexpr HelpTopic Topic(const char* const (&lines)[N])
{
    // The count is signed, so the window can subtract its visible lines from it and get a negative
    // number for a short topic, which it then raises to 0.
    return HelpTopic{lines, static_cast<int>(N)};
}

}  // namespace

// Gives an answer for whatever id comes in, so callers need no check: lines is not null and count
// is at least 1.
HelpTopic CALC_HelpTopic(HelpTopicId id)
{
    switch (id) {
    case HelpTopicId::Keyboard: return Topic(kKeyboard);
    case HelpTopicId::UsingHelp: return Topic(kUsingHelp);
    case HelpTopicId::Index:
    // Commands and Procedures have no case of their own and get the index text. The window still
    // remembers the id it was asked for.
    default: return Topic(kIndex);
    }
}
