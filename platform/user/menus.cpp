// Menu records: loading them from the resource tables, destroying them, and the calls
// that read and change their items' states.
#include <cctype>
#include <cstdint>
#include <memory>

#include "common/handle_table.h"
#include "gdi/text_layout.h"
#include "user/menu.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

constexpr std::uint8_t kMenuTableTag = 0x4D;  // 'M'
// Resource tables nest popups by pointer; a deeper chain can only be a mistake.
constexpr int kMaxNesting = 16;
// Returned by EnableMenuItem and GetMenuState when the item is not found.
constexpr UINT kNotFound = 0xFFFFFFFFu;
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED;

struct MenuTable {
  HandleTable<Menu> menus{kMenuTableTag};
};

HandleTable<Menu>& Menus() { return ModuleState<MenuTable>().menus; }

HMENU AddMenu(std::unique_ptr<Menu> menu) {
  return reinterpret_cast<HMENU>(Menus().Add(std::move(menu)));
}

// The menu is removed from the table before its children are walked. A handle that is already gone
// returns at once, so nothing is removed twice.
void DestroyTree(HMENU handle) {
  std::unique_ptr<Menu> menu = Menus().Remove(reinterpret_cast<std::uintptr_t>(handle));
  if (!menu) return;
  for (const MenuItem& item : menu->items)
    if (item.popup) DestroyTree(item.popup);
}

// Builds the menu of `templates`; null when the nesting runs too deep or memory runs out.
HMENU BuildMenu(const MENU_TEMPLATE_ITEM* templates, std::size_t count, HMENU parent, int depth) {
  if (depth > kMaxNesting) return nullptr;
  HMENU handle = AddMenu(std::make_unique<Menu>());
  // A null handle means the table could not add the menu.
  if (!handle) return nullptr;
  Menu* menu = FindMenu(handle);
  menu->parent = parent;
  // Null templates build an empty menu rather than being read.
  if (!templates) count = 0;
  menu->items.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const MENU_TEMPLATE_ITEM& source = templates[i];
    MenuItem item;
    item.flags = source.flags & (MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR);
    if (item.IsSeparator()) {
      item.flags = MF_SEPARATOR;
    } else {
      item.text = source.text ? source.text : "";
      if (item.IsPopup()) {
        item.popup = BuildMenu(source.children, source.childCount, handle, depth + 1);
        // The failed child has already cleaned itself up. DestroyTree then removes this menu and
        // every child built before it, since they are already in its items.
        if (!item.popup) {
          DestroyTree(handle);
          return nullptr;
        }
      } else {
        item.id = source.id;
      }
    }
    menu->items.push_back(std::move(item));
  }
  return handle;
}

// Depth-first search in item order, so a match inside an earlier nested menu wins over a later
// item. The depth limit bounds the recursion.
MenuItem* FindCommandIn(Menu& menu, UINT commandId, int depth) {
  if (depth > kMaxNesting) return nullptr;
  for (MenuItem& item : menu.items) {
    if (item.IsSeparator()) continue;
    if (item.IsPopup()) {
      if (Menu* nested = FindMenu(item.popup))
        if (MenuItem* found = FindCommandIn(*nested, commandId, depth + 1)) return found;
    } else if (item.id == commandId) {
      return &item;
    }
  }
  return nullptr;
}

MenuItem* FindItem(HMENU handle, UINT id, UINT flags) {
  Menu* menu = FindMenu(handle);
  if (!menu) return nullptr;
  // With MF_BYPOSITION, id is a zero-based index into this menu only. Otherwise nested menus are
  // searched by command id as well.
  if (flags & MF_BYPOSITION) return id < menu->items.size() ? &menu->items[id] : nullptr;
  return FindCommandIn(*menu, id, 0);
}

// For a popup, the high byte holds the nested item count capped at 255. For example, 300 items
// give 0xFF00 together with MF_POPUP.
UINT StateOf(const MenuItem& item) {
  if (item.IsSeparator()) return MF_SEPARATOR;
  UINT state = item.flags & (kStateBits | MF_POPUP);
  if (item.IsPopup()) {
    const Menu* nested = FindMenu(item.popup);
    const std::size_t count = nested ? nested->items.size() : 0;
    state |= static_cast<UINT>(count > 0xFF ? 0xFF : count) << 8;
  }
  return state;
}

// Only integer resource ids are looked up; string names return null.
const MENU_RESOURCE* FindMenuResource(HINSTANCE instance, LPCSTR name) {
  const RESOURCE_MODULE* module = FindResourceModule(instance);
  if (!module || !module->menus || !IS_INTRESOURCE(name)) return nullptr;
  const int id = static_cast<int>(reinterpret_cast<UINT_PTR>(name));
  for (std::size_t i = 0; i < module->menuCount; ++i)
    if (module->menus[i].id == id) return &module->menus[i];
  return nullptr;
}

}  // namespace

void ResetMenus() { Menus().RemoveAll(); }

Menu* FindMenu(HMENU menu) { return Menus().Find(reinterpret_cast<std::uintptr_t>(menu)); }

MenuItem* FindMenuCommand(HMENU handle, UINT commandId) {
  Menu* menu = FindMenu(handle);
  return menu ? FindCommandIn(*menu, commandId, 0) : nullptr;
}

// Uppercased so the result compares directly with the virtual-key codes used for mnemonics.
char MenuMnemonicOf(const std::string& text) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(gdi::MnemonicOf(text))));
}

// found is optional. A missing command reports not grayed.
bool MenuIsGrayed(HMENU menu, UINT commandId, bool* found) {
  const MenuItem* item = FindMenuCommand(menu, commandId);
  if (found) *found = item != nullptr;
  return item && item->IsGrayed();
}

}  // namespace brisvo::user

using namespace brisvo::user;

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
  const MENU_RESOURCE* resource = FindMenuResource(instance, name);
  if (!resource) return nullptr;
  return BuildMenu(resource->items, resource->count, nullptr, 0);
}

BOOL DestroyMenu(HMENU handle) {
  Menu* menu = FindMenu(handle);
  if (!menu) return FALSE;
  // A nested menu destroyed on its own leaves its popup item empty.
  if (Menu* parent = FindMenu(menu->parent))
    for (MenuItem& item : parent->items)
      if (item.popup == handle) item.popup = nullptr;
  DestroyTree(handle);
  MenuTrackingRefresh();
  return TRUE;
}

UINT EnableMenuItem(HMENU menu, UINT id, UINT flags) {
  MenuItem* item = FindItem(menu, id, flags);
  if (!item) return kNotFound;
  // Only the grayed and disabled bits are replaced. The popup and separator flags stay, and the
  // previous state bits are returned.
  const UINT previous = item->flags & kStateBits;
  item->flags = (item->flags & ~kStateBits) | (flags & kStateBits);
  // The menu is redrawn only when the state actually changed.
  if (previous != (flags & kStateBits)) MenuTrackingRefresh();
  return previous;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
  const MenuItem* item = FindItem(menu, id, flags);
  return item ? StateOf(*item) : kNotFound;
}

int GetMenuItemCount(HMENU handle) {
  const Menu* menu = FindMenu(handle);
  // -1 for an unknown handle, so an empty menu (0) can be told apart.
  return menu ? static_cast<int>(menu->items.size()) : -1;
}

HMENU GetSubMenu(HMENU handle, int position) {
  const Menu* menu = FindMenu(handle);
  if (!menu || position < 0 || static_cast<std::size_t>(position) >= menu->items.size()) return nullptr;
  const MenuItem& item = menu->items[static_cast<std::size_t>(position)];
  // Null for a plain item, a separator, or a popup whose nested menu was destroyed.
  return item.IsPopup() && FindMenu(item.popup) ? item.popup : nullptr;
}
