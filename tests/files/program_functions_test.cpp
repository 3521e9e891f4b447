// A program with E, HYP, SCI, the conversions and the polar coordinates:
// keyed in, saved, listed and assembled back, loaded in a fresh run and run.
#include <sstream>

#include "app/app_harness.h"
#include "files/files_fixture.h"
#include "tools/qkt/lib/qkt_tool.h"

namespace files_test {
namespace {

using qkt::KeysState;
using qkt::test::BoxTexts;
using qkt::test::RunScript;

// 1.3 →HR, sinh, STO 1; 2E2 →DEG, STO 2; 4 INPUT 3 →P; SCI 2; R/S.
const std::string kProgram =
    "c blue rs 1 . 3 blue 6 blue rcl sin sto 1 2 blue chs 2 blue * sto 2 4 input 3 blue sto yellow ( 2 rs blue rs ";

TEST(ProgramFunctions, SavedListedLoadedAndRun)
{
    TempDir dir;
    KeysState s = RunScript("file:functions " + kProgram + "yellow bksp");
    EXPECT_EQ(s.boxes.size(), 0u) << BoxTexts(s);
    EXPECT_EQ(s.sci, 0) << "keyed in, not run";

    std::ostringstream listing, errors;
    EXPECT_EQ(qkt::ListProgram("functions.qkt", listing, errors), 0) << errors.str();
    EXPECT_EQ(listing.str(),
              "000     \n001  Nbr  1\n002   . \n003  Nbr  3\n004  \u2192HR\n005  HYP\n006  SIN\n007  STO  1\n"
              "008  Nbr  2\n009   E \n010  Nbr  2\n011 \u2192DEG\n012  STO  2\n013  Nbr  4\n014 INPT\n015  Nbr  3\n"
              "016 PLAR\n017  SCI  2\n018  R/S\n");
    // The listing assembles back into the same file.
    std::string assembled, error;
    EXPECT_TRUE(qkt::AssembleProgram(listing.str(), "functions.txt", &assembled, &error)) << error;
    EXPECT_EQ(assembled, ReadFile("functions.qkt"));

    s = RunScript("c file:functions blue bksp rs");
    EXPECT_EQ(s.boxes.size(), 0u) << BoxTexts(s);
    EXPECT_NEAR((s.registers[1]).ToDouble(), 2.12927945509481749683, 1e-15);  // sinh 1.5
    EXPECT_NEAR((s.registers[2]).ToDouble(), 11459.1559026164641754, 1e-10);  // 200 rad
    EXPECT_EQ(s.number, 5);
    EXPECT_NEAR((s.input).ToDouble(), 53.1301023541559787, 1e-13);
    EXPECT_EQ(s.sci, 1);
    EXPECT_EQ(s.display, "+5.00E+00");
    EXPECT_FALSE(s.runaway);
}

TEST(ProgramFunctions, FixAndSciTakeOnlyADecimalDigit)
{
    TempDir dir;
    // A file may hold any digit after FIX or SCI; above 9 is a wrong argument
    // key: refused with a beep, the format as it was.
    const struct {
        const char* line;
        int fix, sci, beeps;
    } cases[] = {{"FIX F", 4, 0, 1}, {"SCI A", 4, 0, 1}, {"FIX 9", 9, 0, 0}, {"SCI 2", 2, 1, 0}};
    for (const auto& c : cases) {
        std::string file, error;
        ASSERT_TRUE(qkt::AssembleProgram(std::string("000\n") + c.line + "\nR/S\n", "t.txt", &file, &error)) << error;
        WriteFile(dir / "t.qkt", file);
        const KeysState s = RunScript("c file:t blue bksp rs");
        EXPECT_EQ(s.boxes.size(), 0u) << BoxTexts(s);
        EXPECT_EQ(s.fix, c.fix) << c.line;
        EXPECT_EQ(s.sci, c.sci) << c.line;
        EXPECT_EQ(s.beeps, c.beeps) << c.line;
    }
}

}  // namespace
}  // namespace files_test
