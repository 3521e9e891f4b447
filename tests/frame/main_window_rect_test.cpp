// Where the main window opens, told before the calculator starts: the same
// place and size as the window it then makes, for every kind of settings file,
// and the file left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/app_harness.h"
#include "frame/entry.h"
#include "frame/frame.h"
#include "platform/screen_views.h"
#include "shell/headless/headless_backend.h"

namespace qkt::test {
namespace {

namespace fs = std::filesystem;

RECT Told(const std::string& ini)
{
    HeadlessBackend backend;
    platform_start(&backend);
    const RECT r = platform_top_level_rect(CALC_MainWindowRect(ini.c_str()));
    platform_stop();
    return r;
}

RECT Opened(const std::string& ini)
{
    auto options = ScriptOptions("--ini " + ini);
    RECT r{};
    if (!options) return r;
    options->atEnd = [&r] { GetWindowRect(CALC_InspectFrame().mainWindow, &r); };
    RunKeys(*options);
    return r;
}

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(MainWindowRect, IsWhereTheCalculatorOpensItsMainWindow)
{
    const fs::path dir = fs::temp_directory_path() / ("qkt-main-rect-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const struct {
        const char* what;
        const char* text;  // nullptr: no file
        RECT rect;         // on the 640 x 480 screen; the face makes it 202 x 370
    } cases[] = {
        {"first start", nullptr, {0, 0, 202, 370}},
        {"kept place", "[qktcalc]\nBASEDISPLAY=f\nPOSX=100\nPOSY=50\n", {100, 50, 302, 420}},
        {"off the right and bottom", "[qktcalc]\nPOSX=600\nPOSY=400\n", {438, 110, 640, 480}},
        {"left of the screen", "[qktcalc]\nPOSX=-30\nPOSY=7\n", {0, 7, 202, 377}},
        {"a word past 32767", "[qktcalc]\nPOSX=65500\nPOSY=20\n", {0, 20, 202, 390}},
        {"defaults asked for", "[qktcalc]\nBASEDISPLAY=z\nPOSX=100\nPOSY=50\n", {0, 0, 202, 370}},
        {"no section of ours", "[other]\nPOSX=100\nPOSY=50\n", {0, 0, 202, 370}},
    };
    for (const auto& c : cases) {
        const fs::path ini = dir / "QKTCALC.ini";
        fs::remove(ini);
        if (c.text) std::ofstream(ini, std::ios::binary) << c.text;
        const RECT told = Told(ini.string());
        // Only read: a first start's file is still to be made, others unchanged.
        EXPECT_EQ(fs::exists(ini), c.text != nullptr) << c.what;
        if (c.text) {
            EXPECT_EQ(Contents(ini), c.text) << c.what;
        }
        const RECT opened = Opened(ini.string());
        for (const RECT& r : {told, opened})
            EXPECT_TRUE(r.left == c.rect.left && r.top == c.rect.top && r.right == c.rect.right &&
                        r.bottom == c.rect.bottom)
                << c.what << ": " << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    }
    // No settings file, and one that cannot be read: the defaults.
    for (const std::string& ini : {std::string(), dir.string()}) {
        const RECT r = Told(ini);
        EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 202 && r.bottom == 370) << "'" << ini << "'";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qkt::test
