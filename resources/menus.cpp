// Menu resources.
#include <cstring>

#include "protocol/messages.h"
#include "resources/resources.h"

namespace qkt::res {

namespace {

// Menus are constant tables: find_menu returns a pointer into kMenus, whose entry points to this
// item list.
const MenuItem kHelpItems[] = {
    {"&Index", kSysHelpIndex, nullptr, 0},
    {"&Keyboard", kSysHelpKeyboard, nullptr, 0},
    {"&Commands", kSysHelpCommands, nullptr, 0},
    {"&Procedures", kSysHelpProcedures, nullptr, 0},
    {"&Using Help", kSysHelpUsing, nullptr, 0},
};

// The item count is computed from the array, so it follows when items are added.
const Menu kMenus[] = {
    {"HELPMENU", kHelpItems, static_cast<int>(sizeof kHelpItems / sizeof kHelpItems[0])},
};

}  // namespace

const Menu* find_menu(const char* name)
{
    // strcmp must not be given null.
    if (!name) return nullptr;
    for (const Menu& m : kMenus)
        if (std::strcmp(m.name, name) == 0) return &m;
    return nullptr;
}

}  // namespace qkt::res
