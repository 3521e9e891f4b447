// Menu resources.
#include <cstring>

#include "resources/resources.h"

namespace qkt::res {

namespace {

const MenuItem kHelpItems[] = {
    {"&Index", 2010, nullptr, 0},      {"&Keyboard", 2011, nullptr, 0},   {"&Commands", 2012, nullptr, 0},
    {"&Procedures", 2013, nullptr, 0}, {"&Using Help", 2014, nullptr, 0},
};

const Menu kMenus[] = {
    {"HELPMENU", kHelpItems, static_cast<int>(sizeof kHelpItems / sizeof kHelpItems[0])},
};

}  // namespace

const Menu* find_menu(const char* name)
{
    if (!name) return nullptr;
    for (const Menu& m : kMenus)
        if (std::strcmp(m.name, name) == 0) return &m;
    return nullptr;
}

}  // namespace qkt::res
