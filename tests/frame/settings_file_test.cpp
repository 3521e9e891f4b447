// The settings file: INI access, the text forms, and the whole round trip of a
// run that reads and writes it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "app/app_harness.h"
#include "frame/calc_globals.h"
#include "frame/frame.h"
#include "frame/settings_text.h"
#include "platform/backend.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "shell/headless/headless_backend.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace qkt::test {
namespace {

namespace fs = std::filesystem;

// Gives a test a scratch directory of its own, made empty before it and removed after it. Profile
// and SettingsRun are both names for this fixture: the first group calls the INI functions
// directly, the second mostly runs the whole calculator on a file in the directory.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart, the test name the tests
        // within one. The suite name is not part of it, which does no harm as the tests of one
        // process run one after another.
        dir_ = fs::temp_directory_path() / ("qkt-settings-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have ended without its TearDown; a leftover file
        // would turn a first start into an ordinary one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        // An ASSERT that fails returns from the test before its own disarm; without this one the
        // fault would stay armed for the next test.
        faults::disarm();
        fs::remove_all(dir_);
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // A file that is not there reads as an empty string. Binary mode keeps line ends and a
    // byte-order mark as they are, so comparisons are byte for byte.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& path, const std::string& text)
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the next line of a test uses it. What it held before is gone.
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path dir_;
};

using Profile = TempDir;

TEST_F(Profile, ReadsWritesAndReplacesKeys)
{
    const std::string ini = Path("a.ini");
    char buf[32];
    // No file exists yet: the default is copied, and the result is its length, 4 for "dflt".
    EXPECT_EQ(GetPrivateProfileString("s", "k", "dflt", buf, sizeof buf, ini.c_str()), 4);
    EXPECT_STREQ(buf, "dflt");
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "one", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("s", "j", "two", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("other", "k", "three", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "four", ini.c_str()));  // names ignore case
    // The write to S and K changed the value of k in place: section and key keep the spelling and
    // position they were first given, and the k of the other section is not touched.
    EXPECT_EQ(Read(ini), "[s]\nk=four\nj=two\n[other]\nk=three\n");
    GetPrivateProfileString("OTHER", "k", "", buf, sizeof buf, ini.c_str());
    EXPECT_STREQ(buf, "three");
    // The buffer takes at most size - 1 characters.
    EXPECT_EQ(GetPrivateProfileString("s", "j", "", buf, 2, ini.c_str()), 1);
    // Of "two" a buffer of 2 holds one character and the closing zero, so the call returns 1.
    EXPECT_STREQ(buf, "t");
}

// A batch looks keys up through an index of its lines: what it reads and
// writes must be what single calls, each reading the file, do.
TEST_F(Profile, ABatchReadsAndWritesAsSingleCallsDo)
{
    // Holds what an index of lines could get wrong: a key before any section, blanks around a name
    // and value, the same key twice, a line without an equals sign, a section that comes back
    // later with a new key, and a section with an empty name.
    const std::string text =
        "; comment\nk=before any section\n[s]\n Key = spaced \nk=first\nk=second\nnoequals\n\n"
        "[T]\nx=1\n[s]\nonlylater=2\nk=third\n[]\ne=empty name\n";
    // For a read the value is unused; for a write a null value asks for the key to be deleted, as
    // in the Windows call.
    struct Step {
        bool write;
        const char *section, *key, *value;
    };
    // The order matters, as later steps depend on earlier ones. Deleting k where the file has it
    // more than once, then reading, writing and reading it again, would show an index that went
    // stale after a line was removed.
    const Step steps[] = {
        {false, "s", "k", nullptr},          {false, "S", "KEY", nullptr},  {false, "s", "onlylater", nullptr},
        {false, "t", "x", nullptr},          {false, "", "e", nullptr},     {false, "s", "missing", nullptr},
        {true, "s", "k", "new"},             {false, "s", "k", nullptr},    {true, "s", "onlylater", "in the first"},
        {false, "s", "onlylater", nullptr},  {true, "T", "y", "added"},     {false, "t", "y", nullptr},
        {true, "s", "key", "respelt"},       {true, "new", "n", "section"}, {false, "new", "n", nullptr},
        {true, "s", "k", nullptr},           {false, "s", "k", nullptr},    {true, "s", "k", "back"},
        {false, "s", "k", nullptr},
    };
    // Returns all values read and the final file as one string, so a single comparison of the two
    // runs covers both. No expected values are spelt out: the unbatched run is the reference.
    auto run = [&](const std::string& ini, bool batched) {
        Write(ini, text);
        std::string reads;
        std::optional<ProfileBatch> batch;
        // The batch works by being alive: the steps below make the same calls with and without it.
        // The optional lets one loop serve both runs while the batch lasts until the function
        // returns.
        if (batched) batch.emplace(ini.c_str());
        for (const Step& step : steps) {
            if (step.write) {
                EXPECT_TRUE(WritePrivateProfileString(step.section, step.key, step.value, ini.c_str()));
                continue;
            }
            char buf[64];
            // "(none)" tells a missing key from an empty value, and the bar added after each value
            // keeps neighbouring values from running together.
            GetPrivateProfileString(step.section, step.key, "(none)", buf, sizeof buf, ini.c_str());
            (reads += buf) += '|';
        }
        // Has to come before the Read below: the return value is built while the batch still
        // exists, so its destructor could not bring the file up to date in time.
        if (batch) {
            EXPECT_TRUE(batch->write());
        }
        return reads + "\n" + Read(ini);
    };
    EXPECT_EQ(run(Path("batched.ini"), true), run(Path("single.ini"), false));
}

TEST_F(Profile, FailedWriteKeepsThePreviousFile)
{
    const std::string ini = Path("b.ini");
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "kept", ini.c_str()));
    const std::string before = Read(ini);
    // Each plan breaks a different step of a save: opening, writing (the disk is full after 3
    // bytes), closing and renaming. Whichever one fails, the write must report it and leave the
    // old text.
    const faults::Plan plans[] = {
        {.failOpenAfter = 0}, {.diskFullAfterBytes = 3}, {.failCloseAfter = 0}, {.failRenameAfter = 0}};
    for (const faults::Plan& plan : plans) {
        faults::arm(plan);
        EXPECT_FALSE(WritePrivateProfileString("s", "k", "a much longer replacement value", ini.c_str()));
        // Lifted before the checks, so that the fault meets the save and nothing else.
        faults::disarm();
        EXPECT_EQ(Read(ini), before);
        // No temporary file is left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);
    }
}

TEST_F(Profile, OnlyARegularFileOfASettingsFileSizeIsReadAndReplaced)
{
    // A pipe would keep the calculator waiting at its start, /dev/zero would
    // fill the memory, a directory holds no keys; a file of more than a
    // megabyte is no settings file (this one is sparse: 50 MB of nothing).
    const std::string fifo = Path("pipe.ini"), big = Path("big.ini");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The keys stand at the very start and survive the truncate, so a reader that took just the
    // beginning of the big file would return "big" and not the default.
    Write(big, "[s]\nk=big\n");
    ASSERT_EQ(::truncate(big.c_str(), 50 << 20), 0);
    char buf[16];
    for (const std::string& path : {fifo, dir_.string(), big, std::string("/dev/zero")}) {
        EXPECT_EQ(GetPrivateProfileString("s", "k", "default", buf, sizeof buf, path.c_str()), 7) << path;
        EXPECT_STREQ(buf, "default");
    }
    // A file that could not be read is never written over with what little is known.
    for (const std::string& path : {fifo, big}) {
        struct stat before {}, after {};
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        EXPECT_FALSE(WritePrivateProfileString("s", "k", "new", path.c_str())) << path;
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        // A file replaced through a rename would have a new inode, one written in place another
        // size; checking both rules out either way.
        EXPECT_EQ(after.st_ino, before.st_ino) << path;
        EXPECT_EQ(after.st_size, before.st_size) << path;
    }
}

// Leading blanks are skipped and reading stops at the first character that does not fit, so
// "12.5xyz" is 12.5 and "1e", an exponent without digits, is 1. Text without a number gives 0. Too
// small a number becomes 0, too large a one infinity.
TEST(SettingsText, DecimalNumbers)
{
    const struct {
        const char* text;
        Real value;
    } cases[] = {{"0.0", 0}, {"  12.5xyz", 12.5_r}, {"-3", -3}, {"+4e2", 400}, {"1e", 1}, {".5", 0.5_r},
                 {"abc", 0}, {"", 0}, {"0.0174532925199", 0.0174532925199_r}, {"7.", 7}, {"1e-99999", 0}};
    for (const auto& c : cases) EXPECT_EQ(CALC_ParseDecimal(c.text), c.value) << c.text;
    EXPECT_TRUE(qkt::IsInf(CALC_ParseDecimal("1e99999")));
    EXPECT_EQ(CALC_ParseInteger("-1"), -1);
    // The same -1 kept in a WORD is 65535, which is how TUTUT=-1 arrives in ValuesAreTakenAsRead.
    EXPECT_EQ(static_cast<WORD>(CALC_ParseInteger("-1")), 65535);
    EXPECT_EQ(CALC_ParseInteger(" 42abc"), 42);
    EXPECT_EQ(CALC_ParseInteger("x"), 0);
}

TEST(SettingsText, ShortWhereThatReadsBackElseExact)
{
    struct Case {
        Real value;
        const char* text;  // nullptr: longer than 14 digits, and read back exactly
    };
    // The hexadecimal value is 81985529216486895 in decimal, 17 digits, so it needs the long form.
    // The last case is so close to zero that a single digit is enough to read the same value back.
    const Case cases[] = {
        {10, "10"},
        {0.0174532925199_r, "0.0174532925199"},
        {-2.5e-4000_r, "-2.5e-4000"},
        {1e400_r, "1e+400"},
        {0x123456789ABCDEFL, nullptr},  // 15 digits a 14-digit text rounds away
        {1.0_r / 3, nullptr},
        {qkt::Sqrt(2.0_r), nullptr},
        {1e308_r * 10 / 3, nullptr},
        {-Real::FromBits(0, 1), "-4e-4951"},
    };
    char text[64];
    for (const Case& c : cases) {
        CALC_FormatSetting(c.value, text, sizeof text);
        // A third cut to 14 digits would be "0." and 14 threes, 16 characters in all; a longer
        // text shows that more digits were written.
        if (c.text) EXPECT_STREQ(text, c.text);
        else EXPECT_GT(std::strlen(text), 16u) << text;
        // Compared for equality, not nearness: a setting must come back as the very same value, or
        // saving and loading would slowly change it.
        EXPECT_EQ(CALC_ParseDecimal(text), c.value) << text;
    }
    // How infinity is spelt is left open; it has to be read back as infinity.
    CALC_FormatSetting(qkt::kRealInfinity, text, sizeof text);
    EXPECT_TRUE(qkt::IsInf(CALC_ParseDecimal(text)));
}

using SettingsRun = TempDir;

TEST_F(SettingsRun, FirstStartCreatesEveryKeyInOrder)
{
    const std::string ini = Path("QKTCALC.ini");
    const KeysState s = RunScript("--ini " + ini);
    EXPECT_EQ(s.on, 0);
    EXPECT_EQ(s.open, 0);
    // Compared as one text, so a key that is added, dropped, moved or given another default shows
    // up here.
    EXPECT_EQ(Read(ini),
              "[qktcalc]\nBASEDISPLAY=f\nMILLIERSIGN=.\nDECIMALSIGN=,\nLASTNUMBER=0\n0=0\n1=0\n2=0\n3=0\n4=0\n5=0\n"
              "6=0\n7=0\n8=0\n9=0\nANGLEUNIT=0.0174532925199\nBASESHIFT=10\nBASE=10\nFIX=4\nOLDFIX=4\n"
              "MAXNUMBER=12\nMAXDECIMAL=11\nMAXENTIER=12\nBASEANGLE=0\nOPEN=0\nON=0\nTUTUT=2400\nECO=16\n"
              "POSX=0\nPOSY=0\nSCI=0\n");
}

TEST_F(SettingsRun, AFirstStartTakesTheUsersNumberSignsAndAFileKeepsItsOwn)
{
    const std::string ini = Path("QKTCALC.ini");
    // The signs the file holds after a run with the user's signs given.
    const auto signsAfter = [&ini](NumberSigns user) {
        auto options = ScriptOptions("--ini " + ini + " c 1 4 =");
        options->numberSigns = user;
        RunKeys(*options);
        const std::string text = Read(ini);
        const std::size_t at = text.find("MILLIERSIGN=");
        // 28 is the length of the two lines together, 14 each with their line ends, which relies
        // on DECIMALSIGN following directly. If the key is missing the whole file is returned, so
        // the failure message shows it.
        return at == std::string::npos ? text : text.substr(at, 28);
    };
    // The decimal sign comes first and the thousands sign second, the reverse of the order in the
    // file.
    const NumberSigns english{'.', ','}, german{',', '.'};
    const std::string point = "MILLIERSIGN=,\nDECIMALSIGN=.\n", comma = "MILLIERSIGN=.\nDECIMALSIGN=,\n";
    EXPECT_EQ(signsAfter(english), point);
    // Made once, the file keeps them whatever the user's are now.
    EXPECT_EQ(signsAfter(german), point);
    // Removing the file makes the next run a first start again, so the signs given to it count.
    fs::remove(ini);
    EXPECT_EQ(signsAfter(german), comma);
    fs::remove(ini);
    // With no signs given the result is the same as for the German ones: a comma for decimals, a
    // point for thousands.
    EXPECT_EQ(signsAfter(NumberSigns{}), comma);
    // A file of ours without them, or one rewritten for its BASEDISPLAY, is
    // no first start: the defaults.
    Write(ini, "[qktcalc]\nFIX=4\n");
    RunScript("--ini " + ini + " c");
    // "SIGN" is part of both key names, so this one search shows that neither was added.
    EXPECT_EQ(Read(ini).find("SIGN"), std::string::npos) << Read(ini);
    Write(ini, "[qktcalc]\nBASEDISPLAY=z\n");
    EXPECT_EQ(signsAfter(english), comma);
}

TEST_F(SettingsRun, ChangedKeysAreWrittenAndReadBack)
{
    const std::string ini = Path("QKTCALC.ini");
    RunScript("--ini " + ini + " c 1 / 3 = c");
    const std::string text = Read(ini);
    // 14 digits of a third would not read back as the same value, so the long form is written.
    EXPECT_NE(text.find("LASTNUMBER=0.33333333333333333334\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ON=1\n"), std::string::npos) << text;
    // No c is needed first: ON=1 from the file has the calculator running already.
    KeysState s = RunScript("--ini " + ini + " blue =");  // LAST
    EXPECT_EQ(s.last, 1.0_r / 3);
    EXPECT_EQ(s.on, 1);

    // Every digit of a register comes back, in HEX as in decimal.
    RunScript("--ini " + ini + " c blue 4 1 2 3 4 5 6 7 8 9 sqrt exp ln pow inv sum sto 1");
    // The display can be in HEX only if the base was kept along with the register. The six
    // function keys after 9 in the run before were thus taken as the digits A to F.
    s = RunScript("--ini " + ini + " rcl 1");
    EXPECT_EQ(s.display, "123456789ABCDEF");
    EXPECT_EQ(s.number, 0x123456789ABCDEFL);
}

TEST_F(SettingsRun, SciIsKeptAndAFileWithoutItStartsFixed)
{
    const std::string ini = Path("QKTCALC.ini");
    RunScript("--ini " + ini + " c yellow ( 3");
    // One key sequence sets three settings: the 3 goes to FIX and OLDFIX, and SCI is switched on.
    EXPECT_NE(Read(ini).find("FIX=3\nOLDFIX=3\n"), std::string::npos) << Read(ini);
    EXPECT_NE(Read(ini).find("SCI=1\n"), std::string::npos) << Read(ini);
    KeysState s = RunScript("--ini " + ini + " c 5 =");
    EXPECT_EQ(s.sci, 1);
    // The three decimals come from the kept FIX=3, the exponent from the kept SCI=1.
    EXPECT_EQ(s.display, "+5.000E+00");
    s = RunScript("--ini " + ini + " c yellow ) 5 =");  // ALL
    EXPECT_EQ(s.display, "+5");
    EXPECT_NE(Read(ini).find("SCI=0\n"), std::string::npos) << Read(ini);

    // A file of before: no SCI key, and none is added while SCI stays off.
    Write(ini, "[qktcalc]\nBASEDISPLAY=f\nFIX=2\nON=1\n");
    s = RunScript("--ini " + ini + " 5 bksp 5 =");
    EXPECT_EQ(s.sci, 0);
    EXPECT_EQ(s.display, "+5.00");
    EXPECT_EQ(Read(ini).find("SCI"), std::string::npos) << Read(ini);
}

TEST_F(SettingsRun, UnchangedRunWritesNothing)
{
    const std::string ini = Path("QKTCALC.ini");
    // A hand-made file in its own order: a run that changes nothing leaves it alone.
    Write(ini, "[qktcalc]\nON=1\nBASEDISPLAY=f\nTUTUT=-1\n");
    // The digit is typed and taken back, so the calculator is used but ends with the settings it
    // started with.
    const KeysState s = RunScript("--ini " + ini + " 5 bksp");
    EXPECT_EQ(s.on, 1);
    // The missing keys are not filled in either: defaults used for a run do not count as changes.
    EXPECT_EQ(Read(ini), "[qktcalc]\nON=1\nBASEDISPLAY=f\nTUTUT=-1\n");
}

TEST_F(SettingsRun, ABaseDisplayOfZRewritesDefaults)
{
    const std::string ini = Path("QKTCALC.ini");
    Write(ini, "[qktcalc]\nBASEDISPLAY=zero\nFIX=7\nMILLIERSIGN=xyz\n");
    const KeysState s = RunScript("--ini " + ini);
    const std::string text = Read(ini);
    // Just the first letter is replaced, so "zero" becomes "fero". Such a file no longer starts
    // with z, and the next start takes its values as they are.
    EXPECT_NE(text.find("BASEDISPLAY=fero\n"), std::string::npos) << text;
    EXPECT_NE(text.find("FIX=4\n"), std::string::npos) << text;
    EXPECT_EQ(s.fix, 4);

}

TEST_F(SettingsRun, AFileOfOursIsReadWholeWhateverItLacks)
{
    const std::string ini = Path("QKTCALC.ini");
    // No BASEDISPLAY, a byte-order mark, another section first: each keeps
    // its values, and a run that changes nothing writes nothing.
    const std::string files[] = {
        "[qktcalc]\nFIX=7\n3=2.5\n",
        "\xEF\xBB\xBF[qktcalc]\nBASEDISPLAY=f\nFIX=7\n3=2.5\n",
        "\xEF\xBB\xBF[qktcalc]\r\nFIX=7\r\n3=2.5\r\n",
        "[other]\nFIX=1\n[QKTCALC]\nFIX=7\n3=2.5\n",
    };
    // In the fourth file FIX=1 belongs to another section and must not be taken, while [QKTCALC]
    // is found in spite of its capitals. In the third, the carriage returns must not spoil the
    // numbers.
    for (const std::string& text : files) {
        Write(ini, text);
        const KeysState s = RunScript("--ini " + ini);
        EXPECT_EQ(s.fix, 7) << text;
        EXPECT_EQ(s.registers[3], 2.5_r) << text;
        EXPECT_EQ(Read(ini), text);
    }
    // A file without our section is a first start: the defaults are added.
    Write(ini, "[other]\nFIX=1\n");
    // The result is the default 4, not the 1 that stands in the other section.
    EXPECT_EQ(RunScript("--ini " + ini).fix, 4);
    // Searching backwards from position 0 can match at the start only: the old text must come
    // first, unchanged, with our section added after it.
    EXPECT_EQ(Read(ini).rfind("[other]\nFIX=1\n[qktcalc]\nBASEDISPLAY=f\n", 0), 0u) << Read(ini);
}

TEST_F(SettingsRun, AFileThatCannotBeReadStartsWithTheDefaultsAndIsLeftAsItWas)
{
    const std::string fifo = Path("pipe.ini"), big = Path("big.ini");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // These are valid settings at the head of the file; the FIX of 4 expected below shows that
    // they were not used.
    Write(big, "[qktcalc]\nBASEDISPLAY=f\nFIX=7\n");
    ASSERT_EQ(::truncate(big.c_str(), 50 << 20), 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{fifo, "not a regular file"}, {dir_.string(), "not a regular file"}, {big, "larger than 1 MB"}};
    for (const auto& c : cases) {
        struct stat before {}, after {};
        ASSERT_EQ(stat(c.path.c_str(), &before), 0);
        ::testing::internal::CaptureStderr();
        const KeysState s = RunScript("--ini " + c.path + " c 1 + 2 =");
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.number, 3) << c.path;
        EXPECT_EQ(s.fix, 4) << c.path;
        // The message has to name the file, the reason and what is used instead.
        EXPECT_NE(told.find(c.path), std::string::npos) << told;
        EXPECT_NE(told.find(c.reason), std::string::npos) << told;
        EXPECT_NE(told.find("defaults"), std::string::npos) << told;
        EXPECT_TRUE(CALC_SettingsWereLost()) << "the session's settings are not kept";
        ASSERT_EQ(stat(c.path.c_str(), &after), 0);
        // Inode, mode and size together show that a pipe is still the same pipe and a file was
        // neither replaced nor cut.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.path;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.path;
        EXPECT_EQ(after.st_size, before.st_size) << c.path;
    }
}

TEST_F(SettingsRun, TheFileIsReadOncePerStart)
{
    const std::string ini = Path("QKTCALC.ini");
    // Every value here but BASEDISPLAY differs from its default, so a key that was not served by
    // the first read would be noticed.
    Write(ini, "[qktcalc]\nBASEDISPLAY=f\nLASTNUMBER=5\n3=2.5\nFIX=7\nON=1\nSCI=1\n");
    // Every read of the file after the first fails: each key read anew would
    // take its default.
    faults::arm({.readOpensAllowed = 1});
    const KeysState s = RunScript("--ini " + ini);
    faults::disarm();
    EXPECT_EQ(s.last, 5);
    EXPECT_EQ(s.registers[3], 2.5_r);
    EXPECT_EQ(s.fix, 7);
    EXPECT_EQ(s.on, 1);
    EXPECT_EQ(s.sci, 1);
}

TEST_F(SettingsRun, ValuesAreTakenAsRead)
{
    const std::string ini = Path("QKTCALC.ini");
    Write(ini, "[qktcalc]\nBASEDISPLAY=f\nMILLIERSIGN=xyz\nTUTUT=-1\nFIX=7\nPOSX=-10\n");
    HeadlessBackend backend;
    // This test works on ProfileValue directly, without a run. The platform is started first, then
    // the globals are reset and the file named, and only then is it read.
    platform_start(&backend, &backend);
    CALC_ResetAll();
    CALC_SetSettingsFile(ini.c_str());
    CALC_GetPrivateProfileValue();
    EXPECT_STREQ(ProfileValue.szMillierSign, "x");  // only the first character
    // The number -1 is kept as a WORD without being refused or limited.
    EXPECT_EQ(ProfileValue.wPower, 65535);
    EXPECT_EQ(ProfileValue.wFix, 7);
    // The WORD holds 65526; read as a signed 16-bit number it is -10 again.
    EXPECT_EQ(static_cast<std::int16_t>(ProfileValue.wPosX), -10);
    ProfileValue.wPosX = static_cast<WORD>(-20);
    CALC_WritePrivateProfileValue();
    CALC_ResetAll();
    platform_stop();
    // Only POSX was changed, so only its line is rewritten, and with its sign. MILLIERSIGN stays
    // "xyz" although just the "x" was read.
    EXPECT_EQ(Read(ini), "[qktcalc]\nBASEDISPLAY=f\nMILLIERSIGN=xyz\nTUTUT=-1\nFIX=7\nPOSX=-20\n");
}

TEST_F(SettingsRun, AValueOutOfRangeTakesItsDefaultAndIsSaidOnce)
{
    const std::string ini = Path("QKTCALC.ini");
    const struct {
        const char* keys;
        // The blank after most of these texts pins the whole number, so that "FIX=1" could not
        // pass for "FIX=10". For nan the spelling is left open. FIX=99999999999 is reported as the
        // -1 it was read as, not as it stands in the file.
        const char* said;  // nullptr: taken as it is
        Real base;
        int fix, sci, angle;
    } cases[] = {
        {"BASESHIFT=7", "BASESHIFT=7 ", 10, 4, 0, 0},
        {"BASESHIFT=0", "BASESHIFT=0 ", 10, 4, 0, 0},
        {"BASESHIFT=nan", "BASESHIFT=", 10, 4, 0, 0},
        {"BASESHIFT=36", "BASESHIFT=36 ", 10, 4, 0, 0},
        {"BASESHIFT=-2", "BASESHIFT=-2 ", 10, 4, 0, 0},
        {"BASESHIFT=16\nFIX=1\nMAXNUMBER=16\nMAXENTIER=16\nMAXDECIMAL=0", nullptr, 16, 1, 0, 0},
        {"BASESHIFT=16\nMAXNUMBER=17", "MAXNUMBER=17 ", 16, 4, 0, 0},
        {"FIX=99999999999", "FIX=-1 ", 10, 4, 0, 0},
        {"FIX=10", "FIX=10 ", 10, 4, 0, 0},
        {"FIX=9", nullptr, 10, 9, 0, 0},
        {"SCI=-5", "SCI=-5 ", 10, 4, 0, 0},
        {"OLDFIX=12", "OLDFIX=12 ", 10, 4, 0, 0},
        {"BASEANGLE=3", "BASEANGLE=3 ", 10, 4, 0, 0},
        {"ECO=17", "ECO=17 ", 10, 4, 0, 0},
        {"ON=3", "ON=3 ", 10, 4, 0, 0},
        // The unit shown is the unit computed in.
        {"ANGLEUNIT=0.0174532925199\nBASEANGLE=1", "ANGLEUNIT=0.0174532925199 ", 10, 4, 0, 1},
        {"ANGLEUNIT=1\nBASEANGLE=1", nullptr, 10, 4, 0, 1},
    };
    // The pairs mark the limits: FIX 9 is taken and 10 is not; in base 16 a MAXNUMBER of 16 is
    // taken and 17 is not. That last case still expects base 16, so one refused key does not reset
    // the others. Where ANGLEUNIT and BASEANGLE disagree, BASEANGLE wins: the angle stays 1 and
    // sin 1 is taken in radians.
    for (const auto& c : cases) {
        Write(ini, std::string("[qktcalc]\nBASEDISPLAY=f\n") + c.keys + "\n");
        ::testing::internal::CaptureStderr();
        const KeysState s = RunScript("--ini " + ini + " c 1 sin");
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.base, c.base) << c.keys;
        EXPECT_EQ(s.fix, c.fix) << c.keys;
        EXPECT_EQ(s.sci, c.sci) << c.keys;
        EXPECT_EQ(s.angle, c.angle) << c.keys;
        // sin 1 in the unit shown: degrees or radians.
        EXPECT_NEAR(s.number.ToDouble(), c.angle == 1 ? 0.8414709848 : 0.0174524064, 1e-9) << c.keys;
        if (!c.said) {
            // A file within the ranges must cause no message at all.
            EXPECT_EQ(told, "") << c.keys;
            continue;
        }
        const std::size_t at = told.find(c.said);
        EXPECT_NE(at, std::string::npos) << c.keys << ": " << told;
        EXPECT_NE(told.find("out of range"), std::string::npos) << told;
        // The search goes on just past the first match, so a second message for the same key is
        // found.
        EXPECT_EQ(told.find(c.said, at + 1), std::string::npos) << "said twice: " << told;
    }
}

TEST_F(SettingsRun, MissingKeysTakeTheirDefaults)
{
    const std::string ini = Path("QKTCALC.ini");
    // The name does not begin with z, so it is kept as it is and the missing keys are filled in
    // around it.
    Write(ini, "[qktcalc]\nBASEDISPLAY=lx\n");
    HeadlessBackend backend;
    platform_start(&backend, &backend);
    CALC_ResetAll();
    CALC_SetSettingsFile(ini.c_str());
    // Whatever the record held before, the file's defaults replace it.
    std::memset(&ProfileValue, 0x55, sizeof ProfileValue);
    CALC_GetPrivateProfileValue();
    // Copied before CALC_ResetAll, so that the checks see what reading the file left in the
    // record.
    const tagPROFILE p = ProfileValue;
    CALC_ResetAll();
    platform_stop();
    EXPECT_STREQ(p.szBaseDisplay, "lx");
    EXPECT_STREQ(p.szMillierSign, ".");
    EXPECT_STREQ(p.szDecimalSign, ",");
    EXPECT_EQ(p.dLastNumber, 0);
    for (Real r : p.dMemory) EXPECT_EQ(r, 0);
    EXPECT_EQ(p.dAngleUnit, 0.0174532925199_r);
    EXPECT_EQ(p.dBaseShift, 10);
    EXPECT_EQ(p.dBase, 10);
    const WORD words[] = {p.wFix, p.wOldFix, p.wMaxNumber, p.wMaxDecimal, p.wMaxEntier, p.wBaseAngle,
                          static_cast<WORD>(p.bOpen), static_cast<WORD>(p.bOn), p.wPower, p.wEco, p.wPosX, p.wPosY};
    const WORD expected[] = {4, 4, 12, 11, 12, 0, 0, 0, 2400, 16, 0, 0};
    // The two arrays are matched by position, so a field added to one needs its value at the same
    // place in the other. The index in the message tells which field failed.
    for (std::size_t i = 0; i < std::size(words); ++i) EXPECT_EQ(words[i], expected[i]) << i;
}

TEST_F(SettingsRun, GarbageStartsNormally)
{
    const std::string ini = Path("QKTCALC.ini");
    // Far longer than a number the calculator writes itself, to show that such a line neither
    // stops the start nor disturbs the calculation.
    const std::string longLine(5000, '7');
    const std::string files[] = {
        "[qktcalc]\nBASEDISPLAY=f\nFIX=abc\nLASTNUMBER=12abc\n0=xyz\nMAXENTIER=99999999999999999999\n",
        "[qktcalc]\nBASEDISPLAY=f\nLASTNUMBER=" + longLine + "\n1=" + longLine + "\n",
        "[qktcalc]\nBASEDISPLAY=f\n",
        "garbage without any section\n\x01\x02=\n",
    };
    for (const std::string& text : files) {
        Write(ini, text);
        const KeysState s = RunScript("--ini " + ini + " c 1 + 2 =");
        EXPECT_TRUE(s.alive);
        // The sum is the real check: whatever was read, keys pressed afterwards must still compute
        // normally.
        EXPECT_EQ(s.number, 3) << text.substr(0, 60);
    }
    Write(ini, files[0]);
    EXPECT_EQ(RunScript("--ini " + ini + " c blue =").last, 12);  // the number up to the letters
    // A settings path that cannot be read as a file (a directory) starts from the defaults.
    const KeysState s = RunScript("--ini " + dir_.string() + " c 1 + 2 =");
    EXPECT_EQ(s.number, 3);
    EXPECT_EQ(s.fix, 4);
}

}  // namespace
}  // namespace qkt::test
