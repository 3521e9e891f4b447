// Program files: the save and the load on the platform with the program
// memory, in a temporary directory, with the file calls made to fail.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "files/files_fixture.h"
#include "frame/calc_globals.h"
#include "platform/file_faults.h"
#include "program/program_state.h"
#include "shell/headless/headless_backend.h"

namespace files_test {
namespace {

constexpr WORD kDigit = kMsgDigit, kBlack = kMsgBlack;

// A record as the file holds it, written out by hand: version 1.0, the
// label field, six little-endian words.
std::string Record(double version, const char* label, std::initializer_list<WORD> words)
{
    // The string starts as 30 NUL bytes, so words left out of the list stay zero: {kBlack,
    // kCodeSin} fills bytes 18 to 21 and leaves 22 to 29 empty. The list may hold six words at
    // most, as a seventh would be written past the end.
    std::string r(30, '\0');
    std::memcpy(r.data(), &version, 8);
    // strncpy pads a short label with NULs up to the 10 bytes of the field, and a label of ten
    // characters gets no NUL at all.
    std::strncpy(r.data() + 8, label, 10);
    int at = 18;
    for (const WORD w : words) {
        r[at++] = static_cast<char>(w & 0xFF);
        r[at++] = static_cast<char>(w >> 8);
    }
    return r;
}

std::string TopRecord() { return Record(1.0, "", {kMsgBlue, kCodeProgramMode}); }

// Each test gets its own headless back-end, program memory and working directory. TempDir is a
// member, so it is built before SetUp and goes only after TearDown, and tests can use bare file
// names throughout. The back-end likewise outlives platform_stop.
class ProgramFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CALC_ResetAll();
        qkt::platform_start(&backend, &backend);
        prg::CreateProgramMemory();
        // A fatal failure in SetUp skips the test body, so no test runs without its program
        // memory.
        ASSERT_NE(h_InfoPrgm, 0u);
    }
    void TearDown() override
    {
        // An ASSERT can leave a test while a fault plan is still armed, so it is disarmed here
        // before anything else is taken down.
        qkt::faults::disarm();
        CALC_ResetProgramModule();
        qkt::platform_stop();
        CALC_ResetGlobals();
    }

    // Lines 1 and 2: SIN, then STO+ 3 (a line of three keys).
    void TwoLines()
    {
        // A failed ASSERT in here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(CALC_INSERTLINE("SIN", kBlack, kCodeSin));
        ASSERT_TRUE(CALC_INSERTLINE("STO", kBlack, kCodeStore));
        tagPRGLINE line;
        CALC_ReadPrgLine(2, &line);
        line.wMsg2 = kBlack;
        // The round trip test expects kCodeAdd in this place, so the 5 has to stay equal to it.
        line.wCode2 = 5;
        line.wMsg3 = kDigit;
        line.wCode3 = 3;
        CALC_WritePrgLine(2, &line);
    }
    // The program memory as the bytes of its records.
    static std::string Memory()
    {
        std::string all;
        // w_IdxMaxPrgLine is the index of the last line, not a count, hence the <=. The result is
        // compared with file bytes, which works only while tagPRGLINE is 30 bytes without padding.
        for (unsigned i = 0; i <= w_IdxMaxPrgLine; ++i) {
            tagPRGLINE line;
            CALC_ReadPrgLine(static_cast<WORD>(i), &line);
            all.append(reinterpret_cast<const char*>(&line), sizeof line);
        }
        return all;
    }
    std::string Boxes() const
    {
        // The back-end keeps its boxes for the whole test, so a later call also returns the
        // earlier ones.
        std::string all;
        for (const auto& b : backend.boxes()) all += "[" + b.caption + ": " + b.text + "]";
        return all;
    }

    qkt::HeadlessBackend backend;
    TempDir dir;
};

TEST_F(ProgramFileTest, SaveAndLoadGiveTheLinesBackByteForByte)
{
    TwoLines();
    const std::string before = Memory();
    ASSERT_EQ(CALC_SAVEPRGM(0, "p.qkt"), TRUE);
    const std::string file = ReadFile("p.qkt");
    // Three records of 30 bytes: the top line, SIN and STO.
    ASSERT_EQ(file.size(), 90u);
    EXPECT_EQ(file.substr(0, 30), TopRecord());
    EXPECT_EQ(file.substr(30, 30), Record(1.0, "SIN", {kBlack, kCodeSin}));
    EXPECT_EQ(file.substr(60, 30), Record(1.0, "STO", {kBlack, kCodeStore, kBlack, kCodeAdd, kDigit, 3}));
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"p.qkt"}) << "no temporary file left";

    ASSERT_TRUE(prg::ClearProgramMemory());
    // A nonzero value, so that the check below shows the load setting it back to 0.
    w_CptSubPrg = 3;
    ASSERT_EQ(CALC_LOADPRGM(0, "p.qkt"), TRUE);
    EXPECT_EQ(w_IdxMaxPrgLine, 2);
    EXPECT_EQ(w_IdxCurPrgLine, 0);
    EXPECT_EQ(w_CptSubPrg, 0);
    EXPECT_EQ(Memory(), before);
    EXPECT_EQ(Boxes(), "");
}

TEST_F(ProgramFileTest, ASaveWritesThroughALinkAndKeepsTheMode)
{
    WriteFile("real.qkt", "old");
    chmod("real.qkt", 0600);
    // A save that renamed a new file onto p.qkt itself would replace the link and leave real.qkt
    // with its old bytes.
    ASSERT_EQ(symlink("real.qkt", "p.qkt"), 0);
    TwoLines();
    ASSERT_EQ(CALC_SAVEPRGM(0, "p.qkt"), TRUE) << Boxes();
    struct stat st {};
    // lstat looks at the link itself; the stat further down follows it to real.qkt.
    ASSERT_EQ(lstat("p.qkt", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    ASSERT_EQ(stat("real.qkt", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadFile("real.qkt").size(), 90u);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"p.qkt", "real.qkt"}));
}

TEST_F(ProgramFileTest, ALinkPlantedWhereATemporaryCouldGoIsNeverFollowed)
{
    WriteFile("victim", "keep");
    // The name is built from this process's own id, because the save runs in this process. Opening
    // such a name for writing without insisting on a new file would go through the link into
    // victim.
    const std::string planted = "p.qkt.tmp" + std::to_string(getpid());
    ASSERT_EQ(symlink("victim", planted.c_str()), 0);
    TwoLines();
    ASSERT_EQ(CALC_SAVEPRGM(0, "p.qkt"), TRUE) << Boxes();
    EXPECT_EQ(ReadFile("victim"), "keep");
    struct stat st {};
    ASSERT_EQ(lstat("p.qkt", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"p.qkt", planted, "victim"}));
}

TEST_F(ProgramFileTest, ASaveKilledHalfWayLeavesThePreviousFileAndNothingElse)
{
    WriteFile("p.qkt", TopRecord());
    TwoLines();
    // The fault ends the whole process, so the save runs in a child and the parent looks at what
    // is left on disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        qkt::faults::Plan plan;
        // The save would write 90 bytes, so 40 stops it 10 bytes into the second record.
        plan.killAfterBytes = 40;
        qkt::faults::arm(plan);
        CALC_SAVEPRGM(0, "p.qkt");
        // Reached only when the save was not cut short, and then the status 0 fails the check for
        // 137. _exit also keeps the child from running the fixture's destructors and the remaining
        // tests.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 137) << "the save was cut short";
    EXPECT_EQ(ReadFile("p.qkt"), TopRecord());
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"p.qkt"});
}

TEST_F(ProgramFileTest, TemporariesOfKilledSavesAreRemovedByTheNextSave)
{
    TwoLines();
    for (const bool unnamedFiles : {true, false}) {
        SCOPED_TRACE(unnamedFiles ? "with unnamed files" : "named temporaries only");
        // Left by killed saves of an older naming; names not ours; the
        // temporary of a save still under way, its lock held.
        for (const char* name : {"p.qkt.tmp4242", "p.qkt.tmp", "p.qkt.tmp-notours", "q.qkt.tmp4242", "p.qkt.tmpBusy01"})
            WriteFile(name, "x");
        // A flock lock belongs to the open file, not to the process, so a save that opens this
        // name again meets the lock even from the same process. The child inherits the descriptor,
        // but its exit does not release the lock while the parent's copy is open.
        const int busy = open("p.qkt.tmpBusy01", O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(flock(busy, LOCK_EX), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            qkt::faults::arm({.noUnnamedFiles = !unnamedFiles, .killAfterBytes = 40});
            CALC_SAVEPRGM(0, "p.qkt");
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(WEXITSTATUS(status), 137);
        // Same kind of temporary as the killed child used, now without the kill, so this save has
        // to clear up after that one.
        qkt::faults::arm({.noUnnamedFiles = !unnamedFiles});
        ASSERT_EQ(CALC_SAVEPRGM(0, "p.qkt"), TRUE) << Boxes();
        qkt::faults::disarm();
        close(busy);
        // Only p.qkt.tmp4242 and whatever the killed child left are gone. The names that do not
        // fit, the temporary of another file and the locked one stay.
        EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"p.qkt", "p.qkt.tmp", "p.qkt.tmp-notours",
                                                               "p.qkt.tmpBusy01", "q.qkt.tmp4242"}));
        EXPECT_EQ(ReadFile("p.qkt").size(), 90u);
        // Both passes share one directory, so the second must start from an empty one.
        for (const std::string& name : Names(dir.path())) unlink(name.c_str());
    }
}

TEST_F(ProgramFileTest, TheTopLineAloneIsNotSaved)
{
    // The refusal is silent: FALSE without a box, unlike a save that fails while writing.
    EXPECT_EQ(CALC_SAVEPRGM(0, "p.qkt"), FALSE);
    EXPECT_FALSE(Exists("p.qkt"));
    EXPECT_EQ(Boxes(), "");
}

TEST_F(ProgramFileTest, ABadFileIsRefusedAndTheProgramStays)
{
    // The bad record comes after two good ones, so a load that stored lines as it read them would
    // already have changed the program. short.qkt has 65 bytes: two records and 5 bytes of a
    // third.
    const std::string good = TopRecord() + Record(1.0, "SIN", {kBlack, kCodeSin});
    // On Linux a directory can be opened for reading, so a successful open alone does not prove
    // that there is a file to load.
    mkdir("folder.qkt", 0755);
    const struct {
        const char* name;
        std::string bytes;  // nothing is written for "missing.qkt" and the folder
        const char* message;
    } cases[] = {
        {"short.qkt", good + Record(1.0, "COS", {kBlack, kCodeCos}).substr(0, 5), "Wrong Programm file short.qkt ..."},
        {"version.qkt", good + Record(2.0, "COS", {kBlack, kCodeCos}),
         "Wrong Programm Version on file version.qkt ..."},
        {"missing.qkt", "", "Can not Open file missing.qkt ..."},
        {"folder.qkt", "", "Can not Open file folder.qkt ..."},
    };
    TwoLines();
    w_IdxCurPrgLine = 1;
    const std::string before = Memory();
    for (const auto& c : cases) {
        if (!c.bytes.empty()) WriteFile(c.name, c.bytes);
        // Boxes add up over the cases, so each case is checked for exactly one more.
        const std::size_t boxes = backend.boxes().size();
        EXPECT_EQ(CALC_LOADPRGM(0, c.name), FALSE) << c.name;
        ASSERT_EQ(backend.boxes().size(), boxes + 1) << c.name;
        EXPECT_EQ(backend.boxes().back().caption, "Warning QKT Calc");
        EXPECT_EQ(backend.boxes().back().text, c.message);
        EXPECT_EQ(backend.boxes().back().style, MB_OK | MB_ICONASTERISK);
        EXPECT_EQ(Memory(), before) << c.name;
        EXPECT_EQ(w_IdxCurPrgLine, 1) << c.name;
    }
}

TEST_F(ProgramFileTest, AFullProgramMemoryLoadsBackWhole)
{
    WORD lines = 0;
    while (CALC_INSERTLINE("Nbr", kDigit, static_cast<WORD>(++lines % 10))) {}
    ASSERT_EQ(w_IdxMaxPrgLine, 501);
    const std::string before = Memory();
    ASSERT_EQ(CALC_SAVEPRGM(0, "full.qkt"), TRUE);
    ASSERT_TRUE(prg::ClearProgramMemory());
    ASSERT_EQ(CALC_LOADPRGM(0, "full.qkt"), TRUE);
    EXPECT_EQ(Memory(), before);
    EXPECT_EQ(Boxes(), "");
}

TEST_F(ProgramFileTest, MoreRecordsThanTheMemoryHoldsLoadWhatFitsAndSaySo)
{
    std::string file = TopRecord();
    for (int i = 1; i < 600; ++i) file += Record(1.0, "Nbr", {kDigit, static_cast<WORD>(i % 10)});
    // Records beyond the memory may hold anything: they are not read.
    file.replace(502 * 30, 8, "garbage!");
    // The 8 bytes replaced at offset 15060 are the version field of record 502, the first that
    // does not fit. A load that checked it would refuse the file as a wrong version.
    WriteFile("big.qkt", file);
    // Loading only a part still counts as success; the box is a notice, not a refusal.
    ASSERT_EQ(CALC_LOADPRGM(0, "big.qkt"), TRUE) << Boxes();
    EXPECT_EQ(w_IdxMaxPrgLine, 501);
    EXPECT_EQ(Memory(), file.substr(0, 502 * 30));
    EXPECT_EQ(Boxes(),
              "[Warning QKT Calc: File big.qkt holds more lines than the program memory: the first 502 are loaded ...]");
}

TEST_F(ProgramFileTest, AnEmptyFileGivesOneEmptyLine)
{
    WriteFile("empty.qkt", "");
    ASSERT_EQ(CALC_LOADPRGM(0, "empty.qkt"), TRUE);
    EXPECT_EQ(w_IdxMaxPrgLine, 0);
    // The one line is zero throughout, its version field included.
    EXPECT_EQ(Memory(), std::string(30, '\0'));
    char text[kPrgTextSize];
    CALC_PRGFORMATLINE(text, sizeof text);
    EXPECT_STREQ(text, "000-");
}

TEST_F(ProgramFileTest, AnEmptyLineIsSavedAsARecordTheLoadTakes)
{
    WriteFile("empty.qkt", "");
    ASSERT_EQ(CALC_LOADPRGM(0, "empty.qkt"), TRUE);
    ASSERT_TRUE(CALC_INSERTLINE("SIN", kBlack, kCodeSin));
    std::string expected = Memory();
    const double version = 1.0;
    std::memcpy(expected.data(), &version, sizeof version);
    ASSERT_EQ(CALC_SAVEPRGM(0, "again.qkt"), TRUE);
    EXPECT_EQ(ReadFile("again.qkt"), expected);
    ASSERT_EQ(CALC_LOADPRGM(0, "again.qkt"), TRUE) << Boxes();
    EXPECT_EQ(w_IdxMaxPrgLine, 1);
    EXPECT_EQ(Memory(), expected);
}

TEST_F(ProgramFileTest, AReadOnlyFileLoads)
{
    WriteFile("ro.qkt", TopRecord() + Record(1.0, "SIN", {kBlack, kCodeSin}));
    // Without the right to write, a load that opened the file for reading and writing would fail
    // for an ordinary user.
    chmod("ro.qkt", 0444);
    EXPECT_EQ(CALC_LOADPRGM(0, "ro.qkt"), TRUE) << Boxes();
    EXPECT_EQ(w_IdxMaxPrgLine, 1);
}

HGLOBAL NoBlock(UINT, std::size_t) { return 0; }
int s_growths = 0;
// Passes the first two calls on to GlobalReAlloc and fails from the third, so the load breaks off
// after it has already grown its block twice. The counter is shared, so it must be set to 0 before
// this is installed.
HGLOBAL GrowTwice(HGLOBAL mem, std::size_t bytes, UINT flags)
{
    return ++s_growths > 2 ? 0 : GlobalReAlloc(mem, bytes, flags);
}

TEST_F(ProgramFileTest, WithoutMemoryTheLoadEndsWithItsBoxAndTheProgramStays)
{
    WriteFile("p.qkt", TopRecord() + Record(1.0, "SIN", {kBlack, kCodeSin}) + Record(1.0, "COS", {kBlack, kCodeCos}));
    TwoLines();
    const std::string before = Memory();
    prg::AllocBlock = NoBlock;
    EXPECT_EQ(CALC_LOADPRGM(0, "p.qkt"), FALSE);
    EXPECT_EQ(Boxes(), "[Warning or Error KT Calc: 00034\nCALCCOVR]");
    // The allocation has to work again, or the second load would stop at the first box and never
    // reach a growth.
    prg::AllocBlock = GlobalAlloc;
    s_growths = 0;
    prg::ReAllocBlock = GrowTwice;
    EXPECT_EQ(CALC_LOADPRGM(0, "p.qkt"), FALSE);
    EXPECT_EQ(Boxes(), "[Warning or Error KT Calc: 00034\nCALCCOVR][Warning or Error KT Calc: 00073\nCALCCOVR]")
        << "the box alone: the file is not to blame";
    EXPECT_EQ(Memory(), before);
}

TEST_F(ProgramFileTest, AFailedSaveSaysSoAndLeavesThePreviousFileAsItWas)
{
    const std::string previous = TopRecord() + Record(1.0, "OLD", {kBlack, kCodeClear});
    const struct {
        const char* what;
        qkt::faults::Plan plan;
        int error;  // the system's reason, said in the box
    } cases[] = {
        {"the file cannot be created", {.failOpenAfter = 0}, EACCES},
        {"the disk is full after 40 bytes", {.diskFullAfterBytes = 40}, ENOSPC},
        {"the close fails", {.failCloseAfter = 0}, EIO},
        {"the rename fails", {.failRenameAfter = 0}, EXDEV},
    };
    TwoLines();
    for (const auto& c : cases) {
        // Written anew for each case, so one failure cannot hide behind the damage of another.
        WriteFile("p.qkt", previous);
        qkt::faults::arm(c.plan);
        const std::size_t boxes = backend.boxes().size();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(CALC_SAVEPRGM(0, "p.qkt"), FALSE) << c.what;
        const std::string told = ::testing::internal::GetCapturedStderr();
        qkt::faults::disarm();
        const std::string text = std::string("Can not Create file p.qkt ... (") + std::strerror(c.error) + ")";
        ASSERT_EQ(backend.boxes().size(), boxes + 1) << c.what;
        EXPECT_EQ(backend.boxes().back().text, text) << c.what;
        // The same text goes to the standard error stream, with the program's name in front and a
        // newline behind.
        EXPECT_EQ(told, "QKT Calc: " + text + "\n") << c.what;
        EXPECT_EQ(backend.boxes().back().caption, "Warning QKT Calc");
        EXPECT_EQ(ReadFile("p.qkt"), previous) << c.what;
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"p.qkt"}) << c.what << ": no temporary file left";
    }
    // With no fault armed the same save succeeds, so the failures before it left nothing behind
    // that blocks it.
    EXPECT_EQ(CALC_SAVEPRGM(0, "p.qkt"), TRUE);
    EXPECT_EQ(ReadFile("p.qkt").size(), 90u);
}

// The owner's say over a file holds for us as for him: root may write
// anything, so the child that saves runs as nobody.
bool BecomeAnOrdinaryUser()
{
    // Already an ordinary user: the file's mode binds this process as it is.
    if (geteuid() != 0) return true;
    const gid_t nogroup = 65534;
    const uid_t nobody = 65534;
    // The groups go first, since changing them needs the rights that setresuid gives up. Real,
    // effective and saved ids are all set, so there is no way back to root; call this only in a
    // child that is about to end.
    return setgroups(0, nullptr) == 0 && setresgid(nogroup, nogroup, nogroup) == 0 &&
           setresuid(nobody, nobody, nobody) == 0;
}

TEST_F(ProgramFileTest, AReadOnlyFileIsNotSavedOverInAWritableDirectory)
{
    const std::string previous = TopRecord() + Record(1.0, "OLD", {kBlack, kCodeClear});
    WriteFile("p.qkt", previous);
    ASSERT_EQ(chmod("p.qkt", 0444), 0);
    // Anyone may now create and rename files here, so replacing p.qkt by a rename would succeed
    // even for nobody. Only respect for the file's own mode can stop the save.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    TwoLines();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!BecomeAnOrdinaryUser()) _exit(10);
        // The child's boxes and any failed expectation exist only in its copy of the memory, so it
        // reports through its exit code.
        if (CALC_SAVEPRGM(0, "p.qkt") != FALSE) _exit(11);
        if (backend.boxes().empty() || backend.boxes().back().text != "Can not Create file p.qkt ... (Permission denied)")
            _exit(12);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no ordinary user, 11: saved, 12: no box";
    EXPECT_EQ(ReadFile("p.qkt"), previous);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"p.qkt"});
}

TEST_F(ProgramFileTest, RecordsAreTakenApartFieldByField)
{
    unsigned char record[30];
    // Byte i holds 0xA0 + i, so each value tells its offset. wMsg1 is at 18 and 19, bytes B2 B3,
    // which read low byte first give 0xB3B2; wCode3 at 28 and 29 gives 0xBDBC.
    for (int i = 0; i < 30; ++i) record[i] = static_cast<unsigned char>(0xA0 + i);
    tagPRGLINE line;
    CALC_DecodePrgLine(record, &line);
    EXPECT_EQ(line.wMsg1, 0xB3B2);
    EXPECT_EQ(line.wCode3, 0xBDBC);
    EXPECT_EQ(std::memcmp(line.szLabel, record + 8, 10), 0);
    unsigned char back[30];
    CALC_EncodePrgLine(line, back);
    // All 30 bytes come back, the odd version field too: these two functions neither check nor
    // correct the version.
    EXPECT_EQ(std::memcmp(back, record, 30), 0);
}

}  // namespace
}  // namespace files_test
