// The file name dialog's text functions: splitting a pattern, the default
// extension, adding it to a name; never past the size of a field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "program/file_dialog.h"

namespace files_test {
namespace {

TEST(FileDialogText, AddExtension)
{
    const struct {
        const char* name;
        const char* ext;
        const char* result;
    } cases[] = {
        {"prog", ".qkt", "prog.qkt"},
        {"prog.old", ".qkt", "prog.old"},
        {"a.b/prog", ".qkt", "a.b/prog"},  // a '.' in a directory counts
        {"work/prog", ".txt", "work/prog.txt"},
        {"/tmp/x.", ".qkt", "/tmp/x."},
    };
    for (const auto& c : cases) {
        char name[128];
        std::strcpy(name, c.name);
        FILE_ADDEXT(name, sizeof name, c.ext);
        EXPECT_STREQ(name, c.result) << c.name;
    }
    char small[8] = "abcdef";
    FILE_ADDEXT(small, sizeof small, ".qkt");
    EXPECT_STREQ(small, "abcdef.") << "cut to the field";
}

TEST(FileDialogText, SeparatePathAndFile)
{
    const struct {
        const char* source;
        const char* path;
        const char* file;
    } cases[] = {
        {"*.qkt", "", "*.qkt"},
        {"work/*.qkt", "work/", "*.qkt"},
        {"/home/a.b/c/*.t?t", "/home/a.b/c/", "*.t?t"},
        {"/*.qkt", "/", "*.qkt"},
        {"dir/", "dir/", ""},
        {"dir/averyverylongpattern*.qkt", "dir/", "averyverylon"},  // the pattern field holds 12
    };
    for (const auto& c : cases) {
        char path[64] = "old", file[13] = "old";
        FILE_SEPARATEFILE(0, path, sizeof path, file, sizeof file, c.source);
        EXPECT_STREQ(path, c.path) << c.source;
        EXPECT_STREQ(file, c.file) << c.source;
    }
}

TEST(FileDialogText, APatternChangesTheDefaultExtension)
{
    const struct {
        const char* pattern;
        const char* ext;
    } cases[] = {
        {"*.txt", ".txt"}, {"*.*", ".qkt"}, {"*", ".qkt"}, {"a?.b", ".b"}, {"*.t?t", ".qkt"},
        {"*.longer", ".lon"},  // cut to the 4 of the field
        {"x.tar.*", ".qkt"},
    };
    for (const auto& c : cases) {
        char ext[5] = ".qkt";
        FILE_CHANGEDEFEXT(ext, sizeof ext, c.pattern);
        EXPECT_STREQ(ext, c.ext) << c.pattern;
    }
}

}  // namespace
}  // namespace files_test
