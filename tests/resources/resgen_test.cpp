// The resource generator refuses a malformed font source, naming file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// qkt_resgen is built beside the test programs.
fs::path resgen() { return fs::read_symlink("/proc/self/exe").parent_path() / "qkt_resgen"; }

// What is left of one run once its directory is gone. The status is the exit code, or -1 when the
// command did not exit normally; pngStart stays empty if the picture was not written.
struct GenResult {
    int status;
    std::string err;
    bool wrote;
    std::string pngStart;  // the first bytes of png/CALC_DESK.png, if written
};

// Runs the generator in a scratch directory on a resource directory holding just this font, and
// collects the results before deleting it all. The process id in the name keeps test programs
// running at the same time apart.
GenResult run_on(const std::string& fontText, const std::string& options = "")
{
    const fs::path dir = fs::temp_directory_path() / ("qkt_resgen_test_" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left; an old out.cpp would
    // make wrote true for a run that failed.
    fs::remove_all(dir);
    fs::create_directories(dir / "res");
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the generator starts.
    std::ofstream(dir / "res" / "bad.font") << fontText;
    const fs::path out = dir / "out.cpp", err = dir / "err.txt";
    // The cd makes a relative option such as "--png-dir png" land inside the scratch directory.
    // The options stand unquoted so that the shell splits them into separate arguments, while the
    // quotes keep paths with spaces whole.
    const std::string cmd = "cd '" + dir.string() + "' && '" + resgen().string() + "' " + options + " '" +
                            (dir / "res").string() + "' '" + out.string() + "' 2>'" + err.string() + "'";
    const int rc = std::system(cmd.c_str());
    std::ifstream e(err);
    std::stringstream s;
    s << e.rdbuf();
    std::string png;
    if (std::ifstream p{dir / "png" / "CALC_DESK.png", std::ios::binary}) png.assign(8, '\0'), p.read(png.data(), 8);
    // This must come before remove_all, since fs::exists looks for the output in the directory
    // about to go.
    GenResult r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, s.str(), fs::exists(out), png};
    fs::remove_all(dir);
    return r;
}

// A 3 x 2 font: header, then glyphs built by the cases.
const std::string kHeader = "; test font\nfile t.fon\nface T\ncell 3 2\n";
const std::string kGlyphA = "char 0x41 A\n#.#\n.#.\n";  // lines 5 to 7

}  // namespace

TEST(Resgen, WritesASoundFont)
{
    ASSERT_TRUE(fs::exists(resgen())) << resgen();
    // Besides a second glyph, this covers a blank line between glyphs and a decimal code without
    // the trailing label.
    const GenResult r = run_on(kHeader + kGlyphA + "\nchar 66\n###\n...\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.wrote);
}

TEST(Resgen, RejectsMalformedFontsWithFileAndLine)
{
    ASSERT_TRUE(fs::exists(resgen())) << resgen();
    const struct {
        const char* what;
        std::string text;
        const char* where;
        const char* message;
    } cases[] = {
        {"short row", kHeader + "char 0x41\n#.\n...\n", "bad.font:6:", "row has 2 characters, expected 3"},
        {"long row", kHeader + kGlyphA + "char 0x42\n...\n....\n", "bad.font:10:", "row has 4 characters"},
        {"unknown code", kHeader + kGlyphA + "char 0x100\n...\n...\n", "bad.font:8:", "unknown code '0x100'"},
        {"code not a number", kHeader + "char A\n...\n...\n", "bad.font:5:", "unknown code 'A'"},
        {"duplicate", kHeader + kGlyphA + "char 65\n...\n...\n", "bad.font:8:", "duplicate glyph 0x41 (first at line 5)"},
        {"missing row", kHeader + "char 0x41\n...\n\nchar 0x42\n...\n...\n", "bad.font:5:", "has 1 rows, expected 2"},
        {"extra row", kHeader + "char 0x41\n...\n...\n...\n", "bad.font:8:", "more than 2 rows"},
        {"bad pixel", kHeader + "char 0x41\n.x.\n...\n", "bad.font:6:", "unexpected character 'x'"},
        {"no cell", "file t.fon\nface T\nchar 0x41\n", "bad.font:3:", "'char' before 'cell'"},
    };
    for (const auto& c : cases) {
        const GenResult r = run_on(c.text);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.err.find(c.where), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        EXPECT_FALSE(r.wrote) << c.what;
    }
}

TEST(Resgen, WritesThePicturesAsPngFilesToLookAt)
{
    ASSERT_TRUE(fs::exists(resgen())) << resgen();
    const GenResult r = run_on(kHeader + kGlyphA, "--png-dir png --png-scale 2");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.wrote);
    // These are the eight bytes of the PNG signature.
    EXPECT_EQ(r.pngStart, std::string("\x89PNG\r\n\x1a\n", 8));

    const GenResult bad = run_on(kHeader + kGlyphA, "--png-scale 0");
    // A bad option gives status 2, a malformed font status 1.
    EXPECT_EQ(bad.status, 2);
    EXPECT_FALSE(bad.wrote);
}
