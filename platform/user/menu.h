// Menus: the records behind HMENU, their layout on the bar and in dropdowns, and the
// calls the window manager makes into menu tracking besides those in window.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "gdi/objects.h"
#include "user/controls/control_paint.h"
#include "user/popup_surface.h"
#include "win32/resources.h"
#include "win32/user.h"

// The registered module an instance handle names (resources.cpp); null when none.
const RESOURCE_MODULE* FindResourceModule(HINSTANCE instance);

namespace brisvo::user {

struct MenuItem {
  std::string text;       // as written: '&' marks the mnemonic, spaces are kept
  UINT id = 0;            // command id; 0 for popups and separators
  UINT flags = 0;         // MF_GRAYED, MF_DISABLED, MF_POPUP, MF_SEPARATOR
  HMENU popup = nullptr;  // MF_POPUP: the nested menu, owned by this one

  bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  bool IsPopup() const { return (flags & MF_POPUP) != 0; }
  bool IsGrayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Menu {
  std::vector<MenuItem> items;
  HMENU parent = nullptr;  // nested menus: the menu whose popup item holds this one
};

// Null for a null, destroyed or foreign handle.
Menu* FindMenu(HMENU menu);

// The first item carrying `commandId`, depth first in item order through nested
// popups; null when none does.
MenuItem* FindMenuCommand(HMENU menu, UINT commandId);

// The character after the single '&' of `text`, upper-cased; 0 when none.
char MenuMnemonicOf(const std::string& text);

// ---- Layout (menu_layout.cpp) ----
// Sizes of the classic look at the dialog font.
struct MenuMetrics {
  int lineHeight;       // one text line
  int barHeight;        // the bar strip
  int barPadding;       // left and right of a bar item's text
  int popupBorder;      // raised frame and margin around a dropdown's items
  int itemHeight;       // one dropdown item
  int separatorHeight;  // one dropdown separator
  int textLeft;         // from an item's left edge to its text
  int arrowColumn;      // right of the widest text: room for the nested-popup arrow
};
const MenuMetrics& Metrics();

// Bar items left to right from x = 0, wrapped onto further rows of the bar's height
// when they do not fit in `width`, as the platform wraps its menu bar. Rectangles are
// relative to the strip's top-left corner.
std::vector<RECT> LayOutBar(const Menu& menu, int width);
// How many rows the bar takes at `width` (at least one).
int BarRows(const Menu& menu, int width);

// A dropdown's size and its items' rectangles, relative to the dropdown's top-left.
struct PopupLayout {
  SIZE size{0, 0};
  std::vector<RECT> items;
};
PopupLayout LayOutPopup(const Menu& menu);

// ---- Painting (menubar.cpp, menu_popup.cpp), in the look of user/controls/control_paint.h ----
// An item's text with its mnemonic underlined: greyed items embossed on the face, or
// plain grey on the highlight bar.
void DrawItemText(HDC dc, int x, int y, const std::string& text, bool greyed, bool highlighted);

// A dropdown shown as a popup above its owner.
class MenuPopup {
 public:
  enum class Placement { Below, Beside };
  // Shows `menu` next to `anchor` (screen): below it for the bar's items, beside it for
  // nested popups, moved or flipped to stay on the screen. Null when the display refuses.
  static std::unique_ptr<MenuPopup> Open(HMENU menu, const RECT& anchor, Placement placement,
                                         display::TopLevelId owner);
  ~MenuPopup();
  MenuPopup(const MenuPopup&) = delete;
  MenuPopup& operator=(const MenuPopup&) = delete;

  HMENU menu() const { return menu_; }
  display::TopLevelId displayId() const { return popup_->displayId(); }
  const RECT& screenRect() const { return popup_->screenRect(); }
  int selected() const { return selected_; }
  int itemCount() const { return static_cast<int>(layout_.items.size()); }

  RECT ItemScreenRect(int index) const;
  // The item under a screen point; -1 over the frame or outside.
  int ItemAt(POINT screen) const;
  bool Contains(POINT screen) const;
  // Highlights `index` (-1: none) and shows the change.
  void Select(int index);
  // Draws everything again (item states changed) and presents it.
  void Refresh();
  // Presents the surface again (the display lost it).
  void Present();

 private:
  MenuPopup() = default;
  void Paint();

  HMENU menu_ = nullptr;
  std::unique_ptr<PopupSurface> popup_;
  PopupLayout layout_;
  int selected_ = -1;
};

// ---- Tracking (menu_tracking.cpp) ----
// DefWindowProcA's WM_SYSKEYDOWN: Alt+letter opens the dropdown of the bar item with
// that mnemonic on the top-level window of `window`. True when a menu opened.
bool MenuHandleSysKey(HWND window, WPARAM virtualKey);

// Closes any open menu of `window` (any menu at all when null), sending nothing. The
// window manager calls it when the window is destroyed or disabled.
void MenuCancelTracking(HWND window);

// An open menu's records changed (items enabled, greyed or destroyed): repaints what is
// open, and closes everything when a menu it shows is gone.
void MenuTrackingRefresh();

// The state of menu tracking, for the window manager and for tests that drive menus.
struct MenuTrackingState {
  HWND window = nullptr;  // null when no menu is active
  int barItem = -1;       // the selected bar item
  int openPopups = 0;     // dropdowns open, the bar's own first
};
MenuTrackingState CurrentMenuTracking();
// Selected item of the open dropdown at `depth` (0 = the bar's own); -1 when none.
int MenuPopupSelection(int depth);
// Screen rectangles: a bar item of `window`, and an item of the open dropdown at `depth`.
// Empty when there is no such item.
RECT MenuBarItemScreenRect(HWND window, int index);
RECT MenuPopupItemScreenRect(int depth, int index);
display::TopLevelId MenuPopupDisplayId(int depth);

}  // namespace brisvo::user
