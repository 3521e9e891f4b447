// Keeping the session against a crash: the changed settings written about a
// second after a change, an unsaved program in the recovery file and offered
// back at the next start; a session that ends closes without asking.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include <cstdio>
#include <cstring>

#include "app/app_harness.h"
#include "files/files_fixture.h"
#include "platform/files.h"

namespace files_test {
namespace {

using qkt::KeysState;
using qkt::test::BoxTexts;
using qkt::test::ScriptOptions;

const std::string kUnsaved = "c blue rs 1 + 2 blue rs ";

class Keeping : public ::testing::Test {
protected:
    // A run of the script with the settings and the recovery file of dir.
    KeysState Run(const std::string& script)
    {
        auto options = ScriptOptions("--ini " + ini() + " " + script);
        if (!options) return KeysState{};
        options->recovery = recovery();
        options->atEnd = [this] { atEnd(); };
        return qkt::RunKeys(*options);
    }
    std::string ini() const { return dir / "QKTCALC.ini"; }
    std::string recovery() const { return dir / "unsaved.qkt"; }
    std::string Setting(const char* key) const
    {
        const std::string text = ReadFile(ini());
        const std::size_t at = text.find(std::string("\n") + key + "=");
        if (at == std::string::npos) return "";
        const std::size_t from = at + std::strlen(key) + 2;
        return text.substr(from, text.find('\n', from) - from);
    }

    TempDir dir;
    std::function<void()> atEnd = [] {};
};

TEST_F(Keeping, ChangedSettingsAreWrittenAboutASecondAfterAChange)
{
    Run("");  // the first start makes the file
    std::string seen;
    atEnd = [&] { seen = Setting("LASTNUMBER"); };
    // Before the run's end writes them: what a crash then would keep.
    Run("c 6 * 7 = wait:1500");
    EXPECT_EQ(seen, "42");
    Run("c 6 * 8 = wait:500");
    EXPECT_EQ(seen, "42") << "written before a second had passed";
    Run("c 6 * 8 = wait:500 4 wait:1200");
    EXPECT_EQ(seen, "48");
}

TEST_F(Keeping, ARunningProgramsChangesAreKeptOnceASecondWhileItRuns)
{
    // LABL 1, 1, STO+ 0, GTO 1 runs ten seconds; stopped by C.
    std::string seen, kept;
    atEnd = [&] {
        seen = Setting("0");
        kept = ReadFile(recovery());
    };
    Run("");
    const KeysState s = Run("c blue rs yellow xeq 1 1 sto + 0 blue xeq 1 blue rs yellow rs rs wait:10000 c");
    const double total = s.registers[0].ToDouble();
    ASSERT_GT(total, 1000);
    // Before the run's end writes them: a crash then would keep no more than the last second or so.
    const double written = seen.empty() ? 0 : std::stod(seen);
    EXPECT_LE(written, total);
    EXPECT_GE(written, 0.85 * total) << "registers kept while the program ran";
    EXPECT_EQ(kept.size(), 5 * 30u) << "the program kept while it ran";
}

TEST_F(Keeping, ThePowerTicksCountsAloneWaitForTheClose)
{
    Run("");  // the first start makes the file
    const std::string full = Setting("TUTUT");
    ASSERT_FALSE(full.empty());
    const std::string lessTwo = std::to_string(std::stoi(full) - 2);
    std::string battery, number;
    atEnd = [&] {
        battery = Setting("TUTUT");
        number = Setting("LASTNUMBER");
    };
    // Two ticks (15 s apart) after the last change: not written for them alone.
    Run("c 6 * 7 = wait:32000");
    EXPECT_EQ(number, "42");
    EXPECT_EQ(battery, full) << "written for the ticks alone";
    EXPECT_EQ(Setting("TUTUT"), lessTwo) << "written at the close";
    // A new battery is the user's change, kept and not left for the close
    // (seen at the next tick, which counts it down once).
    Run("c 6 * 7 = wait:32000 sys:2032 wait:14000");
    EXPECT_EQ(battery, std::to_string(std::stoi(full) - 1));
}

TEST_F(Keeping, APowerOffIsKeptInTheTicksOwnWakeUp)
{
    Run("");
    std::string on;
    atEnd = [&] { on = Setting("ON"); };
    // On with a full countdown, the tick at 17 x 15 s switches off.
    Run("c wait:255300");
    EXPECT_EQ(on, "0");
}

TEST_F(Keeping, NothingIsWrittenWhileNothingChanged)
{
    Run("c 5 =");
    const std::string before = ReadFile(ini());
    ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
    // A write would fail in the read-only directory, and say so.
    const KeysState s = Run("wait:5000");
    ASSERT_EQ(chmod(dir.path().c_str(), 0700), 0);
    EXPECT_EQ(BoxTexts(s), "");
    EXPECT_EQ(ReadFile(ini()), before);
}

TEST_F(Keeping, AnUnsavedProgramIsKeptAndOfferedBack)
{
    KeysState s = Run(kUnsaved + "wait:1500");
    EXPECT_EQ(s.saved, 0);
    EXPECT_EQ(ReadFile(recovery()).size(), 4 * 30u) << "the top line and three";
    // The next start asks; No gives it up.
    // (The box comes once the calculator takes input.)
    s = Run("answer:no wait:10");
    EXPECT_EQ(BoxTexts(s),
              "[QUORVEL KT CALC: A program was not saved when QKT Calc last ended; it was kept.\nLoad it back ?]");
    EXPECT_EQ(s.lastLine, 0);
    EXPECT_FALSE(Exists(recovery()));
    // Yes loads it, still unsaved; saved, it is no longer kept.
    Run(kUnsaved + "wait:1500");
    s = Run("answer:yes wait:10 c rs");
    EXPECT_EQ(s.lastLine, 3);
    EXPECT_EQ(s.saved, 0);
    EXPECT_EQ(s.number, 2) << "the program 1 + 2 runs";
    EXPECT_TRUE(Exists(recovery()));
    // (At once, before the end of the run: a crash right after the save must not offer it.)
    bool keptAfterSave = true;
    atEnd = [&] { keptAfterSave = Exists(recovery()); };
    s = Run("answer:yes wait:10 file:p yellow bksp");
    EXPECT_EQ(s.saved, 1);
    EXPECT_FALSE(keptAfterSave);
    EXPECT_FALSE(Exists(recovery()));
    EXPECT_EQ(ReadFile(dir / "p.qkt").size(), 4 * 30u);
}

TEST_F(Keeping, ClosingWithNoGivesTheProgramUp)
{
    Run(kUnsaved + "wait:1500");
    ASSERT_TRUE(Exists(recovery()));
    const KeysState s = Run("answer:yes wait:10 answer:no close");
    EXPECT_FALSE(s.alive) << BoxTexts(s);
    EXPECT_FALSE(Exists(recovery()));
}

TEST_F(Keeping, AnEndingSessionClosesAskingNothingAndKeepsEverything)
{
    // At once after the changes, and with a box open: nothing waits.
    const std::string scripts[] = {kUnsaved + "c 6 * 7 = endsession", kUnsaved + "c 6 * 7 = sys:2002 endsession"};
    for (const std::string& script : scripts) {
        const KeysState s = Run(script);
        EXPECT_FALSE(s.alive) << script;
        EXPECT_EQ(BoxTexts(s), "") << "the save question is not asked: " << script;
        EXPECT_EQ(Setting("LASTNUMBER"), "42") << script;
        EXPECT_EQ(ReadFile(recovery()).size(), 4 * 30u) << script;
        std::remove(recovery().c_str());
    }
}

TEST(KilledSaves, LeaveAWholeFileAndNothingOnceTheNextStartRan)
{
    // Killed at any moment of a save, over and over, of the settings and of
    // a program file in the folder programs are saved to: each file is always
    // one whole version, and the next start removes any temporary left. A
    // new file (made there again and again) never leaves one.
    TempDir dir;
    const std::string ini = dir / "QKTCALC.ini";
    const std::string programs = dir / "programs";
    const std::string program = programs + "/p.qkt";
    const std::string fresh = programs + "/new.qkt";
    ASSERT_EQ(mkdir(programs.c_str(), 0700), 0);
    const std::string versions[] = {"[qktcalc]\nBASEDISPLAY=f\nLASTNUMBER=1\n" + std::string(3000, ';') + "\n",
                                    "[qktcalc]\nBASEDISPLAY=f\nLASTNUMBER=2\n" + std::string(5000, ';') + "\n"};
    WriteFile(ini, versions[0]);
    WriteFile(program, versions[0]);
    // Not ours, though of a like name: left as it is.
    WriteFile(programs + "/notes.txt.tmpAbC123", "x");
    auto options = qkt::test::ScriptOptions("--ini " + ini);
    ASSERT_TRUE(options);
    options->recovery = dir / "unsaved.qkt";
    options->directory = programs;
    std::mt19937 random(26);
    int leftBehind = 0;
    for (int kill = 0; kill < 1000; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned i = 0;; ++i) {
                const std::string& file = i % 3 == 0 ? ini : i % 3 == 1 ? program : fresh;
                if (&file == &fresh) std::remove(fresh.c_str());
                qkt::ReplaceFileAtomically(file.c_str(), versions[i % 2]);
            }
        }
        usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        std::vector<std::string> left = Names(programs);
        std::erase(left, "new.qkt");
        for (const std::string& name : left) ASSERT_NE(name.rfind("new.qkt.", 0), 0u) << "after kill " << kill;
        leftBehind += Names(dir.path()).size() + left.size() > 4 ? 1 : 0;
        const KeysState s = qkt::RunKeys(*options);
        ASSERT_EQ(Names(dir.path()), (std::vector<std::string>{"QKTCALC.ini", "programs"})) << "after kill " << kill;
        left = Names(programs);
        std::erase(left, "new.qkt");
        ASSERT_EQ(left, (std::vector<std::string>{"notes.txt.tmpAbC123", "p.qkt"})) << "after kill " << kill;
        for (const std::string* file : {&ini, &program, &fresh}) {
            if (file == &fresh && !Exists(fresh)) continue;
            const std::string text = ReadFile(*file);
            ASSERT_TRUE(text == versions[0] || text == versions[1]) << "after kill " << kill << ": " << text.size();
        }
        ASSERT_TRUE(s.last == 1 || s.last == 2);
    }
    // How many kills found a temporary to remove (a kill between its link and its rename).
    std::printf("temporaries left by 1000 kills, all removed at the next start: %d\n", leftBehind);
}

}  // namespace
}  // namespace files_test
