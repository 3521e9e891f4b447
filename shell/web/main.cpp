// qktcalc in a web page: the calculator on the browser back-end. Program
// files live in a folder kept in IndexedDB (the file name dialog's start
// folder), the settings file in the page's local storage.
#include <unistd.h>

#include "frame/entry.h"
#include "shell/web/web_backend.h"

extern "C" {
int qkt_page_mount_storage(const char* settingsFile, const char* programsDir);
void qkt_page_start();
void qkt_page_ended();
}

int main()
{
    constexpr const char* kSettingsFile = "/settings/QKTCALC.ini";
    constexpr const char* kProgramsDir = "/programs";
    qkt_page_mount_storage(kSettingsFile, kProgramsDir);
    if (chdir(kProgramsDir) != 0) return 1;
    qkt_page_start();
    {
        qkt::WebBackend web(kSettingsFile);
        qkt::platform_start(&web, &web);
        qkt::platform_set_clipboard(&web);
        CALC_RunApplication(kSettingsFile, 0);
        qkt::platform_stop();
    }
    qkt_page_ended();
    return 0;
}
