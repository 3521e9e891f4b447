// Dialog templates.
#include "resources/tables.h"

namespace qkt::res::tables {

namespace {

// Window styles, as platform/platform.h numbers them (resources depend on no
// other folder, so the few needed are repeated here).
constexpr unsigned long kWsChild = 0x40000000;
constexpr unsigned long kWsVisible = 0x10000000;
constexpr unsigned long kWsGroup = 0x00020000;
constexpr unsigned long kWsTabStop = 0x00010000;
constexpr unsigned long kBsOwnerDraw = 0x0000000B;
constexpr unsigned long kWsPopup = 0x80000000;
constexpr unsigned long kWsBorder = 0x00800000;
constexpr unsigned long kWsCaption = 0x00C00000;
constexpr unsigned long kWsVScroll = 0x00200000;
constexpr unsigned long kSsLeft = 0x0000;
constexpr unsigned long kEsAutoHScroll = 0x0080;
constexpr unsigned long kLbsNotify = 0x0001;
constexpr unsigned long kLbsSort = 0x0002;
constexpr unsigned long kBsPushButton = 0x0000;
constexpr unsigned long kBsDefPushButton = 0x0001;

constexpr unsigned long kKeyStyle = kWsChild | kWsVisible | kWsGroup | kWsTabStop | kBsOwnerDraw;

// The face: one owner-drawn button per key, in the order of the key rows.
// Their places come from the face layout at creation, so the template's
// rectangles are placeholders.
#define QKT_KEY(id) {"Mybutton", "", id, kKeyStyle, 0, 0, 1, 1}
const DialogItem kDeskItems[] = {
    QKT_KEY(3010), QKT_KEY(3011), QKT_KEY(3012), QKT_KEY(3013), QKT_KEY(3014), QKT_KEY(3015), QKT_KEY(3033),
    QKT_KEY(3030), QKT_KEY(3032), QKT_KEY(3020), QKT_KEY(3034), QKT_KEY(3031), QKT_KEY(3024), QKT_KEY(3029),
    QKT_KEY(3027), QKT_KEY(3021), QKT_KEY(3017), QKT_KEY(3035), QKT_KEY(3007), QKT_KEY(3008), QKT_KEY(3009),
    QKT_KEY(3022), QKT_KEY(3018), QKT_KEY(3004), QKT_KEY(3005), QKT_KEY(3006), QKT_KEY(3026), QKT_KEY(3036),
    QKT_KEY(3001), QKT_KEY(3002), QKT_KEY(3003), QKT_KEY(3025), QKT_KEY(3019), QKT_KEY(3000), QKT_KEY(3028),
    QKT_KEY(3023), QKT_KEY(3016),
};
#undef QKT_KEY

// The file name dialog: the name field, the list of files and directories,
// the current directory, Ok and Cancel. The controls are made in this order.
constexpr unsigned long kControl = kWsChild | kWsVisible;
const DialogItem kFileItems[] = {
    {"static", "File &Name:", 400, kControl | kSsLeft | kWsGroup, 4, 2, 60, 10},
    {"edit", "", 401, kControl | kWsBorder | kWsTabStop | kEsAutoHScroll, 4, 14, 128, 12},
    {"static", "&Files in", 402, kControl | kSsLeft | kWsGroup, 4, 31, 32, 10},
    {"listbox", "", 404, kControl | kWsBorder | kWsVScroll | kWsTabStop | kLbsNotify | kLbsSort, 4, 43, 60, 57},
    {"static", "", 403, kControl | kSsLeft | kWsGroup, 35, 31, 97, 10},
    {"button", "&Ok", 1, kControl | kBsDefPushButton | kWsTabStop, 78, 51, 41, 14},
    {"button", "Cancel", 2, kControl | kBsPushButton | kWsTabStop, 79, 71, 40, 14},
};

constexpr int count(const auto& array) { return static_cast<int>(sizeof array / sizeof array[0]); }

}  // namespace

const Dialog kDialogs[] = {
    // A visible child without caption or border; the face sizes it from its picture.
    {"DESKBOX", kWsChild | kWsVisible, 0, 0, 200, 349, nullptr, nullptr, 0, kDeskItems, count(kDeskItems)},
    // The notice and about boxes: a picture in a thin border; they take the
    // size of their picture when painted.
    {"LICENCEBOX", kWsPopup | kWsVisible | kWsBorder, 0, 0, 8, 8, nullptr, nullptr, 0, nullptr, 0},
    {"ABOUTBOX", kWsPopup | kWsVisible | kWsBorder, 0, 0, 8, 8, nullptr, nullptr, 0, nullptr, 0},
    // Placed from its owner's client area, in dialog units of its font.
    {"FILEBOX", kWsPopup | kWsCaption, 147, 52, 135, 104, "", "Tms Rmn", 6, kFileItems, count(kFileItems)},
};
const int kDialogCount = count(kDialogs);

}  // namespace qkt::res::tables
