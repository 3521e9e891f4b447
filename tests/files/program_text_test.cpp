// Programs as text: `qkt list` and `qkt asm` undo each other, byte for byte
// and text for text, and a wrong text is named where it is wrong.
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/app_harness.h"
#include "files/files_fixture.h"

namespace files_test {
namespace {

using qkt::AssembleProgram;
using qkt::ListingOf;
using qkt::ListingText;
using qkt::Spelling;

// The lines of a program file as the load reads them.
std::vector<tagPRGLINE> Load(const std::string& path)
{
    std::vector<tagPRGLINE> lines;
    // EXPECT rather than ASSERT, which can not be used in a function that returns a value. After a
    // failure the caller goes on with whatever lines there are.
    EXPECT_EQ(CALC_ReadPrgFile(path.c_str(), &lines), PrgFileStatus::Ok) << path;
    return lines;
}

std::string Assemble(const std::string& text)
{
    std::string file, error;
    EXPECT_TRUE(AssembleProgram(text, "t.txt", &file, &error)) << error << "\n" << text;
    return file;
}

// The listing of what a text assembles to.
std::string RoundTrip(const std::string& text)
{
    TempDir dir;
    // The bytes pass through a real file, so that the listing is made from what the load reads and
    // not from the assembler's own data.
    WriteFile(dir / "p.qkt", Assemble(text));
    return ListingOf(Load(dir / "p.qkt"));
}

// Both ways for one program file: its listing assembles to the same bytes,
// and those bytes list as the same text. What the fuzzer found (found-*)
// may hold bits and labels the calculator never writes: its listing
// assembles to the calculator's own, which goes both ways.
void ExpectBothWays(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    const std::string listing = ListingOf(Load(path));
    if (std::filesystem::path(path).filename().string().starts_with("found-")) {
        // The first trip may change the text, so it is not compared with the original listing.
        // From then on it must stand still: a second trip has to give the same text again.
        const std::string relisted = RoundTrip(listing);
        EXPECT_EQ(RoundTrip(relisted), relisted) << path;
        return;
    }
    EXPECT_EQ(Assemble(listing), bytes) << path << "\n" << listing;
    EXPECT_EQ(RoundTrip(listing), listing) << path;
}

TEST(ProgramText, StoredProgramFilesGoBothWays)
{
    const std::filesystem::path source(QKT_SOURCE_DIR);
    std::vector<std::string> files;
    for (const char* dir : {"fuzz/corpus/program_file", "tests"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / dir)) {
            const std::string path = entry.path().string();
            std::vector<tagPRGLINE> lines;
            // Corpus files count whatever their extension; under tests the extension decides.
            // Files that the load refuses are passed over below, since they have no lines to list.
            const bool programFile = entry.path().extension() == ".qkt" || std::string(dir).starts_with("fuzz");
            if (entry.is_regular_file() && programFile &&
                CALC_ReadPrgFile(path.c_str(), &lines) == PrgFileStatus::Ok)
                files.push_back(path);
        }
    // A search that found nothing would otherwise let the test pass without checking a file.
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) ExpectBothWays(f);
}

// The keys of the face that record a command, after the shift of its plane.
std::string KeysOf(const qkt::PrgCommand& c)
{
    // The plane is the index: 0 needs no shift key, 1 takes blue and 2 yellow. A command of plane
    // 1 with key 12 gives "blue id:12 ".
    const char* shift[] = {"", "blue ", "yellow "};
    return std::string(shift[c.plane]) + "id:" + std::to_string(c.keyId) + " ";
}

// Every command keyed in once, with its arguments: the digit line with each
// digit, LABL with every label key, STO with each operator.
std::string EveryCommandScript()
{
    const std::string labelKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                     "sqrt", "exp", "ln", "pow", "inv", "sum"};
    std::string script = "c blue rs ";
    for (const qkt::PrgCommand& c : qkt::PrgCommands()) {
        switch (c.shape) {
        case PrgLineShape::Digit:
            for (int d = 0; d <= 9; ++d) script += std::to_string(d) + " ";
            break;
        case PrgLineShape::Store:
            // A store gives five lines: one plain with register 4, then one for each operator with
            // register 7.
            script += KeysOf(c) + "4 ";
            for (const char* op : {"+", "-", "*", "/"}) script += KeysOf(c) + op + " 7 ";
            break;
        case PrgLineShape::Argument:
            script += KeysOf(c) + "9 ";
            // These three also take the label keys, so they are keyed in once with 9 and then
            // sixteen times more.
            if (c.label == "LABL" || c.label == "GOTO" || c.label == "XEQ")
                for (const std::string& k : labelKeys) script += KeysOf(c) + k + " ";
            break;
        default: script += KeysOf(c);
        }
    }
    // Last, a store that waits for its register, as the Save command finds it.
    const auto store = std::find_if(qkt::PrgCommands().begin(), qkt::PrgCommands().end(),
                                    [](const qkt::PrgCommand& c) { return c.shape == PrgLineShape::Store; });
    // It has to be last, because the next digit key would complete it. The system command saves
    // the program while the line is still without its register.
    return script + KeysOf(*store) + "sys:2021";
}

TEST(ProgramText, EveryCommandTheKeysRecordGoesBothWaysInEverySpelling)
{
    // Comes before the script, which writes all.qkt into the current directory.
    TempDir dir;
    const qkt::KeysState s = qkt::test::RunScript("file:all " + EveryCommandScript());
    ASSERT_TRUE(Exists(dir / "all.qkt")) << qkt::test::BoxTexts(s);
    const std::vector<tagPRGLINE> lines = Load(dir / "all.qkt");
    for (const qkt::PrgCommand& c : qkt::PrgCommands()) {
        const bool keyed = std::any_of(lines.begin(), lines.end(), [&](const tagPRGLINE& l) {
            // A digit line keeps its digit in wCode1, so it is known by its message alone; other
            // commands must match in the code as well.
            return l.wMsg1 == c.message && (c.shape == PrgLineShape::Digit || l.wCode1 == c.code);
        });
        EXPECT_TRUE(keyed) << "no line of " << ListingText(c.label) << " (" << c.code << ")";
    }
    ExpectBothWays(dir / "all.qkt");

    // ASCII, lower case, no line numbers and other spacing give the same file.
    const std::string bytes = ReadFile(dir / "all.qkt");
    std::istringstream listing(ListingOf(lines, Spelling::Ascii));
    std::string loose;
    for (std::string line; std::getline(listing, line);) {
        // Drops the three digits of the line number. The top line is then blank and the assembler
        // has to supply it; "007  STO  1" becomes a tab, "sto", spaces, a tab and "1", closed by a
        // carriage return and a line feed.
        std::istringstream words(line.substr(3));
        for (std::string w; words >> w;) {
            // tolower is undefined for negative values other than EOF, which a plain char above
            // 127 can be, hence the cast.
            for (char& ch : w) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            loose += "\t" + w + "  ";
        }
        loose += "\r\n";
    }
    EXPECT_EQ(Assemble(loose), bytes) << loose;
}

// A text and the listing it must come back as. The two differ wherever the assembler accepts more
// forms than the listing writes.
struct Accepted {
    const char* what;
    const char* text;
    const char* listing;
};

// GoogleTest finds this by the type's namespace and prints the case's description in place of the
// raw strings.
void PrintTo(const Accepted& c, std::ostream* os) { *os << c.what; }

class AcceptedText : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedText, Listing)
{
    EXPECT_EQ(RoundTrip(GetParam().text), GetParam().listing);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedText,
    ::testing::Values(
        Accepted{"the top line comes first by itself", "SIN\n", "000     \n001  SIN\n"},
        Accepted{"comments, blank lines, a byte order mark",
                 "\xEF\xBB\xBF# squares\n\n000\n  x^2   # the square\n", "000     \n001   x\xC2\xB2 \n"},
        Accepted{"the store's operator apart or against it, registers in hexadecimal",
                 "sto + a\nSTO/ f\nsto 0\n", "000     \n001  STO+ A\n002  STO/ F\n003  STO  0\n"},
        Accepted{"the digits of the integer bases", "nbr c\nNbr 1\n", "000     \n001  Nbr  C\n002  Nbr  1\n"},
        Accepted{"lines waiting for their argument", "RCL\nLABL\nSTO\n",
                 "000     \n001  RCL\n002 LABL\n003  STO\n"},
        Accepted{"empty lines", "000-\nSIN\n7-\n", "000-\n001  SIN\n002-\n"},
        Accepted{"one empty line", "000-\n", "000-\n"},
        Accepted{"a command as line 000, as a file without the top line lists", "000 STO 1\nRTN\n",
                 "000  STO  1\n001  RTN\n"},
        Accepted{"UTF-8 and ASCII symbols", "x\xE2\x89\xA4y?\nx<=y?\nCL\xCE\xA3\nclSigma\n+/-\n",
                 "000     \n001 x\xE2\x89\xA4y?\n002 x\xE2\x89\xA4y?\n"
                 "003  CL\xCE\xA3\n004  CL\xCE\xA3\n005   \xC2\xB1 \n"}));

// Owns its strings, because the text of the last case is built at run time and must outlive the
// call that makes it.
struct Refused {
    const char* what;
    std::string text;
    std::string message;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.what; }

class RefusedText : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedText, NamesThePlaceWritesNothingAndExitsWithTwo)
{
    TempDir dir;
    WriteFile(dir / "t.txt", GetParam().text);
    std::istringstream in;
    std::ostringstream err;
    // The relative name works because TempDir has made its directory the current one. The output
    // would be t.qkt beside the text, so its absence shows that nothing was written.
    EXPECT_EQ(qkt::AsmMain({"t.txt"}, in, err), 2);
    EXPECT_EQ(err.str(), GetParam().message + "\n");
    EXPECT_FALSE(Exists(dir / "t.qkt"));
}

std::string Lines(int n, const std::string& line)
{
    std::string text;
    for (int i = 0; i < n; ++i) text += line;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RefusedText,
    ::testing::Values(
        Refused{"unknown command", "000\n001 LABL  A\n\n007  SINN\n", "t.txt:4:6: unknown command 'SINN'"},
        Refused{"argument to a one-key command", "SIN 3\n",
                "t.txt:1:5: unexpected '3' after 'SIN', which takes no argument"},
        Refused{"more than one digit", "STO 12\n", "t.txt:1:5: expected one digit 0 to F after 'STO', found '12'"},
        Refused{"a digit line without its digit", "Nbr  # none\n", "t.txt:1:6: expected a digit 0 to F after 'Nbr'"},
        Refused{"an operator without its register", "STO +\n", "t.txt:1:6: expected a digit 0 to F after 'STO+'"},
        Refused{"more after the argument", "STO+ 3 4\n", "t.txt:1:8: unexpected '4' after its digit"},
        Refused{"a number alone after the top line", "000\n5\n",
                "t.txt:2:2: expected a command after the line number '5' (a digit line is 'Nbr 5')"},
        Refused{"the top line out of place", "001 Nbr 2\n 000\n", "t.txt:2:2: the top line '000' must come first"},
        Refused{"something after an empty line", "005- SIN\n",
                "t.txt:1:6: unexpected 'SIN' after the empty line '005-'"},
        Refused{"columns count characters", "\xCF\x80 \xCF\x80\n",
                "t.txt:1:3: unexpected '\xCF\x80' after '\xCF\x80', which takes no argument"},
        Refused{"more lines than the program memory holds", Lines(502, "SIN\n"),
                "t.txt:502:1: too many lines: the program memory holds the lines 000 to 501"}));

TEST(ProgramText, FileSizes)
{
    // 501 commands and the top line added in front make 502 records, the most that fit. One more
    // SIN is the refused case above.
    EXPECT_EQ(Assemble(Lines(501, " SIN\n")).size(), 502 * kPrgLineSize) << "the full program memory";
    EXPECT_EQ(Assemble("# nothing\n").size(), kPrgLineSize) << "the top line alone";
    EXPECT_EQ(Assemble("000-\n"), "") << "one empty line is what the load makes of the empty file";
}

}  // namespace
}  // namespace files_test
