// qktcalc in a web page: the calculator on the browser back-end. Program
// files live in a folder kept in IndexedDB (the file name dialog's one
// folder), the settings file in the page's local storage, and an unsaved
// program in a folder of its own in IndexedDB, offered back at the next visit. One tab of the
// page runs the calculator; another says it will not run again.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "frame/entry.h"
#include "platform/files.h"
#include "shell/web/web_backend.h"

extern "C" {
int qkt_page_mount_storage(const char* settingsFile, const char* programsDir, const char* recoveryDir);
int qkt_page_claim();
void qkt_page_start(int calculatorWidth, int calculatorHeight);
void qkt_page_ended(int refused);
}

namespace {

// A first visit starts at once: switched on, the cover open.
constexpr const char kFirstSettings[] = "[qktcalc]\nOPEN=1\nON=1\n";

bool Exists(const char* path)
{
    struct stat st {};
    return stat(path, &st) == 0;
}

}  // namespace

int main()
{
    constexpr const char* kSettingsFile = "/settings/QKTCALC.ini";
    constexpr const char* kProgramsDir = "/programs";
    constexpr const char* kRecoveryDir = "/recovery";
    constexpr const char* kRecoveryFile = "/recovery/unsaved.qkt";
    const bool owner = qkt_page_claim() != 0;
    qkt_page_mount_storage(kSettingsFile, kProgramsDir, kRecoveryDir);
    if (chdir(kProgramsDir) != 0) return 1;
    if (owner && !Exists(kSettingsFile)) std::ofstream(kSettingsFile) << kFirstSettings;
    {
        qkt::WebBackend web(kSettingsFile);
        qkt::platform_start(&web, &web);
        qkt::platform_set_clipboard(&web);
        qkt::ConfineFiles(kProgramsDir, {kSettingsFile, kRecoveryFile});
        const RECT main = CALC_MainWindowRect(kSettingsFile);
        qkt_page_start(main.right - main.left, main.bottom - main.top);
        CALC_RunApplication(kSettingsFile, owner ? 0 : 1, owner ? kRecoveryFile : nullptr);
        qkt::platform_stop();
    }
    qkt_page_ended(owner ? 0 : 1);
    return 0;
}
