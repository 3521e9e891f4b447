// The file name dialog and the Load and Save commands end to end: the whole
// calculator on the headless back-end, scripted with qkt tokens, in a
// temporary directory.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "app/app_harness.h"
#include "files/files_fixture.h"
#include "frame/calc_globals.h"
#include "platform/screen_views.h"

namespace files_test {
namespace {

using qkt::KeysState;
using qkt::test::BoxTexts;
using qkt::test::RunScript;

// A program of lines 0 to 4 (1 + 2 =), then the SAVE key.
const std::string kSaveProgram = "c blue rs 1 + 2 = blue rs yellow bksp ";

std::string Cwd()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// The file dialog on the screen, 0 when there is none.
HWND FileDialog()
{
    HWND front[1];
    if (qkt::platform_top_level_windows(front, 1) != 1) return 0;
    const char* name = qkt::platform_dialog_template(front[0]);
    return name && std::string(name) == "FILEBOX" ? front[0] : 0;
}

// What the dialog shows after each token: the list's items, the directory, the name field.
struct Seen {
    std::vector<std::string> items;
    std::string directory, name;
};

KeysState RunWatching(const std::string& script, std::vector<Seen>* seen)
{
    std::istringstream in(script);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    std::string error;
    auto options = qkt::ParseKeysArguments(words, error);
    EXPECT_TRUE(options.has_value()) << error;
    options->afterToken = [seen] {
        const HWND dlg = FileDialog();
        if (!dlg) return;
        Seen s;
        const int n = static_cast<int>(SendDlgItemMessage(dlg, kFileList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char item[PATH_MAX];
            if (SendDlgItemMessage(dlg, kFileList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < static_cast<LRESULT>(sizeof item))
                SendDlgItemMessage(dlg, kFileList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            s.items.push_back(item);
        }
        char text[PATH_MAX];
        GetDlgItemText(dlg, kFileDirectory, text, sizeof text);
        s.directory = text;
        GetDlgItemText(dlg, kFileName, text, sizeof text);
        s.name = text;
        seen->push_back(s);
    };
    return qkt::RunKeys(*options);
}

TEST(FileDialog, SaveThenLoadInAFreshRun)
{
    TempDir dir;
    KeysState s = RunScript("file:prog " + kSaveProgram);
    EXPECT_EQ(s.title, "QKT Calc [prog.qkt]");
    EXPECT_EQ(s.saved, 1);
    EXPECT_EQ(s.boxes.size(), 0u) << BoxTexts(s);
    EXPECT_EQ(ReadFile("prog.qkt").size(), 150u);

    s = RunScript("c file:prog blue bksp");
    EXPECT_EQ(s.lastLine, 4);
    EXPECT_EQ(s.line, 0);
    EXPECT_EQ(s.title, "QKT Calc [prog.qkt]");
    EXPECT_EQ(s.boxes.size(), 0u) << BoxTexts(s);
    s = RunScript("c file:prog blue bksp rs");
    EXPECT_EQ(s.number, 3) << "the loaded program runs";
}

TEST(FileDialog, AFailedSaveKeepsTheTitle)
{
    TempDir dir;
    KeysState s = RunScript("file:nodir/prog " + kSaveProgram);
    EXPECT_EQ(BoxTexts(s), "[Warning QKT Calc: Can not Create file nodir/prog.qkt ... (No such file or directory)]");
    EXPECT_EQ(s.title, "QKT Calc [None]");
    EXPECT_EQ(s.saved, 0);
    s = RunScript("file:kept " + kSaveProgram + "file:nodir/prog yellow bksp");
    EXPECT_EQ(s.title, "QKT Calc [kept.qkt]") << "the file it was saved to last";
    EXPECT_EQ(s.saved, 0);
}

TEST(FileDialog, TheNameTypedIntoTheDialog)
{
    TempDir dir;
    const struct {
        const char* keys;
        const char* file;  // nullptr: none saved
        const char* title;
    } cases[] = {
        {"type:typed\\r", "typed.qkt", "QKT Calc [typed.qkt]"},
        {"type:abx vk:back type:c vk:return", "abc.qkt", "QKT Calc [ abc.qkt]"},
        {"type:abc vk:left vk:left vk:delete type:x\\r", "axc.qkt", "QKT Calc [ axc.qkt]"},
        {"type:bc vk:home type:a\\r", "abc.qkt", "QKT Calc [ abc.qkt]"},
        {"type:zz vk:escape", nullptr, "QKT Calc [None]"},
        {"type:zz", nullptr, "QKT Calc [None]"},  // still open at the end: cancelled
    };
    for (const auto& c : cases) {
        if (c.file) unlink(c.file);
        const KeysState s = RunScript(kSaveProgram + c.keys);
        EXPECT_EQ(s.title, c.title) << c.keys;
        EXPECT_EQ(s.saved, c.file ? 1 : 0) << c.keys;
        if (c.file) {
            EXPECT_EQ(ReadFile(c.file).size(), 150u) << c.keys;
        }
    }
    EXPECT_EQ(RunScript(kSaveProgram + "type:zz").windows.front(), " QKT Calc Save  File ");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"abc.qkt", "axc.qkt", "typed.qkt"}));
}

TEST(FileDialog, LoadAsksToSaveAnUnsavedProgramFirst)
{
    TempDir dir;
    WriteFile("p.qkt", ReadFile("/dev/null"));
    const std::string unsaved = "c blue rs sin blue rs ";
    KeysState s = RunScript(unsaved + "answer:cancel blue bksp");
    EXPECT_EQ(BoxTexts(s), "[QUORVEL KT CALC: Save the previous Programm ?]");
    EXPECT_EQ(s.windows.size(), 2u) << "no dialog";
    s = RunScript(unsaved + "answer:no file:p blue bksp");
    EXPECT_EQ(s.lastLine, 0) << "the empty file's one line";
    EXPECT_EQ(s.title, "QKT Calc [   p.qkt]");
    s = RunScript(unsaved + "answer:yes file:saved file:p blue bksp");
    EXPECT_EQ(ReadFile("saved.qkt").size(), 60u) << "saved first";
    EXPECT_EQ(s.title, "QKT Calc [   p.qkt]");
}

TEST(FileDialog, APatternRefillsTheListAndSetsTheDefaultExtension)
{
    TempDir dir;
    mkdir("work", 0755);
    WriteFile("work/one.txt", "");
    std::vector<Seen> seen;
    // The pattern is typed, the dialog stays; the next name goes to the
    // pattern's directory with its extension; so does the next dialog's.
    const KeysState s = RunWatching("file:work/*.txt " + kSaveProgram + "id:0 type:x\\r yellow bksp type:y\\r", &seen);
    EXPECT_EQ(BoxTexts(s), "");
    EXPECT_TRUE(Exists(dir / "work/x.txt"));
    EXPECT_TRUE(Exists(dir / "work/y.txt"));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].items, (std::vector<std::string>{"one.txt", "[..]"}));
    EXPECT_EQ(seen[0].directory, dir / "work");
    EXPECT_EQ(seen[0].name, "*.txt");
}

TEST(FileDialog, AFileNameFillsTheOpenDialogOrWaitsForTheNext)
{
    TempDir dir;
    mkdir("work", 0755);
    const struct {
        std::string keys;
        std::vector<const char*> files;  // written, in the dialog's directory
        const char* title;
    } cases[] = {
        {"file:before " + kSaveProgram, {"before.qkt"}, "QKT Calc [before.qkt]"},
        {kSaveProgram + "file:after", {"after.qkt"}, "QKT Calc [after.qkt]"},
        {kSaveProgram + "file:one yellow bksp file:two", {"one.qkt", "two.qkt"}, "QKT Calc [ two.qkt]"},
        // A pattern keeps the dialog open (and moves into its directory):
        // the next name goes to the same dialog.
        {kSaveProgram + "file:work/*.txt file:listed", {"work/listed.txt"}, "QKT Calc [listed.txt]"},
    };
    for (const auto& c : cases) {
        const KeysState s = RunScript(c.keys);
        EXPECT_EQ(s.title, c.title) << c.keys;
        EXPECT_EQ(BoxTexts(s), "") << c.keys;
        EXPECT_EQ(s.windows.size(), 2u) << c.keys << ": no dialog left open";
        for (const char* file : c.files) EXPECT_EQ(ReadFile(file).size(), 150u) << c.keys << " " << file;
    }
}

TEST(FileDialog, AnEmptyNameIsRefusedAndTheDialogStays)
{
    TempDir dir;
    const KeysState s = RunScript(kSaveProgram + "vk:delete vk:return type:n\\r");
    EXPECT_EQ(BoxTexts(s), "[: No filename specified.]");
    EXPECT_TRUE(Exists("n.qkt"));
}

TEST(FileDialog, TheListShowsFilesThenDirectoriesAndEntersADirectory)
{
    TempDir dir;
    for (const char* f : {"b.qkt", "A.qkt", "c.txt", ".hidden.qkt"}) WriteFile(f, "");
    for (const char* d : {"sub", "Old", ".git"}) mkdir(d, 0755);
    WriteFile("sub/in.qkt", "");
    // What the dialog shows at the probe id:0, after the keys before it.
    auto shown = [&](const std::string& keys) {
        EXPECT_EQ(chdir(dir.path().c_str()), 0);
        std::vector<Seen> seen;
        RunWatching(kSaveProgram + keys + " id:0", &seen);
        return seen.empty() ? Seen{} : seen.back();
    };
    Seen s = shown("");
    EXPECT_EQ(s.items, (std::vector<std::string>{"A.qkt", "b.qkt", "[..]", "[Old]", "[sub]"}));
    EXPECT_EQ(s.directory, dir.path());
    EXPECT_EQ(s.name, "*.qkt");
    // Tab to the list; Down selects its first item, a file: into the name field.
    s = shown("vk:tab vk:down");
    EXPECT_EQ(s.name, "A.qkt");
    // End selects the last, a directory: the list changes into it at once.
    s = shown("vk:tab vk:down vk:end");
    EXPECT_EQ(s.items, (std::vector<std::string>{"in.qkt", "[..]"}));
    EXPECT_EQ(s.directory, dir / "sub");
    EXPECT_EQ(Cwd(), dir.path()) << "the process's directory stays";

    EXPECT_EQ(chdir(dir.path().c_str()), 0);
    const KeysState k = RunScript(kSaveProgram + "vk:tab vk:down vk:end vk:return");
    EXPECT_EQ(ReadFile(dir / "sub/A.qkt").size(), 150u) << "the name field's A.qkt, in sub";
    EXPECT_EQ(k.title, "QKT Calc [   A.qkt]");
}

TEST(FileDialog, RelativeNamesOfTheCommandLineKeepTheirMeaningWhereverTheListWent)
{
    TempDir dir;
    mkdir("sub", 0755);
    // Into sub with the Load dialog's list, out with Escape; then a key that changes a setting.
    const KeysState s = RunScript("--ini rel.ini c blue bksp vk:tab vk:end vk:escape c 4 =");
    EXPECT_EQ(s.number, 4);
    EXPECT_EQ(Cwd(), dir.path());
    EXPECT_NE(ReadFile(dir / "rel.ini").find("LASTNUMBER=4\n"), std::string::npos);
    EXPECT_EQ(Names(dir / "sub"), std::vector<std::string>{});
}

}  // namespace
}  // namespace files_test

namespace files_test {
namespace {

// 30-byte records made by hand, as another program might write them.
std::string Record(const char label[10], WORD m1, WORD c1, WORD m2 = 0, WORD c2 = 0, WORD m3 = 0, WORD c3 = 0)
{
    std::string r("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8);  // the version 1.0
    r.append(label, 10);
    for (WORD w : {m1, c1, m2, c2, m3, c3}) {
        r += static_cast<char>(w & 0xFF);
        r += static_cast<char>(w >> 8);
    }
    return r;
}

TEST(CraftedFile, ForeignMessagesAndLabelsWithoutEndAreListedAndRunWithoutHarm)
{
    TempDir dir;
    const char none[10] = {};
    const char full[10] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'};  // no NUL
    const char nbr[10] = {'N', 'b', 'r'};
    WriteFile(dir / "odd.qkt", Record(none, kMsgBlue, kCodeProgramMode) + Record(nbr, kMsgDigit, 7) +
                                   Record(full, kMsgBlack, kCodeSqrt, kMsgDigit, 3, kMsgBlack, 99) +
                                   Record(none, kMsgShowText, 0) + Record(nbr, kMsgDigit, 9));
    std::ostringstream out, err;
    EXPECT_EQ(qkt::ListProgram(dir / "odd.qkt", out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "000     \n001  Nbr  7\n002 ABCDEFGHIJ? 63\n003     \n004  Nbr  9\n")
        << "a label ends at the end of its field; a third key after no operator shows ?";
    // Loaded and run: the line with a text message ends the run, the 9 is never keyed.
    const KeysState s = RunScript("c file:odd.qkt blue bksp rs wait:20");
    EXPECT_TRUE(s.alive);
    EXPECT_EQ(s.running, 0);
    EXPECT_EQ(s.lastLine, 4);
    EXPECT_NE(s.display, "+9_");
}

TEST(CraftedFile, AnEmptyMessageSlotIsSkippedAndTheRestOfTheLineReplayed)
{
    TempDir dir;
    const char none[10] = {};
    const char nbr[10] = {'N', 'b', 'r'};
    WriteFile(dir / "gaps.qkt", Record(none, kMsgBlue, kCodeProgramMode) + Record(nbr, 0, 0, kMsgDigit, 7) +
                                   Record(none, 0, 5, kMsgDigit, 8) + Record(nbr, kMsgDigit, 9, 0, 0, kMsgDigit, 6) +
                                   Record(none, kMsgBlack, kCodeRunStop));
    const KeysState s = RunScript("c file:gaps.qkt blue bksp rs wait:20");
    EXPECT_EQ(s.display, "+7,896_");
    EXPECT_EQ(s.line, 4) << "stopped by the R/S line";
    EXPECT_EQ(s.running, 0);
}

}  // namespace
}  // namespace files_test
