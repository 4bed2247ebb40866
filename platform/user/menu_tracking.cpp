// Menu tracking: the menu bar and its dropdowns driven by mouse and keyboard.
//
// The window manager offers every input event here first (MenuHandleEvent). While a
// menu is active it takes the keyboard and the mouse; a chosen item closes everything
// and posts WM_COMMAND (high word 0) to the menu's window, so that the command runs
// after the menu has gone. Key releases always go on to the window manager, which keeps
// the keys' held state from them.
#include <cctype>
#include <memory>
#include <vector>

#include "user/menu.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

// Which item a freshly opened dropdown selects. None leaves nothing selected, which is what
// pointer opening uses; First and Last go through EdgeItem.
enum class Pick { None, First, Last };

// The single tracking state for the module, so at most one menu is active at a time. bar is the
// window's menu as it was at Begin; StillValid compares it to detect a replaced menu. popups is a
// stack: popups[d+1] is the nested dropdown of the item selected in popups[d].
struct Tracker {
  HWND window = nullptr;  // null: no menu is active
  HMENU bar = nullptr;
  int barItem = -1;
  std::vector<std::unique_ptr<MenuPopup>> popups;  // the bar item's dropdown first
  bool altArmed = false;   // Alt is down and nothing else was pressed since
  int swallowButton = 0;   // the release of a press that closed the menu
};

Tracker& State() { return ModuleState<Tracker>(); }

bool Active() { return State().window != nullptr; }

// A null id matches nothing. Otherwise this is a linear search of the top-level windows.
Window* TopLevelWithDisplayId(display::TopLevelId id) {
  if (!id) return nullptr;
  for (HWND handle : TopLevelWindows()) {
    Window* window = FindWindowRecord(handle);
    if (window && window->top && window->top->displayId == id) return window;
  }
  return nullptr;
}

// A window whose bar can be used now: shown, enabled, with a menu of at least one item.
Window* BarWindow(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window || !window->top || !window->visible || !window->enabled) return nullptr;
  const Menu* menu = FindMenu(window->menu);
  return menu && !menu->items.empty() ? window : nullptr;
}

// rect is the window's screen rect and WindowRectOnSurface its rect inside its surface, so the
// difference is the screen position of surface point (0,0). For example, rect.left 100 and
// whole.left 4 give origin.x 96, so surface x 10 is screen x 106.
POINT SurfaceOrigin(const Window& topLevel) {
  const RECT whole = WindowRectOnSurface(topLevel);
  return POINT{topLevel.rect.left - whole.left, topLevel.rect.top - whole.top};
}

// LayOutBar gives rects relative to the strip. Each is moved into surface coordinates, clipped to
// the strip, and then moved to screen coordinates. Empty rects are left in place so indices still
// match the menu's items.
std::vector<RECT> BarItemScreenRects(const Window& topLevel) {
  const Menu* menu = FindMenu(topLevel.menu);
  const RECT strip = MenuBarRect(topLevel);
  if (!menu || gdi::IsEmpty(strip)) return {};
  std::vector<RECT> rects = LayOutBar(*menu, strip.right - strip.left);
  const POINT origin = SurfaceOrigin(topLevel);
  for (RECT& r : rects) {
    if (gdi::IsEmpty(r)) continue;
    r = gdi::Intersect(RECT{r.left + strip.left, r.top + strip.top, r.right + strip.left, r.bottom + strip.top},
                       strip);
    r = RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
  }
  return rects;
}

// Half-open test: the right and bottom edges are outside.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The screen point of a pointer event: its coordinates are in the surface of the window
// the display names, which may be a dropdown or a top-level window.
bool ScreenPointOf(const display::Event& event, POINT* point) {
  for (const auto& popup : State().popups) {
    if (popup->displayId() == event.window) {
      *point = POINT{popup->screenRect().left + event.x, popup->screenRect().top + event.y};
      return true;
    }
  }
  if (Window* window = TopLevelWithDisplayId(event.window)) {
    const POINT origin = SurfaceOrigin(*window);
    *point = POINT{origin.x + event.x, origin.y + event.y};
    return true;
  }
  return false;
}

bool IsPopupDisplay(display::TopLevelId id) {
  for (const auto& popup : State().popups)
    if (popup->displayId() == id) return true;
  return false;
}

// ---- What is open ----

void RepaintBar(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window || !window->top || !window->visible) return;
  PaintMenuBar(*window);
  PresentAll();
}

// Pops the deepest dropdown first until only `keep` remain; keep 0 releases them all.
void ClosePopupsAbove(std::size_t keep) {
  Tracker& t = State();
  while (t.popups.size() > keep) t.popups.pop_back();
}

// The window is captured before the state is cleared. The bar is repainted after t.window is null,
// so PaintMenuBar sees no tracking and draws no selected item.
void End() {
  Tracker& t = State();
  const HWND window = t.window;
  ClosePopupsAbove(0);
  t.window = nullptr;
  t.bar = nullptr;
  t.barItem = -1;
  RepaintBar(window);
}

// Everything the tracker shows still exists: the window, its menu, every dropdown's menu.
bool StillValid() {
  const Tracker& t = State();
  const Window* window = FindWindowRecord(t.window);
  if (!window || window->menu != t.bar || !window->enabled || !window->visible) return false;
  const Menu* bar = FindMenu(t.bar);
  if (!bar || t.barItem < 0 || static_cast<std::size_t>(t.barItem) >= bar->items.size()) return false;
  for (const auto& popup : t.popups)
    if (!FindMenu(popup->menu())) return false;
  return true;
}

// Ends any current tracking first, so only one window is ever tracked. Begin only selects the bar
// item; it opens no dropdown.
void Begin(Window& window, int barItem) {
  Tracker& t = State();
  if (Active()) End();
  t.window = window.handle;
  t.bar = window.menu;
  t.barItem = barItem;
  RepaintBar(t.window);
}

// The item a keyboard-opened dropdown starts on: the first or last that is no separator.
int EdgeItem(const Menu& menu, Pick pick) {
  const int count = static_cast<int>(menu.items.size());
  if (pick == Pick::First)
    for (int i = 0; i < count; ++i)
      if (!menu.items[static_cast<std::size_t>(i)].IsSeparator()) return i;
  if (pick == Pick::Last)
    for (int i = count - 1; i >= 0; --i)
      if (!menu.items[static_cast<std::size_t>(i)].IsSeparator()) return i;
  return -1;
}

// The program may fill a dropdown in before it shows (WM_INITMENUPOPUP); true when the
// tracker's menus survived that.
bool SendInitMenuPopup(HMENU submenu, int index) {
  const Tracker& t = State();
  SendMessageA(t.window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(submenu), MAKELPARAM(index, FALSE));
  if (Active() && StillValid()) return true;
  if (Active()) End();
  return false;
}

// The message goes out before the dropdown is laid out, so items the program adds in response are
// shown. When Open fails (for example, the menu is now empty), nothing is pushed and the item
// stays selected without a dropdown.
void OpenPopup(HMENU submenu, int index, const RECT& anchor, MenuPopup::Placement placement, Pick pick) {
  if (!SendInitMenuPopup(submenu, index)) return;
  Tracker& t = State();
  const Window* window = FindWindowRecord(t.window);
  std::unique_ptr<MenuPopup> popup = MenuPopup::Open(submenu, anchor, placement, window->top->displayId);
  if (!popup) return;
  if (const Menu* menu = FindMenu(submenu)) popup->Select(EdgeItem(*menu, pick));
  t.popups.push_back(std::move(popup));
}

// The window is read before End clears it. The command is posted rather than sent, so the program
// handles it after the menu has closed.
void Choose(UINT commandId) {
  const HWND window = State().window;
  End();
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

// Selects bar item `index` and, when `open`, shows its dropdown.
void SelectBarItem(int index, bool open, Pick pick) {
  Tracker& t = State();
  const Menu* bar = FindMenu(t.bar);
  Window* window = FindWindowRecord(t.window);
  if (!bar || !window || index < 0 || static_cast<std::size_t>(index) >= bar->items.size()) return;
  ClosePopupsAbove(0);
  t.barItem = index;
  const MenuItem& item = bar->items[static_cast<std::size_t>(index)];
  if (open && item.IsPopup() && !item.IsGrayed() && FindMenu(item.popup)) {
    const std::vector<RECT> rects = BarItemScreenRects(*window);
    if (static_cast<std::size_t>(index) < rects.size())
      OpenPopup(item.popup, index, rects[static_cast<std::size_t>(index)], MenuPopup::Placement::Below, pick);
  }
  // OpenPopup may have ended tracking through WM_INITMENUPOPUP, and then there is no bar selection
  // left to repaint.
  if (Active()) RepaintBar(t.window);
}

// Opens the nested dropdown of item `index` of the dropdown at `depth`, closing deeper ones.
void OpenNested(std::size_t depth, int index, Pick pick) {
  Tracker& t = State();
  if (depth >= t.popups.size()) return;
  MenuPopup& parent = *t.popups[depth];
  const Menu* menu = FindMenu(parent.menu());
  if (!menu || index < 0 || static_cast<std::size_t>(index) >= menu->items.size()) return;
  const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
  parent.Select(index);
  if (t.popups.size() > depth + 1 && t.popups[depth + 1]->menu() == item.popup) {
    t.popups[depth + 1]->Select(-1);
    ClosePopupsAbove(depth + 2);
    if (pick != Pick::None)
      if (const Menu* nested = FindMenu(item.popup)) t.popups[depth + 1]->Select(EdgeItem(*nested, pick));
    return;
  }
  // Anything deeper is closed before a grayed or plain item is selected, so a stale nested
  // dropdown never stays beside a different item.
  ClosePopupsAbove(depth + 1);
  if (!item.IsPopup() || item.IsGrayed() || !FindMenu(item.popup)) return;
  OpenPopup(item.popup, index, parent.ItemScreenRect(index), MenuPopup::Placement::Beside, pick);
}

// Enter, a mnemonic or a click on an item of the dropdown at `depth`.
void Activate(std::size_t depth, int index, Pick pickInNested) {
  Tracker& t = State();
  if (depth >= t.popups.size()) return;
  const Menu* menu = FindMenu(t.popups[depth]->menu());
  if (!menu || index < 0 || static_cast<std::size_t>(index) >= menu->items.size()) return;
  const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
  if (item.IsSeparator() || item.IsGrayed()) return;
  if (item.IsPopup())
    OpenNested(depth, index, pickInNested);
  else
    Choose(item.id);
}

// ---- Keyboard ----

int WrappedStep(const Menu& menu, int from, int step) {
  const int count = static_cast<int>(menu.items.size());
  if (count == 0) return -1;
  int index = from < 0 ? (step > 0 ? -1 : count) : from;
  for (int tries = 0; tries < count; ++tries) {
    index = (index + step + count) % count;
    if (!menu.items[static_cast<std::size_t>(index)].IsSeparator()) return index;
  }
  return -1;
}

// The new bar item opens its dropdown only if one was already open.
void MoveAlongBar(int step) {
  Tracker& t = State();
  const Menu* bar = FindMenu(t.bar);
  if (!bar) return;
  const int next = WrappedStep(*bar, t.barItem, step);
  if (next >= 0) SelectBarItem(next, !t.popups.empty(), Pick::First);
}

// Without a dropdown the bar is searched, and the first match wins. A grayed popup item is still
// selected, but SelectBarItem does not open it. With dropdowns open, only the deepest one is
// searched.
void MnemonicKey(char letter) {
  Tracker& t = State();
  if (t.popups.empty()) {
    const Menu* bar = FindMenu(t.bar);
    for (std::size_t i = 0; bar && i < bar->items.size(); ++i) {
      const MenuItem& item = bar->items[i];
      if (item.IsSeparator() || MenuMnemonicOf(item.text) != letter) continue;
      if (item.IsPopup())
        SelectBarItem(static_cast<int>(i), true, Pick::First);
      else if (!item.IsGrayed())
        Choose(item.id);
      return;
    }
    return;
  }
  const std::size_t depth = t.popups.size() - 1;
  MenuPopup& popup = *t.popups[depth];
  const Menu* menu = FindMenu(popup.menu());
  if (!menu) return;
  std::vector<int> matches;
  for (std::size_t i = 0; i < menu->items.size(); ++i)
    if (!menu->items[i].IsSeparator() && MenuMnemonicOf(menu->items[i].text) == letter)
      matches.push_back(static_cast<int>(i));
  if (matches.empty()) return;
  // A single match is selected and activated at once. A grayed match is left selected with nothing
  // run.
  if (matches.size() == 1) {
    popup.Select(matches.front());
    Activate(depth, matches.front(), Pick::First);
    return;
  }
  // Several items share the letter: each press moves to the next of them.
  int next = matches.front();
  for (int index : matches)
    if (index > popup.selected()) {
      next = index;
      break;
    }
  popup.Select(next);
}

// Virtual-key codes for letters and digits equal their uppercase ASCII codes, so these ranges are
// A to Z and 0 to 9.
bool IsMnemonicKey(int vk) { return (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'); }

// Every key press reaches here while tracking, and TrackingEvent takes them all, including ones
// with no case below.
void TrackingKey(const display::Event& event) {
  Tracker& t = State();
  const int vk = event.virtualKey;
  switch (vk) {
    case VK_MENU:
    case VK_F10:
      End();
      return;
    // Escape closes only the deepest dropdown. When that was the bar item's dropdown, the bar item
    // stays selected and is redrawn flat.
    case VK_ESCAPE:
      if (t.popups.empty()) {
        End();
      } else {
        ClosePopupsAbove(t.popups.size() - 1);
        if (t.popups.empty()) RepaintBar(t.window);
      }
      return;
    // In a nested dropdown Left closes it. At the first level it moves to the previous bar item
    // instead.
    case VK_LEFT:
      if (t.popups.size() >= 2)
        ClosePopupsAbove(t.popups.size() - 1);
      else
        MoveAlongBar(-1);
      return;
    // Right opens the selected item's nested dropdown when it has one. Otherwise it moves to the
    // next bar item, even from deep inside nested dropdowns.
    case VK_RIGHT:
      if (!t.popups.empty()) {
        const std::size_t depth = t.popups.size() - 1;
        const Menu* menu = FindMenu(t.popups[depth]->menu());
        const int selected = t.popups[depth]->selected();
        if (menu && selected >= 0) {
          const MenuItem& item = menu->items[static_cast<std::size_t>(selected)];
          if (item.IsPopup() && !item.IsGrayed()) {
            OpenNested(depth, selected, Pick::First);
            return;
          }
        }
      }
      MoveAlongBar(+1);
      return;
    case VK_DOWN:
    case VK_UP: {
      const int step = vk == VK_DOWN ? 1 : -1;
      if (t.popups.empty()) {
        // With only the bar selected, Down opens the dropdown on its first item and Up opens it on
        // its last.
        SelectBarItem(t.barItem, true, step > 0 ? Pick::First : Pick::Last);
        return;
      }
      MenuPopup& popup = *t.popups.back();
      if (const Menu* menu = FindMenu(popup.menu())) popup.Select(WrappedStep(*menu, popup.selected(), step));
      return;
    }
    case VK_RETURN:
      if (t.popups.empty()) {
        const Menu* bar = FindMenu(t.bar);
        const MenuItem& item = bar->items[static_cast<std::size_t>(t.barItem)];
        if (item.IsPopup())
          SelectBarItem(t.barItem, true, Pick::First);
        else if (!item.IsGrayed() && !item.IsSeparator())
          Choose(item.id);
        return;
      }
      Activate(t.popups.size() - 1, t.popups.back()->selected(), Pick::First);
      return;
    default:
      // Letters typed with Control are not mnemonics.
      if (IsMnemonicKey(vk) && (event.modifiers & display::kControl) == 0) MnemonicKey(static_cast<char>(vk));
      return;
  }
}

// Prefers the top-level window the event arrived in, then the focus window's top level, then the
// active window's.
HWND KeyboardWindow(const display::Event& event) {
  if (Window* window = TopLevelWithDisplayId(event.window)) return window->handle;
  if (HWND focus = GetFocus()) return TopLevelOf(focus);
  return TopLevelOf(GetActiveWindow());
}

// Keys while no menu is active: Alt pressed and released alone, or F10, selects the
// first bar item. Returns true when the key was taken.
bool IdleKey(const display::Event& event) {
  Tracker& t = State();
  const std::uint32_t others = display::kShift | display::kControl;
  if (event.type == display::Event::Type::KeyUp) {
    if (event.virtualKey != VK_MENU) return false;
    const bool alone = t.altArmed;
    t.altArmed = false;
    if (!alone) return false;
    if (Window* window = BarWindow(KeyboardWindow(event))) {
      if (const Menu* bar = FindMenu(window->menu)) Begin(*window, EdgeItem(*bar, Pick::First));
    }
    // Returning false even after Begin lets the window manager still record that Alt was released.
    return false;  // the release still updates the held keys
  }
  if (event.virtualKey == VK_MENU) {
    // Auto-repeats are ignored, so holding Alt keeps the state set by the first press.
    if (!event.repeat) t.altArmed = (event.modifiers & others) == 0;
    return false;
  }
  t.altArmed = false;
  // F10 counts only with no Shift, Control or Alt.
  if (event.virtualKey == VK_F10 && (event.modifiers & (others | display::kAlt)) == 0) {
    Window* window = BarWindow(KeyboardWindow(event));
    const Menu* bar = window ? FindMenu(window->menu) : nullptr;
    if (!bar) return false;
    Begin(*window, EdgeItem(*bar, Pick::First));
    return true;
  }
  return false;
}

// ---- Mouse ----

struct Hit {
  enum class Where { Outside, Popup, Bar } where = Where::Outside;
  std::size_t depth = 0;  // Popup: which dropdown
  int item = -1;          // the item under the point; -1 over a frame or an empty part of the bar
};

// Deepest dropdowns are tested first, because a nested dropdown can overlap its parent and is the
// one on top. The bar strip is then moved to screen coordinates before it is tested.
Hit HitTest(POINT p) {
  Tracker& t = State();
  for (std::size_t d = t.popups.size(); d-- > 0;) {
    if (t.popups[d]->Contains(p)) return Hit{Hit::Where::Popup, d, t.popups[d]->ItemAt(p)};
  }
  if (Window* window = FindWindowRecord(t.window)) {
    const RECT strip = MenuBarRect(*window);
    const POINT origin = SurfaceOrigin(*window);
    const RECT onScreen{strip.left + origin.x, strip.top + origin.y, strip.right + origin.x, strip.bottom + origin.y};
    if (Inside(onScreen, p)) {
      const std::vector<RECT> rects = BarItemScreenRects(*window);
      for (std::size_t i = 0; i < rects.size(); ++i)
        if (Inside(rects[i], p)) return Hit{Hit::Where::Bar, 0, static_cast<int>(i)};
      return Hit{Hit::Where::Bar, 0, -1};
    }
  }
  return Hit{};
}

// Hovering: the item under the pointer is highlighted; a nested popup's item opens it.
void TrackingMove(POINT p) {
  Tracker& t = State();
  const Hit hit = HitTest(p);
  if (hit.where == Hit::Where::Bar && hit.item >= 0 && hit.item != t.barItem) {
    SelectBarItem(hit.item, !t.popups.empty(), Pick::None);
    return;
  }
  if (hit.where != Hit::Where::Popup || hit.item < 0) return;
  MenuPopup& popup = *t.popups[hit.depth];
  const Menu* menu = FindMenu(popup.menu());
  if (!menu) return;
  const MenuItem& item = menu->items[static_cast<std::size_t>(hit.item)];
  if (item.IsSeparator()) {
    ClosePopupsAbove(hit.depth + 1);
    popup.Select(-1);
    return;
  }
  if (item.IsPopup()) {
    // A popup item is opened only when it is not yet selected, or when nothing deeper is open.
    // This stops every small movement from reopening the same dropdown.
    if (popup.selected() != hit.item || t.popups.size() <= hit.depth + 1) OpenNested(hit.depth, hit.item, Pick::None);
    return;
  }
  ClosePopupsAbove(hit.depth + 1);
  popup.Select(hit.item);
}

// A press inside a dropdown only moves the selection; the item runs on release. A press on the bar
// item whose dropdown is already open, on an empty part of the bar, or outside ends tracking.
// swallowButton is then set so that press's release is not delivered.
void TrackingPress(POINT p, int button) {
  Tracker& t = State();
  const Hit hit = HitTest(p);
  switch (hit.where) {
    case Hit::Where::Popup:
      TrackingMove(p);
      return;
    case Hit::Where::Bar:
      // A different item, or the same item while its dropdown is closed, opens that item's
      // dropdown.
      if (hit.item >= 0 && (hit.item != t.barItem || t.popups.empty())) {
        SelectBarItem(hit.item, true, Pick::None);
        return;
      }
      break;  // the open item again, or no item: close
    case Hit::Where::Outside:
      break;
  }
  End();
  State().swallowButton = button;
}

// A release anywhere else does nothing. This lets a press on the bar be dragged and released onto
// a dropdown item.
void TrackingRelease(POINT p) {
  Tracker& t = State();
  const Hit hit = HitTest(p);
  if (hit.where == Hit::Where::Popup && hit.item >= 0) {
    Activate(hit.depth, hit.item, Pick::None);
    return;
  }
  if (hit.where == Hit::Where::Bar && hit.item >= 0 && hit.item == t.barItem) {
    const MenuItem& item = FindMenu(t.bar)->items[static_cast<std::size_t>(hit.item)];
    if (!item.IsPopup() && !item.IsSeparator() && !item.IsGrayed()) Choose(item.id);
  }
}

// A press on a bar item while no menu is active opens that item.
bool IdlePress(const display::Event& event) {
  const Window* pressed = TopLevelWithDisplayId(event.window);
  Window* window = pressed ? BarWindow(pressed->handle) : nullptr;
  if (!window) return false;
  const RECT strip = MenuBarRect(*window);
  if (!Inside(strip, POINT{event.x, event.y})) return false;
  if (event.button != 1) return true;
  POINT p;
  if (!ScreenPointOf(event, &p)) return true;
  const std::vector<RECT> rects = BarItemScreenRects(*window);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (!Inside(rects[i], p)) continue;
    // A press on the bar of a window in the background brings it forward first.
    const HWND handle = window->handle;
    if (GetActiveWindow() != handle) SetActiveWindow(handle);
    // SetActiveWindow can run the program's code, so the window is looked up again before it is
    // used.
    window = BarWindow(handle);
    if (!window) return true;
    Begin(*window, static_cast<int>(i));
    SelectBarItem(static_cast<int>(i), true, Pick::None);
    return true;
  }
  return true;
}

// Key presses, characters and wheel events are swallowed while tracking, but key releases pass on.
// A press in no known surface ends tracking and swallows its release. Only buttons 1 and 3 act on
// release.
bool TrackingEvent(const display::Event& event) {
  using Type = display::Event::Type;
  Tracker& t = State();
  POINT p{0, 0};
  switch (event.type) {
    case Type::KeyDown:
      TrackingKey(event);
      return true;
    case Type::KeyUp:
      return false;
    case Type::Character:
    case Type::MouseWheel:
      return true;
    case Type::MouseMove:
      if (ScreenPointOf(event, &p)) TrackingMove(p);
      return true;
    case Type::MouseDown:
      if (ScreenPointOf(event, &p))
        TrackingPress(p, event.button);
      else {
        End();
        t.swallowButton = event.button;
      }
      return true;
    case Type::MouseUp:
      if (event.button == 1 || event.button == 3)
        if (ScreenPointOf(event, &p)) TrackingRelease(p);
      return true;
    default:
      break;
  }
  // Events for dropdown surfaces are taken; an expose re-presents that dropdown. Closing, resizing
  // or moving another window, or quitting, ends tracking and still passes the event on.
  if (IsPopupDisplay(event.window)) {
    if (event.type == Type::Exposed)
      for (const auto& popup : t.popups)
        if (popup->displayId() == event.window) popup->Present();
    return true;
  }
  if (event.type == Type::CloseRequest || event.type == Type::Resized || event.type == Type::Moved ||
      event.type == Type::Quit)
    End();
  return false;
}

}  // namespace

// Stale tracking is ended before anything else, so no event is handled against destroyed state.
// The release of a press that closed the menu is consumed here, before the active check, so the
// window never receives a release without its press. Any new press clears a pending swallow.
bool MenuHandleEvent(const display::Event& event) {
  using Type = display::Event::Type;
  Tracker& t = State();
  if (Active() && !StillValid()) End();
  if (event.type == Type::MouseDown) t.altArmed = false;
  if (event.type == Type::MouseUp && t.swallowButton == event.button) {
    t.swallowButton = 0;
    return true;
  }
  if (event.type == Type::MouseDown) t.swallowButton = 0;
  if (Active()) return TrackingEvent(event);
  switch (event.type) {
    case Type::KeyDown:
    case Type::KeyUp:
      return IdleKey(event);
    case Type::MouseDown:
      return IdlePress(event);
    default:
      return false;
  }
}

// Codes above 0xFF are rejected before the narrowing cast. A match starts tracking even for a
// plain command; Choose then ends it. A grayed plain item is left selected on the bar.
bool MenuHandleSysKey(HWND window, WPARAM virtualKey) {
  if (Active() || virtualKey > 0xFF) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<int>(virtualKey)));
  if (!IsMnemonicKey(letter)) return false;
  Window* topLevel = BarWindow(TopLevelOf(window));
  if (!topLevel) return false;
  const Menu* bar = FindMenu(topLevel->menu);
  for (std::size_t i = 0; i < bar->items.size(); ++i) {
    const MenuItem& item = bar->items[i];
    if (item.IsSeparator() || MenuMnemonicOf(item.text) != letter) continue;
    Begin(*topLevel, static_cast<int>(i));
    if (item.IsPopup())
      SelectBarItem(static_cast<int>(i), true, Pick::First);
    else if (!item.IsGrayed())
      Choose(item.id);
    return true;
  }
  return false;
}

// A null window cancels tracking for whichever window has it.
void MenuCancelTracking(HWND window) {
  if (Active() && (!window || window == State().window)) End();
}

// The dropdowns close while their menus and the display still exist.
void ResetMenuTracking() {
  if (Active()) End();
  State() = Tracker{};
}

// Runs after menus change, as EnableMenuItem and DestroyMenu do. Tracking whose menus are gone
// ends; otherwise every open dropdown and the bar are redrawn.
void MenuTrackingRefresh() {
  if (!Active()) return;
  if (!StillValid()) {
    End();
    return;
  }
  for (const auto& popup : State().popups) popup->Refresh();
  RepaintBar(State().window);
}

// Returns the default state when no menu is active. PaintMenuBar uses this to decide which bar
// item to highlight.
MenuTrackingState CurrentMenuTracking() {
  const Tracker& t = State();
  if (!t.window) return MenuTrackingState{};
  return MenuTrackingState{t.window, t.barItem, static_cast<int>(t.popups.size())};
}

// A depth outside the open stack gives -1.
int MenuPopupSelection(int depth) {
  const Tracker& t = State();
  if (depth < 0 || static_cast<std::size_t>(depth) >= t.popups.size()) return -1;
  return t.popups[static_cast<std::size_t>(depth)]->selected();
}

// An unknown window, a negative index or an index past the laid-out items gives an empty rect.
RECT MenuBarItemScreenRect(HWND handle, int index) {
  const Window* window = FindWindowRecord(handle);
  if (!window || index < 0) return RECT{0, 0, 0, 0};
  const std::vector<RECT> rects = BarItemScreenRects(*window);
  return static_cast<std::size_t>(index) < rects.size() ? rects[static_cast<std::size_t>(index)] : RECT{0, 0, 0, 0};
}

RECT MenuPopupItemScreenRect(int depth, int index) {
  const Tracker& t = State();
  if (depth < 0 || static_cast<std::size_t>(depth) >= t.popups.size()) return RECT{0, 0, 0, 0};
  return t.popups[static_cast<std::size_t>(depth)]->ItemScreenRect(index);
}

// A depth outside the open stack gives 0.
display::TopLevelId MenuPopupDisplayId(int depth) {
  const Tracker& t = State();
  if (depth < 0 || static_cast<std::size_t>(depth) >= t.popups.size()) return 0;
  return t.popups[static_cast<std::size_t>(depth)]->displayId();
}

}  // namespace brisvo::user
