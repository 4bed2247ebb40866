// The window table: creating and destroying windows, and finding them again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "user/menu.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

constexpr std::uint8_t kWindowTableTag = 0x57;  // 'W'

// Records are keyed by handle value. RaiseInZOrder moves a window to the end of topLevels, so the
// last entry is topmost.
struct WindowTable {
  HandleTable<Window> records{kWindowTableTag};
  std::vector<HWND> topLevels;  // bottom to top
};

WindowTable& Table() { return ModuleState<WindowTable>(); }

HWND HandleOf(std::uintptr_t value) { return reinterpret_cast<HWND>(value); }
std::uintptr_t ValueOf(HWND handle) { return reinterpret_cast<std::uintptr_t>(handle); }

LONG ClampExtent(int value) { return value < 0 ? 0 : value; }

// CW_USEDEFAULT places a top-level window at 3/4 of the work area, centred.
void ApplyDefaultPlacement(int& x, int& y, int& width, int& height) {
  const bool defaultPosition = x == CW_USEDEFAULT;
  const bool defaultSize = width == CW_USEDEFAULT;
  if (!defaultPosition && !defaultSize) return;
  RECT work = display::CurrentDisplay().WorkArea();
  const int workWidth = work.right - work.left;
  const int workHeight = work.bottom - work.top;
  if (defaultSize) {
    width = workWidth * 3 / 4;
    height = workHeight * 3 / 4;
  }
  if (defaultPosition) {
    x = work.left + (workWidth - width) / 2;
    y = work.top + (workHeight - height) / 2;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
  }
}

// A name starting with '#' is loaded by number, e.g. "#101" as resource 101. Any other name is
// loaded by name.
HMENU ClassMenu(const WindowClass& windowClass, HINSTANCE instance) {
  if (windowClass.menuName.empty()) return nullptr;
  if (windowClass.menuName[0] == '#')
    return LoadMenuA(instance, MAKEINTRESOURCEA(std::atoi(windowClass.menuName.c_str() + 1)));
  return LoadMenuA(instance, windowClass.menuName.c_str());
}

WindowClass* ClassNamed(LPCSTR className) {
  if (!className) return nullptr;
  // An atom passed in place of a name is looked up by atom.
  if (IS_INTRESOURCE(className)) return FindClassByAtom(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(className)));
  return FindClass(className);
}

// A top-level window's place on the display and the surface it is composed into.
void CreateDisplayTopLevel(Window& window) {
  display::Display& screen = display::CurrentDisplay();
  display::TopLevelRequest request;
  request.bounds = window.rect;
  request.title = window.text;
  request.decorated = (window.style & WS_CAPTION) == WS_CAPTION;
  request.resizable = (window.style & WS_THICKFRAME) != 0;
  if (Window* owner = FindWindowRecord(window.owner); owner && owner->top) {
    request.owner = owner->top->displayId;
    request.modal = (window.exStyle & WS_EX_DLGMODALFRAME) != 0;
  }
  window.top = std::make_unique<TopLevelState>();
  window.top->displayId = screen.CreateTopLevel(request);
  ResizeSurface(window);
}

void SendIconToDisplay(Window& window) {
  if (!window.top || !window.windowClass || !window.windowClass->icon) return;
  gdi::Bitmap* picture = gdi::FindBitmap(window.windowClass->icon);
  // A window without an icon, or an icon bitmap without pixels, keeps no icon on the display.
  if (!picture || !picture->Pixels()) return;
  gdi::Surface surface = picture->AsSurface();
  // The icon pictures keep their transparent parts in the colour of their top-left pixel.
  display::CurrentDisplay().SetIcon(window.top->displayId, surface, surface.Row(0)[0]);
}

// The window is removed from both its parent's children and the top-level list. Only one list
// holds it, and removal from the other does nothing.
void RemoveFromParent(Window& window) {
  if (Window* parent = FindWindowRecord(window.parent)) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window.handle), siblings.end());
  }
  auto& tops = Table().topLevels;
  tops.erase(std::remove(tops.begin(), tops.end(), window.handle), tops.end());
}

// The record leaves the table: its handle is stale from now on.
void ReleaseRecord(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  ForgetWindowInput(handle);
  ForgetOpenContexts(handle);
  RemoveFromParent(*window);
  if (window->top && window->top->displayId) {
    display::CurrentDisplay().DestroyTopLevel(window->top->displayId);
    window->top->displayId = 0;
  }
  KeepDestroyedRecord(Table().records.Remove(ValueOf(handle)));
}

// WM_DESTROY to the window before its children, WM_NCDESTROY after them.
void DestroyTree(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  window->destroying = true;
  window->visible = false;
  SendMessageA(handle, WM_DESTROY, 0, 0);
  window = FindWindowRecord(handle);
  if (!window) return;
  std::vector<HWND> children = window->children;
  for (HWND child : children) {
    if (Window* record = FindWindowRecord(child); record && !record->destroying) DestroyTree(child);
  }
  SendMessageA(handle, WM_NCDESTROY, 0, 0);
  ReleaseRecord(handle);
}

}  // namespace

Window* FindWindowRecord(HWND handle) { return Table().records.Find(ValueOf(handle)); }

// Walks parent links to the top. An unknown handle gives null, as does a parent that cannot be
// found.
HWND TopLevelOf(HWND handle) {
  Window* window = FindWindowRecord(handle);
  while (window && window->parent) {
    handle = window->parent;
    window = FindWindowRecord(handle);
  }
  return window ? handle : nullptr;
}

// Returns a copy, so callers can destroy windows while looping over it.
std::vector<HWND> TopLevelWindows() { return Table().topLevels; }

// Topmost first, each with its usual messages; one window's destruction may take others
// with it (the windows it owns), so the list is read again after each.
void DestroyAllWindows() {
  for (;;) {
    // Windows already being destroyed are skipped; DestroyWindow refuses them, so picking one
    // again would loop forever.
    const std::vector<HWND>& tops = Table().topLevels;
    auto live = std::find_if(tops.rbegin(), tops.rend(), [](HWND handle) {
      const Window* window = FindWindowRecord(handle);
      return window && !window->destroying;
    });
    if (live == tops.rend()) break;
    DestroyWindow(*live);
  }
}

// Id 0 means no display window, so it never matches.
HWND TopLevelForDisplay(display::TopLevelId id) {
  if (id == 0) return nullptr;
  for (HWND handle : Table().topLevels) {
    Window* window = FindWindowRecord(handle);
    if (window && window->top && window->top->displayId == id) return handle;
  }
  return nullptr;
}

// Only the parent chain counts; owners play no part. IsReallyEnabled walks the same chain.
bool IsReallyVisible(const Window& window) {
  const Window* current = &window;
  while (current) {
    if (!current->visible) return false;
    current = FindWindowRecord(current->parent);
  }
  return true;
}

bool IsReallyEnabled(const Window& window) {
  const Window* current = &window;
  while (current) {
    if (!current->enabled) return false;
    current = FindWindowRecord(current->parent);
  }
  return true;
}

// The window itself counts as its own descendant. A null ancestor never matches.
bool IsSelfOrDescendant(HWND window, HWND ancestor) {
  if (!ancestor) return false;
  Window* current = FindWindowRecord(window);
  while (current) {
    if (current->handle == ancestor) return true;
    current = FindWindowRecord(current->parent);
  }
  return false;
}

// Does nothing if the window is absent or already topmost.
void RaiseInZOrder(HWND topLevel) {
  auto& tops = Table().topLevels;
  auto it = std::find(tops.begin(), tops.end(), topLevel);
  if (it == tops.end() || it + 1 == tops.end()) return;
  tops.erase(it);
  tops.push_back(topLevel);
}

}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

// Returns null for an unknown class, an unknown parent handle, or a child without a parent. A
// child given CW_USEDEFAULT gets zero position or size. The visible and disabled style bits are
// stripped: enabling becomes the enabled flag, and showing happens through ShowWindow at the end.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  WindowClass* windowClass = ClassNamed(className);
  if (!windowClass) return nullptr;
  Window* parentRecord = parent ? FindWindowRecord(parent) : nullptr;
  if (parent && !parentRecord) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  if (child && !parentRecord) return nullptr;

  if (child) {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  } else {
    ApplyDefaultPlacement(x, y, width, height);
  }

  auto record = std::make_unique<Window>();
  Window& window = *record;
  window.windowClass = windowClass;
  window.procedure = windowClass->procedure;
  window.style = style & ~(WS_VISIBLE | WS_DISABLED);
  window.exStyle = exStyle;
  // A window name that is a resource id gives empty text.
  window.text = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
  window.instance = instance;
  window.extra.assign(static_cast<std::size_t>(windowClass->windowExtraBytes), 0);
  window.enabled = (style & WS_DISABLED) == 0;
  window.rect = RECT{x, y, x + ClampExtent(width), y + ClampExtent(height)};
  if (child) {
    window.parent = parent;
    // For a child, the menu argument carries its id.
    window.id = static_cast<LONG>(reinterpret_cast<std::intptr_t>(menu));
  } else {
    // A top-level's owner is the top-level above whatever parent was given.
    window.owner = parent ? TopLevelOf(parent) : nullptr;
    window.menu = menu ? menu : ClassMenu(*windowClass, instance);
  }
  // Window scroll bars start with the platform's default range, shown when the style asks.
  window.horizontal.max = 100;
  window.vertical.max = 100;
  window.horizontal.shown = (style & WS_HSCROLL) != 0;
  window.vertical.shown = (style & WS_VSCROLL) != 0;

  const std::uintptr_t value = Table().records.Add(std::move(record));
  // Add returns 0 when the record cannot be stored.
  if (value == 0) return nullptr;
  HWND handle = HandleOf(value);
  Window* created = FindWindowRecord(handle);
  created->handle = handle;
  if (child) {
    parentRecord->children.push_back(handle);
  } else {
    Table().topLevels.push_back(handle);
    CreateDisplayTopLevel(*created);
    SendIconToDisplay(*created);
  }
  // The client area is computed without WM_SIZE; that message is sent once WM_CREATE has
  // succeeded.
  UpdateClientArea(*created, false);

  CREATESTRUCTA creation{};
  creation.lpCreateParams = param;
  creation.hInstance = instance;
  creation.hMenu = menu;
  creation.hwndParent = parent;
  // cx and cy carry the size after default placement, not the clamped extents.
  creation.cy = height;
  creation.cx = width;
  creation.y = y;
  creation.x = x;
  creation.style = static_cast<LONG>(style);
  creation.lpszName = windowName;
  creation.lpszClass = className;
  creation.dwExStyle = exStyle;
  // A WM_CREATE result of -1 destroys the window and fails the creation.
  if (SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  created = FindWindowRecord(handle);
  if (!created || created->destroying) return nullptr;

  SendMessageA(handle, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(created->client.right - created->client.left, created->client.bottom - created->client.top));
  created = FindWindowRecord(handle);
  if (!created) return nullptr;
  POINT origin{created->rect.left + created->client.left, created->rect.top + created->client.top};
  SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if (!FindWindowRecord(handle)) return nullptr;

  // The window is shown only after WM_SIZE and WM_MOVE. WS_MAXIMIZE maximizes top-levels only.
  if (style & WS_VISIBLE) ShowWindow(handle, (style & WS_MAXIMIZE) && !child ? SW_SHOWMAXIMIZED : SW_SHOW);
  return FindWindowRecord(handle) ? handle : nullptr;
}

// Returns FALSE for an unknown window or one already being destroyed. Owned top-levels are
// destroyed first, from a copy of the list, and the window is then found again in case they took
// it with them.
BOOL DestroyWindow(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window || window->destroying) return FALSE;
  const bool topLevel = window->parent == nullptr;
  MenuCancelTracking(handle);

  // Windows it owns go first.
  if (topLevel) {
    for (HWND other : TopLevelWindows()) {
      Window* owned = FindWindowRecord(other);
      if (owned && owned->owner == handle && !owned->destroying) DestroyWindow(other);
    }
    window = FindWindowRecord(handle);
    if (!window || window->destroying) return FALSE;
  }

  // Hidden first: the parent shows again what the window covered.
  if (window->visible) {
    if (window->top && window->top->displayId) {
      display::CurrentDisplay().SetVisible(window->top->displayId, false);
    } else if (Window* parent = FindWindowRecord(window->parent)) {
      InvalidateWindow(*parent, &window->rect, true, true);
    }
  }
  // Activation is read before the tree goes away, because afterwards the handle is stale.
  const bool wasActive = GetActiveWindow() == handle;
  const HWND owner = window->owner;
  DestroyTree(handle);

  // Activation passes to the owner if it is visible and enabled. Otherwise it goes to the topmost
  // qualifying top-level, or to null when none qualifies.
  if (topLevel && wasActive) {
    Window* next = FindWindowRecord(owner);
    if (next && next->visible && next->enabled) {
      ActivateTopLevel(owner);
    } else {
      HWND candidate = nullptr;
      for (HWND other : TopLevelWindows()) {
        Window* record = FindWindowRecord(other);
        if (record && record->visible && record->enabled && !record->destroying) candidate = other;
      }
      ActivateTopLevel(candidate);
    }
  }
  return TRUE;
}

BOOL IsWindow(HWND handle) { return FindWindowRecord(handle) != nullptr; }
