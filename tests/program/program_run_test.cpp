// Running programs end to end: R/S and XEQ starts, single steps, loops stopped
// by R/S or the clear key, subroutines, the tests, and the errors that stop a
// run. Times are virtual: a line takes 1 ms.
#include "app/app_harness.h"

namespace qkt::test {
namespace {

// Keys the program in, leaves program mode and goes on with the keys after.
KeysState Program(const std::string& program, const std::string& after, const std::string& options = "")
{
    return RunScript(options + " c blue rs " + program + " blue rs " + after);
}

// LABL 1, 1, STO+ 0, GOTO 1: register 0 counts the passes.
const std::string kCountingLoop = "yellow xeq 1 1 sto + 0 blue xeq 1";

// LABL 1, R0 + 1 into R0, then RTN once R0 = depth, else XEQ 1 again and RTN.
std::string Recursion(const char* depth)
{
    return std::string("yellow xeq 1 1 sto + 0 rcl 0 - ") + depth + " = yellow 8 yellow rs xeq 1 yellow rs";
}

TEST(Run, RunStopRunsFromTheCurrentLineToAnRunStopLine)
{
    KeysState s = Program("2 + 3 = rs 7", "yellow rs rs wait:1");
    EXPECT_EQ(s.display, "+5.0000");
    EXPECT_EQ(s.line, 5) << "on the R/S line";
    EXPECT_EQ(s.running, 0);
    EXPECT_EQ(s.programMode, 0);
    EXPECT_EQ(s.annunciators, std::vector<std::string>{});
    s = Program("2 + 3 = rs 7", "yellow rs rs wait:100 rs wait:1");
    EXPECT_EQ(s.line, 5) << "R/S again stops at once";
    EXPECT_EQ(s.display, "+5.0000");
}

TEST(Run, WithoutMovingTheCurrentLineRunStopStartsAtTheLastLine)
{
    const KeysState s = Program("2 + 3 = rs", "rs wait:1");
    EXPECT_EQ(s.line, 5);
    EXPECT_EQ(s.number, 0) << "the R/S line at once";
}

TEST(Run, StepForwardExecutesOneLine)
{
    KeysState s = Program("2 + 3 = rs", "yellow rs blue 7 wait:1 blue 7 wait:1");
    EXPECT_EQ(s.line, 2);
    EXPECT_EQ(s.display, "+2_") << "the step's text, then the number";
    EXPECT_EQ(s.running, 0);
    const std::string step = " blue 7 wait:1";
    s = Program("2 + 3 = rs", "yellow rs" + step + step + step + step + step);
    EXPECT_EQ(s.display, "+5.0000");
    EXPECT_EQ(s.line, 5);
    s = Program("2 + 3 = rs", "yellow rs" + step + step + step + step + step + step);
    EXPECT_EQ(s.line, 5) << "a step on R/S executes it and stays";
}

TEST(Run, ReturnOutsideASubroutineStopsAtTheTopLine)
{
    const KeysState s = Program("1 yellow rs 2", "yellow rs rs wait:1");
    EXPECT_EQ(s.display, "+1_");
    EXPECT_EQ(s.line, 0);
    EXPECT_EQ(s.running, 0);
}

TEST(Run, ACountingLoopRunsUntilRunStop)
{
    const KeysState shortRun = Program(kCountingLoop, "yellow rs rs wait:100 rs wait:1");
    EXPECT_EQ(shortRun.running, 0);
    EXPECT_GT(shortRun.registers[0], 10) << "a pass is three lines";
    EXPECT_EQ(Program(kCountingLoop, "yellow rs rs wait:100 rs wait:500").registers[0], shortRun.registers[0])
        << "nothing runs after R/S";
    const KeysState longRun = Program(kCountingLoop, "yellow rs rs wait:1000 rs wait:1");
    EXPECT_GT(longRun.registers[0], shortRun.registers[0] * 5);
    EXPECT_EQ(longRun.programMode, 0);
}

TEST(Run, TheClearKeyStopsARun)
{
    const KeysState s = Program(kCountingLoop, "yellow rs rs wait:50 c wait:1");
    EXPECT_EQ(s.running, 0);
    EXPECT_GT(s.registers[0], 0);
    EXPECT_FALSE(s.runaway);
}

TEST(Run, TheEndOfAnOverflowTextKeepsARunLocked)
{
    // R/S works while an overflow text locks the keys; when the text's 1.5 s
    // are over, the run keeps its lock, and the clear key still stops it.
    const KeysState s = Program(kCountingLoop, "yellow rs c 1 0 0 0 exp rs wait:1600 5 wait:10 c wait:1");
    EXPECT_EQ(s.running, 0);
    EXPECT_GT(s.registers[0], 0);
    EXPECT_NE(s.display, "+5_");
    EXPECT_FALSE(s.runaway);
}

TEST(Run, OnlyTheClearAndRunStopKeysWorkDuringARun)
{
    const KeysState s = Program(kCountingLoop, "yellow rs rs wait:10 5 blue 4 sin wait:10 rs wait:1");
    EXPECT_EQ(s.number, 1) << "the 5 did not reach the display";
    EXPECT_EQ(s.base, 10);
    EXPECT_EQ(s.running, 0);
}

TEST(Run, XeqRunsTheSubroutineAndGivesTheKeysBack)
{
    KeysState s = Program("yellow xeq 1 4 2 yellow rs", "c xeq 1 wait:1");
    EXPECT_EQ(s.display, "+42_");
    EXPECT_EQ(s.line, 0) << "the RTN of the started subroutine";
    EXPECT_EQ(s.running, 0);
    s = Program("yellow xeq 1 4 2 yellow rs", "c xeq 1 wait:100 + 1 =");
    EXPECT_EQ(s.number, 43);
    s = Program(kCountingLoop, "c xeq 1 wait:50 rs wait:1");
    EXPECT_EQ(s.running, 0);
    EXPECT_GT(s.registers[0], 0);
}

TEST(Run, SubroutinesNestTenDeep)
{
    const KeysState s = Program(Recursion("1 1"), "c xeq 1 wait:1");
    EXPECT_EQ(s.registers[0], 11) << "the first pass and ten nested ones";
    EXPECT_EQ(s.display, "+0.0000");
    EXPECT_EQ(s.line, 0);
    EXPECT_EQ(s.running, 0);
}

TEST(Run, TheEleventhNestedXeqIsAnError)
{
    const KeysState s = Program(Recursion("1 2"), "c xeq 1 wait:1");
    EXPECT_EQ(s.display, " Error - Sub");
    EXPECT_EQ(s.registers[0], 11);
    EXPECT_EQ(s.line, 11) << "on the XEQ line";
    EXPECT_EQ(s.running, 0);
}

TEST(Run, TheSubroutineErrorResetsTheDepth)
{
    const std::string program = Recursion("1 2");
    KeysState s = Program(program, "c xeq 1 wait:100 c xeq 1 wait:100");
    EXPECT_EQ(s.registers[0], 12) << "the next XEQ runs, and its first pass returns";
    EXPECT_EQ(s.display, "+0.0000");
    // RTN keyed in calculation mode takes the depth back to 0 as well.
    s = Program(program, "c xeq 1 wait:100 c yellow rs xeq 1 wait:100");
    EXPECT_EQ(s.registers[0], 12);
    EXPECT_EQ(s.display, "+0.0000");
}

TEST(Run, SecondResultsLoadTheInputRegisterAsWhenKeyed)
{
    // The INPT key press of SWAP and x̄,ȳ goes unanswered while a program runs.
    for (const char* keys : {"5 blue input 3 sum", "1 sum 3 sum yellow exp 4 sum"}) {
        const KeysState keyed = RunScript(std::string("c ") + keys);
        const KeysState run = Program(std::string(keys) + " rs", "yellow rs rs wait:1");
        EXPECT_EQ(run.input, keyed.input) << keys;
        for (int r = 0; r < 10; ++r) EXPECT_EQ(run.registers[r], keyed.registers[r]) << keys << ": R" << r;
    }
}

TEST(Run, GotoWithoutItsLabelIsAnError)
{
    KeysState s = Program("blue xeq 5 7", "yellow rs rs wait:1");
    EXPECT_EQ(s.display, " Error - Lbl");
    EXPECT_EQ(s.line, 1);
    EXPECT_EQ(s.running, 0);
    s = Program("blue xeq 5 7", "yellow rs rs wait:100 2");
    EXPECT_EQ(s.display, "+2_") << "the keys are unlocked";
}

// The search for a label goes through the program's last line too. A run
// goes on from there at the top line, to the R/S line 1.
TEST(Run, ALabelOnTheLastLineIsFound)
{
    const struct {
        const char* program;
        const char* after;
        int line;
    } cases[] = {
        {"7 yellow xeq 1", "c blue xeq 1", 2},                                      // GOTO keyed
        {"rs 7 yellow xeq 1", "c xeq 1 wait:100", 1},                               // XEQ keyed
        {"rs yellow xeq 2 blue xeq 1 7 yellow xeq 1", "c blue xeq 2 rs wait:100", 1},  // a GOTO line
        {"rs yellow xeq 2 xeq 1 7 yellow xeq 1", "c blue xeq 2 rs wait:100", 1},       // an XEQ line
    };
    for (const auto& c : cases) {
        const KeysState s = Program(c.program, c.after);
        EXPECT_EQ(s.display, "+0.0000") << c.program << " / " << c.after << ": the 7 is skipped";
        EXPECT_EQ(s.line, c.line) << c.program << " / " << c.after;
        EXPECT_EQ(s.running, 0) << c.program << " / " << c.after;
    }
}

struct TestCase {
    const char* program;
    const char* before;  // keyed before the run
    const char* display;
};

void PrintTo(const TestCase& c, std::ostream* os) { *os << c.program << " with " << c.before; }

class ProgramTests : public ::testing::TestWithParam<TestCase> {};

TEST_P(ProgramTests, DecideWhetherTheNextLineRuns)
{
    const TestCase& c = GetParam();
    const KeysState s = Program(c.program, std::string("c ") + c.before + " yellow rs rs wait:1");
    EXPECT_EQ(s.display, c.display) << c.program << " with " << c.before;
}

INSTANTIATE_TEST_SUITE_P(
    Run, ProgramTests,
    ::testing::Values(TestCase{"yellow 8 7 rs", "0", "+7_"},              // x = 0: the next line runs
                      TestCase{"yellow 8 7 rs", "5", "+5.0000"},          // x != 0: skipped
                      TestCase{"yellow 7 7 rs", "2 input 3", "+7_"},      // x >= y: runs
                      TestCase{"yellow 7 7 rs", "2 input 2", "+7_"},
                      TestCase{"yellow 7 7 rs", "2 input 1", "+1.0000"},  // x < y: skipped
                      TestCase{"yellow 7 7 rs", "2 + 3", "+7_"}));        // y is the pending operand

struct EndCase {
    const char* program;
    const char* after;
    const char* display;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.program << " then " << c.after; }

class EndLine : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndLine, EndsTheRunAtTheTopLine)
{
    const EndCase& c = GetParam();
    const KeysState s = Program(c.program, c.after);
    EXPECT_EQ(s.display, c.display) << c.program << " then " << c.after;
    EXPECT_EQ(s.line, 0) << c.program;
    EXPECT_EQ(s.running, 0) << c.program;
    EXPECT_TRUE(s.boxes.empty()) << c.program << BoxTexts(s);
}

// LABL 1, 5, XEQ 2, 9, RTN; LABL 2, 7, then END or RTN: END inside the
// subroutine ends everything, RTN goes back for the 9.
constexpr const char* kEndInSubroutine = "yellow xeq 1 5 xeq 2 9 yellow rs yellow xeq 2 7 blue )";
constexpr const char* kReturnInSubroutine = "yellow xeq 1 5 xeq 2 9 yellow rs yellow xeq 2 7 yellow rs";
// Two levels deep: LABL 1, XEQ 2, 1, RTN; LABL 2, XEQ 3, 2, RTN; LABL 3, 3, END.
constexpr const char* kEndTwoDeep =
    "yellow xeq 1 xeq 2 1 yellow rs yellow xeq 2 xeq 3 2 yellow rs yellow xeq 3 3 blue ) 4";

INSTANTIATE_TEST_SUITE_P(
    Run, EndLine,
    ::testing::Values(EndCase{"2 + 3 = blue ) 7", "yellow rs rs wait:1", "+5.0000"},
                      EndCase{kEndInSubroutine, "c xeq 1 wait:1", "+57_"},
                      EndCase{kReturnInSubroutine, "c xeq 1 wait:1", "+579_"},
                      EndCase{kEndInSubroutine, "yellow rs rs wait:1", "+57_"},
                      EndCase{kEndTwoDeep, "c xeq 1 wait:1", "+3_"},
                      // Run again after an END: nothing of the old depth is left.
                      EndCase{kEndTwoDeep, "c xeq 1 wait:100 c xeq 1 wait:1", "+3_"},
                      // A single step onto the END line stops there too.
                      EndCase{"7 blue )", "yellow rs blue 7 wait:1 blue 7 wait:1 blue 7 wait:1", "+7.0000"}));

TEST(Run, EndKeyedInsideASubroutineDropsItsReturn)
{
    // Stepped into subroutine 2 (top, LABL 1, XEQ 2), then END keyed: the
    // run from the top returns from the new XEQ 2 only once, so 9 comes once.
    const std::string steps = " blue 7 wait:1 blue 7 wait:1 blue 7 wait:1 ";
    for (const char* key : {"blue )", "yellow rs"}) {
        const KeysState s = Program("yellow xeq 1 xeq 2 9 yellow rs yellow xeq 2 7 yellow rs",
                                    std::string("yellow rs") + steps + key + " c rs wait:1");
        EXPECT_EQ(s.display, "+79_") << key;
        EXPECT_EQ(s.line, 0) << key;
    }
}

TEST(Run, AnErrorOfAReplayedKeyStopsTheRun)
{
    KeysState s = Program("1 / 0 = 5 rs", "yellow rs rs wait:1");
    EXPECT_EQ(s.display, " Error - Func");
    EXPECT_EQ(s.line, 5) << "the line after the failing one";
    EXPECT_EQ(s.running, 0);
    s = Program("1 / 0 = 5 rs", "yellow rs rs wait:100 c 2");
    EXPECT_EQ(s.display, "+2_") << "the keys are unlocked";
}

TEST(Run, AStatisticsErrorStopsTheRunToo)
{
    // The weighted mean without data.
    const KeysState s = Program("yellow sqrt 5 rs", "yellow rs rs wait:1");
    EXPECT_EQ(s.display, " Error - Stat");
    EXPECT_EQ(s.line, 2);
    EXPECT_EQ(s.running, 0);
}

TEST(Runaway, AProgramStillRunningAtTheEndGetsTheLineBudgetThenStops)
{
    const KeysState s = Program(kCountingLoop, "yellow rs rs", "--max-lines 90");
    EXPECT_TRUE(s.runaway);
    EXPECT_EQ(s.running, 0);
    EXPECT_GT(s.registers[0], 0);
    EXPECT_LE(s.registers[0], 31) << "90 lines make at most 31 passes";
}

TEST(Runaway, AProgramThatEndsWithinTheBudgetIsNoRunaway)
{
    const KeysState s = Program(Recursion("1 1"), "c xeq 1", "--max-lines 1000");
    EXPECT_FALSE(s.runaway);
    EXPECT_EQ(s.registers[0], 11);
}

}  // namespace
}  // namespace qkt::test
