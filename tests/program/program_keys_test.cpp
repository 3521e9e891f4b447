// Keying a program end to end: the keys in program mode become lines, shown
// on the display; the program keys of calculation mode; leaving program mode,
// clearing the program, the keys that cannot be programmed.
#include <sstream>

#include "app/app_harness.h"

namespace qkt::test {
namespace {

// The keys typed in program mode, switched on from a cleared calculator.
KeysState InProgramMode(const std::string& keys) { return RunScript("c blue rs " + keys); }

struct Case {
    const char* keys;
    const char* display;
    int line, lastLine;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing row would be printed as raw bytes instead of its keys.
void PrintTo(const Case& c, std::ostream* os) { *os << c.keys; }

class ProgramModeKeys : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramModeKeys, MakeLines)
{
    const Case& c = GetParam();
    const KeysState s = InProgramMode(c.keys);
    EXPECT_EQ(s.display, c.display) << c.keys;
    EXPECT_EQ(s.line, c.line) << c.keys;
    EXPECT_EQ(s.lastLine, c.lastLine) << c.keys;
    // Holds for the rows with "rs" and "c" too: in program mode these are recorded as lines and
    // neither run nor clear anything.
    EXPECT_EQ(s.programMode, 1) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ProgramModeKeys,
    ::testing::Values(
        Case{"", "000     ", 0, 0},
        Case{"sin", "001  SIN", 1, 1},
        Case{"7", "001  Nbr  7", 1, 1},
        Case{"1 2 3", "003  Nbr  3", 3, 3},                 // one digit a line
        Case{"1 . 5", "003  Nbr  5", 3, 3},                 // the point is a line of its own
        Case{"sto 3", "001  STO  3", 1, 1},
        Case{"sto +", "001  STO  5", 1, 1},                 // waits for the register
        Case{"sto + 3", "001  STO+ 3", 1, 1},
        Case{"sto * 9", "001  STO* 9", 1, 1},
        Case{"sto sto 3", "001  STO  3", 1, 1},             // the second STO changes nothing
        Case{"sto sin", "001  SIN", 1, 1},                  // the STO line gives way
        Case{"rcl 4", "001  RCL  4", 1, 1},
        Case{"blue ( 4", "001  FIX  4", 1, 1},
        Case{"yellow xeq sqrt", "001 LABL  A", 1, 1},       // the letter keys give A to F
        Case{"yellow xeq sum", "001 LABL  F", 1, 1},
        Case{"blue xeq exp", "001 GOTO  B", 1, 1},
        Case{"xeq ln", "001  XEQ  C", 1, 1},
        Case{"sto sqrt", "001   \x94 ", 1, 1},                // no letter after STO: the STO line goes
        Case{"yellow 8", "001 x=0?", 1, 1},
        Case{"yellow 7", "001 x\xAAy?", 1, 1},
        Case{"rs", "001  R/S", 1, 1},
        Case{"yellow rs", "001  RTN", 1, 1},
        Case{"blue )", "001  END", 1, 1},
        Case{"c", "001   C ", 1, 1},                        // the clear key without a shift is a line
        Case{"yellow =", "001   n!", 1, 1},
        Case{"blue 4", "001 HEXB", 1, 1},
        Case{"sin bksp", "000     ", 0, 0},
        Case{"bksp", "000     ", 0, 0},                     // the top line stays
        Case{"1 2 3 blue 8", "002  Nbr  2", 2, 3},          // step back
        Case{"blue 8", "000     ", 0, 0},
        Case{"1 2 blue 7", "000     ", 0, 2},               // step forward wraps to the top line
        Case{"1 2 blue 7 blue 8", "002  Nbr  2", 2, 2},     // and back from it to the last line
        Case{"1 2 3 blue 8 blue 8 sin", "002  SIN", 2, 4},  // inserted after the current line
        Case{"1 2 3 blue 8 bksp", "001  Nbr  1", 1, 2},
        // Backspace while a key waits for its argument takes that line only.
        Case{"sin cos rcl bksp", "002  COS", 2, 2},
        Case{"sin cos sto bksp", "002  COS", 2, 2},
        Case{"sin cos sto + bksp", "002  COS", 2, 2},
        Case{"sin cos blue ( bksp", "002  COS", 2, 2},
        Case{"sin cos blue xeq bksp", "002  COS", 2, 2},
        Case{"sin cos xeq bksp", "002  COS", 2, 2},
        Case{"sin cos yellow xeq bksp", "002  COS", 2, 2}));

TEST(ProgramMode, BlueRunStopSwitchesItOnAndOff)
{
    KeysState s = RunScript("c 4 2 blue rs");
    EXPECT_EQ(s.programMode, 1);
    EXPECT_EQ(s.display, "000     ");
    EXPECT_EQ(s.annunciators, std::vector<std::string>{"program"});
    // Each script begins on a fresh calculator, so the whole key sequence is typed again instead
    // of going on from the state before.
    s = RunScript("c 4 2 blue rs sin blue rs");
    EXPECT_EQ(s.programMode, 0);
    EXPECT_EQ(s.display, "+42_") << "the entry comes back as it was";
    EXPECT_EQ(s.lastLine, 1);
    // Recording one line is enough to make the program unsaved, which is what the clear key
    // sequence later asks about.
    EXPECT_EQ(s.saved, 0);
    s = RunScript("c 4 2 blue rs sin blue rs 3");
    // The 3 is appended to the open entry 42, giving 423. A closed entry would have started again
    // at 3.
    EXPECT_EQ(s.number, 423) << "and goes on";
}

TEST(ProgramMode, LeavingProgramModeDropsAnUnfinishedLine)
{
    const KeysState s = RunScript("c blue rs sin sto blue rs");
    EXPECT_EQ(s.programMode, 0);
    // STO makes its line as soon as it is pressed, before the register is known, so a count of 2
    // here would mean that the half-made line was left behind.
    EXPECT_EQ(s.lastLine, 1);
    // The lines are shown in program mode only, so a third "blue rs" goes back in to look at what
    // is left.
    EXPECT_EQ(RunScript("c blue rs sin sto blue rs blue rs").display, "001  SIN");
}

TEST(ProgramMode, AShiftThenTheClearKeySwitchesTheCalculatorOff)
{
    for (const char* shift : {"blue", "yellow"}) {
        const KeysState s = RunScript(std::string("c blue rs sin ") + shift + " c");
        EXPECT_EQ(s.programMode, 0) << shift;
        EXPECT_EQ(s.on, 0) << shift;
        EXPECT_EQ(s.display, "") << shift;
        EXPECT_EQ(s.lastLine, 1) << "the program stays: " << shift;
    }
    // Switched on again, the calculator is in calculation mode.
    const KeysState s = RunScript("c blue rs sin blue c c 5");
    EXPECT_EQ(s.on, 2);
    // The first c after blue switches off, the second switches on. Had program mode survived, the
    // 5 would have become a Nbr line instead of an entry.
    EXPECT_EQ(s.display, "+5_");
}

TEST(ProgramMode, KeysThatCannotBeProgrammedAreRefused)
{
    // Keys without a function on their plane (yellow +/-, yellow 3) and the file keys.
    for (const char* keys : {"yellow chs", "yellow 3", "blue bksp", "yellow bksp"}) {
        // The leading SIN makes both kinds of mistake visible: a key recorded by error would give
        // two lines, and a backspace carried out would give none.
        const KeysState s = InProgramMode(std::string("sin ") + keys);
        // An ASSERT, because boxes[0] is read next and must exist.
        ASSERT_EQ(s.boxes.size(), 1u) << keys;
        EXPECT_EQ(s.boxes[0].caption, "Quorvel Calc");
        EXPECT_EQ(s.boxes[0].text, "Function not implemented");
        EXPECT_EQ(s.lastLine, 1) << "nothing recorded: " << keys;
        EXPECT_EQ(s.annunciators, std::vector<std::string>{"program"}) << "the shift is undone: " << keys;
    }
}

TEST(ProgramMode, AFullProgramRefusesTheKey)
{
    std::string keys;
    for (int i = 0; i < 501; ++i) keys += " sin";
    KeysState s = InProgramMode(keys);
    EXPECT_EQ(s.lastLine, 501);
    EXPECT_EQ(s.display, "501  SIN");
    s = InProgramMode(keys + " 7");
    EXPECT_EQ(s.lastLine, 501);
    EXPECT_EQ(s.display, " Error - Full");
    s = InProgramMode(keys + " blue 8 sto 7");
    EXPECT_EQ(s.display, " Error - Full") << "no STO line, and no wait for a register";
    EXPECT_EQ(s.line, 500);
    EXPECT_EQ(InProgramMode(keys + " blue 8 xeq 7").display, " Error - Full");
    EXPECT_EQ(InProgramMode(keys + " blue 8 xeq 7 blue 8 blue 7").display, "500  SIN")
        << "a refused XEQ does not wait to complete the line before it";
}

TEST(ClearProgram, AsksToSaveAnUnsavedProgramAndClearsAfterYesOrNo)
{
    // Yes opens the file name dialog; Escape cancels it, the save fails.
    for (const char* answer : {"", "answer:yes", "answer:no"}) {
        const std::string cancel = std::string(answer) == "answer:no" ? "" : " vk:escape";
        // The answer is given ahead of the keys that open the box, so that it is ready when the
        // question comes.
        const KeysState s = InProgramMode(std::string("sin 1 ") + answer + " yellow input" + cancel);
        ASSERT_EQ(s.boxes.size(), 1u) << answer;
        EXPECT_EQ(s.boxes[0].caption, "QUORVEL KT CALC");
        EXPECT_EQ(s.boxes[0].text, "Save the previous Programm ?");
        EXPECT_EQ(s.lastLine, 0) << answer;
        EXPECT_EQ(s.line, 0) << answer;
        // Even after a cancelled save the program counts as saved, since the cleared one has
        // nothing left to lose.
        EXPECT_EQ(s.saved, 1) << answer;
        EXPECT_EQ(s.display, "000     ") << answer;
        EXPECT_EQ(s.title, "QKT Calc [    None]") << answer;
    }
}

TEST(ClearProgram, CancelKeepsTheProgram)
{
    const KeysState s = InProgramMode("sin 1 answer:cancel yellow input");
    ASSERT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.lastLine, 2);
    EXPECT_EQ(s.line, 2);
    EXPECT_EQ(s.saved, 0);
    EXPECT_EQ(s.display, "002  Nbr  1");
    // Clearing writes the title with spaces before None, so the form without them also shows that
    // no clearing took place.
    EXPECT_EQ(s.title, "QKT Calc [None]");
}

TEST(ClearProgram, ASavedProgramIsClearedWithoutAQuestion)
{
    KeysState s = RunScript("c yellow input");
    EXPECT_TRUE(s.boxes.empty());
    EXPECT_EQ(s.display, "+0.0000") << "in calculation mode nothing is shown";
    EXPECT_EQ(s.title, "QKT Calc [    None]");
    // The program is keyed in program mode but cleared from calculation mode: the question comes
    // there as well, and the mode stays off.
    s = RunScript("c blue rs sin blue rs yellow input vk:escape");
    EXPECT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.lastLine, 0);
    EXPECT_EQ(s.programMode, 0);
}

TEST(LabelWait, GotoInCalculationModeMovesToTheLabel)
{
    const std::string program = "c blue rs sin yellow xeq 3 cos yellow xeq 4 tan blue rs ";
    KeysState s = RunScript(program + "blue xeq 4");
    EXPECT_EQ(s.line, 4);
    EXPECT_EQ(s.programMode, 0);
    s = RunScript(program + "blue xeq 4 blue rs");
    EXPECT_EQ(s.display, "004 LABL  4");
    s = RunScript(program + "blue xeq 5");
    EXPECT_EQ(s.display, " Error - Lbl");
    EXPECT_EQ(s.line, 5) << "the current line does not change";
    s = RunScript(program + "blue xeq 5 2");
    EXPECT_EQ(s.display, "+2_") << "the keys are back with the display";
}

TEST(LabelWait, HexadecimalLabelsInAnyBase)
{
    // No base key is pressed, yet the letter on the 1/x key is taken as a label, in the program
    // and in the GOTO alike.
    const KeysState s = RunScript("c blue rs sin yellow xeq inv cos blue rs blue xeq inv");
    EXPECT_EQ(s.line, 2);
    EXPECT_EQ(s.number, 0) << "1/x was a label, not computed";
}

TEST(LabelWait, AnotherKeyEndsTheWaitAndIsComputed)
{
    // SIN is no label, so it works on the 30 entered before the wait: sin 30° = 0.5.
    KeysState s = RunScript("c 3 0 blue xeq sin");
    EXPECT_EQ(s.display, "+0.5000");
    s = RunScript("c xeq 2");
    EXPECT_EQ(s.display, " Error - Lbl") << "XEQ takes 2 as its label";
    // The + ends the wait and is still the operator, with the 2 keyed before XEQ as its operand: 2
    // + 3 = 5.
    s = RunScript("c 2 xeq + 3 =");
    EXPECT_EQ(s.display, "+5.0000");
}

TEST(LabelWait, ReturnAndEndInCalculationModeGoToTheTopLine)
{
    for (const char* key : {"yellow rs", "blue )"}) {
        const KeysState s = RunScript(std::string("c blue rs sin cos blue rs 5 ") + key);
        EXPECT_EQ(s.line, 0) << key;
        EXPECT_EQ(s.lastLine, 2) << key;
        EXPECT_EQ(s.display, "+5_") << key << ": the entry goes on";
        EXPECT_TRUE(s.boxes.empty()) << key << BoxTexts(s);
    }
}

TEST(ProgramState, AppearsInTheJson)
{
    const KeysState s = InProgramMode("sin cos blue 8");
    std::ostringstream json;
    WriteJson(s, json);
    // The text is searched for as a whole, which fixes the names, their order and the spacing of
    // the program object.
    EXPECT_NE(json.str().find("\"program\": {\"mode\": 1, \"running\": 0, \"line\": 1, \"last_line\": 2, \"saved\": 0}"),
              std::string::npos)
        << json.str();
}

}  // namespace
}  // namespace qkt::test
