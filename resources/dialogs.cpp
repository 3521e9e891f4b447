// Dialog templates.
#include <array>

#include "protocol/key_table.h"
#include "protocol/messages.h"
#include "resources/tables.h"
#include "resources/window_styles.h"

namespace qkt::res::tables {

namespace {

constexpr unsigned long kKeyStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_OWNERDRAW;

// The face: one owner-drawn button per key, in the order of the key table.
// Their places come from the face layout at creation, so the template's
// rectangles are placeholders.
constexpr auto kDeskItems = [] {
    std::array<DialogItem, kKeyCount> items{};
    for (int i = 0; i < kKeyCount; ++i) items[i] = {"Mybutton", "", kKeyTable[i].id, kKeyStyle, 0, 0, 1, 1};
    return items;
}();

// The file name dialog: the name field, the list of files and directories,
// the current directory, Ok and Cancel. The controls are made in this order.
constexpr unsigned long kControl = WS_CHILD | WS_VISIBLE;
const DialogItem kFileItems[] = {
    {"static", "File &Name:", kFileNameLabel, kControl | SS_LEFT | WS_GROUP, 4, 2, 60, 10},
    {"edit", "", kFileName, kControl | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 4, 14, 128, 12},
    {"static", "&Files in", kFileListLabel, kControl | SS_LEFT | WS_GROUP, 4, 31, 32, 10},
    {"listbox", "", kFileList, kControl | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT, 4, 43, 60, 57},
    {"static", "", kFileDirectory, kControl | SS_LEFT | WS_GROUP, 35, 31, 97, 10},
    {"button", "&Ok", 1, kControl | BS_DEFPUSHBUTTON | WS_TABSTOP, 78, 51, 41, 14},
    {"button", "Cancel", 2, kControl | BS_PUSHBUTTON | WS_TABSTOP, 79, 71, 40, 14},
};

constexpr int count(const auto& array) { return static_cast<int>(sizeof array / sizeof array[0]); }

}  // namespace

const Dialog kDialogs[] = {
    // A visible child without caption or border; the face sizes it from its picture.
    {"DESKBOX", WS_CHILD | WS_VISIBLE, 0, 0, 200, 349, nullptr, nullptr, 0, kDeskItems.data(), kKeyCount},
    // The notice and about boxes: a picture in a thin border; they take the
    // size of their picture when painted.
    {"LICENCEBOX", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 8, 8, nullptr, nullptr, 0, nullptr, 0},
    {"ABOUTBOX", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 8, 8, nullptr, nullptr, 0, nullptr, 0},
    // Placed from its owner's client area, in dialog units of its font.
    {"FILEBOX", WS_POPUP | WS_CAPTION, 147, 52, 135, 104, "", "Tms Rmn", 6, kFileItems, count(kFileItems)},
};
const int kDialogCount = count(kDialogs);

}  // namespace qkt::res::tables
