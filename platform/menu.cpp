// Menus as data: the system menu of a window, popups, and the menus of the
// resources. Showing and tracking them belongs to the window frame drawing.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/menu_internal.h"
#include "platform/platform.h"
#include "platform/session.h"
#include "resources/resources.h"

namespace {

// Keeps menus as lists of items in one table and hands out the index into that table as the
// handle. Calls that take a menu handle look it up through Find or Locate first, so a zero,
// unknown or destroyed handle ends in the call's failure result. Menus nest by handle: a popup
// item names another menu of the same table, and destroying a menu destroys the popups below it. A
// system menu is an ordinary menu here, made on the first request for a window and remembered
// until it is reverted or the window goes.
struct Item {
    std::string text;
    UINT flags = 0;
    UINT id = 0;
    // Set when flags has MF_POPUP; id then stays 0.
    HMENU popup = 0;
};

struct Menu {
    // A destroyed menu keeps its slot with alive false, so the handles of the others stay valid.
    bool alive = false;
    std::vector<Item> items;
};

struct MenuTable {
    std::vector<Menu> menus = std::vector<Menu>(1);  // handle 0 is never used
    std::map<HWND, HMENU> systemMenus;
};
qkt::detail::Area<MenuTable> s_menus;

// The pointer leads into the vector and holds until NewMenu grows it; code that creates menus in
// between must look the handle up again.
Menu* Find(HMENU h)
{
    if (h == 0 || h >= s_menus->menus.size() || !s_menus->menus[h].alive) return nullptr;
    return &s_menus->menus[h];
}

// Takes the first dead slot before growing the table, so the number of a destroyed menu can come
// back for a new one. A handle must not be kept past DestroyMenu.
HMENU NewMenu()
{
    for (HMENU h = 1; h < s_menus->menus.size(); ++h) {
        if (!s_menus->menus[h].alive) {
            s_menus->menus[h] = Menu{true, {}};
            return h;
        }
    }
    s_menus->menus.push_back(Menu{true, {}});
    return static_cast<HMENU>(s_menus->menus.size() - 1);
}

// Index of an item by command id (also inside popups) or position; -1 if none.
Menu* Locate(HMENU menu, UINT position, UINT flags, int* index)
{
    Menu* m = Find(menu);
    if (!m) return nullptr;
    // Positions count in this menu alone and popups are not entered: with three items, 2 is found
    // and 3 is not.
    if (flags & MF_BYPOSITION) {
        if (position >= m->items.size()) return nullptr;
        *index = static_cast<int>(position);
        return m;
    }
    // Depth first in item order, and the first match wins. The menu returned may be a popup below
    // the one asked for, so callers must use index with the returned menu.
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const Item& it = m->items[i];
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == position) {
            *index = static_cast<int>(i);
            return m;
        }
        if (it.flags & MF_POPUP) {
            if (Menu* inner = Locate(it.popup, position, flags, index)) return inner;
        }
    }
    return nullptr;
}

Item MakeItem(UINT flags, UINT_PTR_T newItem, const char* text)
{
    Item it;
    // MF_BYPOSITION says how to find an item, not what it is, so it is not stored.
    it.flags = flags & ~MF_BYPOSITION;
    if (flags & MF_POPUP) it.popup = static_cast<HMENU>(newItem);
    else it.id = static_cast<UINT>(newItem);
    if (!(flags & MF_SEPARATOR) && text) it.text = text;
    return it;
}

HMENU FromResource(const qkt::res::MenuItem* items, int count)
{
    const HMENU h = NewMenu();
    for (int i = 0; i < count; ++i) {
        const qkt::res::MenuItem& r = items[i];
        Item it;
        if (!r.text) {
            it.flags = MF_SEPARATOR;
        } else if (r.popup) {
            it.flags = MF_POPUP;
            it.popup = FromResource(r.popup, r.popupCount);
            it.text = r.text;
        } else {
            it.id = r.id;
            it.text = r.text;
        }
        // Looked up by handle on each round, since the recursive call above may have grown the
        // table and moved the menus.
        s_menus->menus[h].items.push_back(it);
    }
    return h;
}

}  // namespace

HMENU CreatePopupMenu() { return NewMenu(); }

HMENU LoadMenu(HINSTANCE, const char* name)
{
    const qkt::res::Menu* m = name ? qkt::res::find_menu(name) : nullptr;
    return m ? FromResource(m->items, m->itemCount) : 0;
}

BOOL DestroyMenu(HMENU menu)
{
    Menu* m = Find(menu);
    if (!m) return FALSE;
    // The items are taken out and the menu is marked dead before its popups are destroyed, so a
    // menu met again on the way down is no longer found and the recursion ends.
    std::vector<Item> items = std::move(m->items);
    m->alive = false;
    m->items.clear();
    for (const Item& it : items)
        if (it.flags & MF_POPUP) DestroyMenu(it.popup);
    return TRUE;
}

// Without revert a window gets the same handle each time, including changes made to the menu
// since. With revert that menu is thrown away and the result is 0; the next plain call builds the
// standard one afresh.
HMENU GetSystemMenu(HWND hWnd, BOOL revert)
{
    if (!IsWindow(hWnd)) return 0;
    auto found = s_menus->systemMenus.find(hWnd);
    if (found != s_menus->systemMenus.end() && revert) {
        DestroyMenu(found->second);
        s_menus->systemMenus.erase(found);
        return 0;
    }
    if (found != s_menus->systemMenus.end()) return found->second;
    if (revert) return 0;
    const HMENU h = NewMenu();
    const bool sizeable = false;  // none of our windows has a sizing frame
    const DWORD style = GetWindowStyle(hWnd);
    AppendMenu(h, MF_STRING | MF_GRAYED, SC_RESTORE, "&Restore");
    AppendMenu(h, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(h, MF_STRING | (sizeable ? 0 : MF_GRAYED), SC_SIZE, "&Size");
    AppendMenu(h, MF_STRING | ((style & WS_MINIMIZEBOX) ? 0 : MF_GRAYED), SC_MINIMIZE, "Mi&nimize");
    AppendMenu(h, MF_STRING | MF_GRAYED, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(h, MF_SEPARATOR, 0, nullptr);
    AppendMenu(h, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    AppendMenu(h, MF_SEPARATOR, 0, nullptr);
    AppendMenu(h, MF_STRING | MF_GRAYED, SC_TASKLIST, "S&witch To...\tCtrl+Esc");
    s_menus->systemMenus[hWnd] = h;
    return h;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR_T newItem, const char* text)
{
    Menu* m = Find(menu);
    if (!m) return FALSE;
    m->items.push_back(MakeItem(flags, newItem, text));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR_T newItem, const char* text)
{
    int index = -1;
    Menu* m = Locate(menu, position, flags, &index);
    if (!m) {
        // An item that does not exist puts the new one at the end.
        return AppendMenu(menu, flags, newItem, text);
    }
    // At index 2 the new item becomes item 2 and the old one moves to 3. By command, it lands in
    // the popup where the id was found.
    m->items.insert(m->items.begin() + index, MakeItem(flags, newItem, text));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR_T newItem, const char* text)
{
    int index = -1;
    Menu* m = Locate(menu, position, flags, &index);
    if (!m) return FALSE;
    // The whole item is replaced, so a flag not passed again, such as MF_GRAYED, is gone.
    m->items[index] = MakeItem(flags, newItem, text);
    return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    int index = -1;
    Menu* m = Locate(menu, item, flags, &index);
    if (!m) return FALSE;
    Item& it = m->items[index];
    // Just the two gray bits change; passing neither enables the item.
    it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    const Menu* m = Find(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

int GetMenuItemID(HMENU menu, int position)
{
    const Menu* m = Find(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return -1;
    const Item& it = m->items[position];
    if (it.flags & MF_POPUP) return -1;
    if (it.flags & MF_SEPARATOR) return 0;
    return static_cast<int>(it.id);
}

HMENU GetSubMenu(HMENU menu, int position)
{
    const Menu* m = Find(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return 0;
    const Item& it = m->items[position];
    return (it.flags & MF_POPUP) ? it.popup : 0;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags)
{
    int index = -1;
    Menu* m = Locate(menu, item, flags, &index);
    if (!m || !buffer || maxCount <= 0) return 0;
    const std::string& text = m->items[index].text;
    // One byte is kept for the terminator: "&Restore" into a buffer of 5 becomes "&Res", and 4 is
    // returned.
    const int n = std::min(static_cast<int>(text.size()), maxCount - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    int index = -1;
    Menu* m = Locate(menu, item, flags, &index);
    // The failure value has every bit set, so compare against it before testing single flags.
    return m ? m->items[index].flags : static_cast<UINT>(-1);
}

namespace qkt::detail {
// Without this call the menu and its map entry would outlive the window.
void menus_window_destroyed(HWND hWnd)
{
    auto found = s_menus->systemMenus.find(hWnd);
    if (found == s_menus->systemMenus.end()) return;
    DestroyMenu(found->second);
    s_menus->systemMenus.erase(found);
}
}  // namespace qkt::detail
