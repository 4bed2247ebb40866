// Window geometry: frames, the client area, moving, sizing, showing and hiding.
#include <cstring>

#include "gdi/pixel_memory.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

bool HasDesktopFrame(const Window& window) {
  return window.parent == nullptr && (window.style & WS_CAPTION) == WS_CAPTION;
}

// Sends WM_SIZE with the client area's current width and height. The kind is SIZE_MAXIMIZED only
// while the maximized flag is set. The nesting counter is raised around the send.
void SendSize(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  // A scroll bar set from inside WM_SIZE may change the client size again; the nesting
  // settles in practice, and a bound keeps a window that never settles from recursing away.
  if (window->sizeNesting >= 8) return;
  const WPARAM kind = window->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
  const LPARAM size = MAKELPARAM(Width(window->client), Height(window->client));
  ++window->sizeNesting;
  SendMessageA(handle, WM_SIZE, kind, size);
  // The record is looked up again before the counter is lowered, because the WM_SIZE handler may
  // have destroyed the window and freed the record the earlier pointer named.
  if (Window* after = FindWindowRecord(handle)) --after->sizeNesting;
}

// WM_MOVE carries the client origin: the window rect's top-left plus the client offset, e.g. rect
// left 100 and client left 4 give x 104. For a child the rect is relative to its parent's client
// area, so the origin is too.
void SendMove(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  SendMessageA(handle, WM_MOVE, 0,
               MAKELPARAM(window->rect.left + window->client.left, window->rect.top + window->client.top));
}

// Picks the window to activate when `leaving` goes away. The owner wins if it is visible and
// enabled. Otherwise the loop keeps the last qualifying entry of the bottom-to-top list, which is
// the topmost one. The result is null when nothing qualifies.
HWND NextActiveCandidate(HWND leaving) {
  Window* window = FindWindowRecord(leaving);
  if (window) {
    Window* owner = FindWindowRecord(window->owner);
    if (owner && owner->visible && owner->enabled) return window->owner;
  }
  HWND candidate = nullptr;
  for (HWND other : TopLevelWindows()) {
    Window* record = FindWindowRecord(other);
    if (other != leaving && record && record->visible && record->enabled && !record->destroying) candidate = other;
  }
  return candidate;
}

// Acts on top-level windows only. The current rect is saved as the restore rect only when not yet
// maximized, so a second maximize does not overwrite it with the work area. The flag is set before
// SetWindowBounds so the WM_SIZE it sends reports SIZE_MAXIMIZED.
void Maximize(Window& window) {
  if (!window.top) return;
  if (!window.maximized) window.restored = window.rect;
  window.maximized = true;
  display::Display& screen = display::CurrentDisplay();
  RECT work = screen.WorkArea();
  HWND handle = window.handle;
  SetWindowBounds(handle, work, true, true);
  // SetWindowBounds sends WM_SIZE and WM_MOVE, whose handlers may destroy the window, so the
  // display is told to maximize only if the record still exists.
  if (Window* after = FindWindowRecord(handle); after && after->top) screen.Maximize(after->top->displayId);
}

// The flag is cleared before the bounds change so the WM_SIZE it causes reports SIZE_RESTORED, and
// the rect saved by Maximize is put back.
void Restore(Window& window) {
  if (!window.maximized) return;
  window.maximized = false;
  SetWindowBounds(window.handle, window.restored, true, true);
}

}  // namespace

// Thickness in pixels of the frame on each side. Only one base frame counts, in priority order:
// thick frame 4, dialog frame 3 (modal-frame exstyle, or DLGFRAME without BORDER), plain border 1.
// Edge exstyles add on top. Example: WS_THICKFRAME with WS_EX_CLIENTEDGE gives 6. A captioned
// child has both DLGFRAME and BORDER, so it falls to the border case and gives 1.
int FrameWidth(const Window& window) {
  if (HasDesktopFrame(window)) return 0;
  int width = 0;
  if (window.style & WS_THICKFRAME) {
    width += 4;
  } else if ((window.exStyle & WS_EX_DLGMODALFRAME) ||
             (window.style & (WS_DLGFRAME | WS_BORDER)) == WS_DLGFRAME) {
    width += 3;
  } else if (window.style & WS_BORDER) {
    width += 1;
  }
  if (window.exStyle & WS_EX_CLIENTEDGE) width += 2;
  if (window.exStyle & WS_EX_STATICEDGE) width += 1;
  return width;
}

// Menu bar in window coordinates: inside the frame horizontally, starting at the frame's top, with
// the height MenuBarHeight gives for the available width. Example: rect width 300 and frame 4 give
// a bar from x 4 to 296. The result is empty for children, for windows without a menu and for
// windows no wider than both frames. A non-positive height yields a zero-height bar.
RECT MenuBarRect(const Window& topLevel) {
  if (topLevel.parent || !topLevel.menu) return RECT{0, 0, 0, 0};
  const int frame = FrameWidth(topLevel);
  const int width = Width(topLevel.rect) - 2 * frame;
  if (width <= 0) return RECT{0, 0, 0, 0};
  const int height = MenuBarHeight(topLevel.menu, width);
  return RECT{frame, frame, frame + width, frame + (height > 0 ? height : 0)};
}

// Position relative to the top-level window's surface. A top-level starts at 0,0. A child's rect
// is held relative to its parent's client area, so it is shifted by that client area's surface
// position, which recurses up the parent chain. A parent that cannot be found yields an empty
// rect.
RECT WindowRectOnSurface(const Window& window) {
  if (!window.parent) return RECT{0, 0, Width(window.rect), Height(window.rect)};
  Window* parent = FindWindowRecord(window.parent);
  if (!parent) return RECT{0, 0, 0, 0};
  RECT parentClient = ClientRectOnSurface(*parent);
  return RECT{parentClient.left + window.rect.left, parentClient.top + window.rect.top,
              parentClient.left + window.rect.right, parentClient.top + window.rect.bottom};
}

// The client rect is kept relative to the window's own top-left, so it is offset by the window's
// surface position.
RECT ClientRectOnSurface(const Window& window) {
  RECT whole = WindowRectOnSurface(window);
  return RECT{whole.left + window.client.left, whole.top + window.client.top, whole.left + window.client.right,
              whole.top + window.client.bottom};
}

// A top-level's rect is in screen coordinates, so its position is added to the surface-relative
// client origin. Example: top-level at (200,100) and client at surface (4,30) give (204,130).
POINT ClientOriginOnScreen(const Window& window) {
  RECT client = ClientRectOnSurface(window);
  Window* top = FindWindowRecord(TopLevelOf(window.handle));
  if (!top) return POINT{client.left, client.top};
  return POINT{top->rect.left + client.left, top->rect.top + client.top};
}

// Keeps the top-level surface the size of the window rect, at least 1x1 so a zero-sized window
// still has one. Pixels are reallocated only on a size change or when storage is missing, and a
// fresh surface is filled with the button-face colour. A failed allocation leaves an empty
// surface. Damage and invalidation happen on every call, even when the size is unchanged.
void ResizeSurface(Window& topLevel) {
  if (!topLevel.top) return;
  TopLevelState& state = *topLevel.top;
  const int width = Width(topLevel.rect) > 0 ? Width(topLevel.rect) : 1;
  const int height = Height(topLevel.rect) > 0 ? Height(topLevel.rect) : 1;
  if (state.surface.width != width || state.surface.height != height || !state.storage) {
    state.storage = gdi::AllocatePixels(width, height);
    state.surface = state.storage ? gdi::Surface{state.storage.get(), width, height, width} : gdi::Surface{};
    const gdi::Pixel face = gdi::PixelFromColorref(GetSysColor(COLOR_BTNFACE));
    for (int y = 0; y < state.surface.height; ++y) {
      gdi::Pixel* row = state.surface.Row(y);
      for (int x = 0; x < state.surface.width; ++x) row[x] = face;
    }
  }
  state.damaged = gdi::RectRegion{RECT{0, 0, state.surface.width, state.surface.height}};
  RefreshOpenContexts(topLevel.handle);
  InvalidateWindow(topLevel, nullptr, true, true);
  InvalidateNonClient(topLevel);
}

// Derives the client rect in window coordinates. It is inset by the frame, pushed below the menu
// bar on a top-level with a menu, and shortened by kScrollBarSize for each shown scroll bar. Then
// it is clamped so it never inverts. Example: a 300x200 window with frame 4 and menu bar bottom 24
// gives {4,24,296,196} before scroll bars.
void UpdateClientArea(Window& window, bool sendSize) {
  const HWND handle = window.handle;
  const int frame = FrameWidth(window);
  RECT client{frame, frame, Width(window.rect) - frame, Height(window.rect) - frame};
  if (!window.parent && window.menu) {
    RECT bar = MenuBarRect(window);
    client.top = bar.bottom > client.top ? bar.bottom : client.top;
  }
  if (window.vertical.shown) client.right -= kScrollBarSize;
  if (window.horizontal.shown) client.bottom -= kScrollBarSize;
  if (client.right < client.left) client.right = client.left;
  if (client.bottom < client.top) client.bottom = client.top;

  const RECT old = window.client;
  // An unchanged client rect returns here, so nothing is invalidated and no WM_SIZE is sent.
  if (std::memcmp(&old, &client, sizeof client) == 0) return;
  window.client = client;
  window.nonClientDirty = true;
  RefreshOpenContexts(TopLevelOf(handle));

  const bool widthChanged = Width(old) != Width(client);
  const bool heightChanged = Height(old) != Height(client);
  const bool moved = old.left != client.left || old.top != client.top;
  const UINT classStyle = window.windowClass ? window.windowClass->style : 0;
  // Redraw classes repaint whole on a size change; others only where they grew, unless the
  // client area moved inside the window (its pixels are then in the wrong place).
  if (moved || (widthChanged && (classStyle & CS_HREDRAW)) || (heightChanged && (classStyle & CS_VREDRAW))) {
    InvalidateWindow(window, nullptr, true, true);
  } else if (widthChanged || heightChanged) {
    // Only the newly exposed strips are invalidated, in client coordinates. Example: width growing
    // from 100 to 150 invalidates x 100..150 over the full height. Shrinking invalidates nothing.
    if (Width(client) > Width(old)) {
      RECT strip{Width(old), 0, Width(client), Height(client)};
      InvalidateWindow(window, &strip, true, true);
    }
    if (Height(client) > Height(old)) {
      RECT strip{0, Height(old), Width(client), Height(client)};
      InvalidateWindow(window, &strip, true, true);
    }
  }
  // A pure shift of the client area sends no WM_SIZE. During creation sendSize is false and
  // CreateWindowExA sends its own WM_SIZE after WM_CREATE.
  if (sendSize && (widthChanged || heightChanged)) SendSize(handle);
}

// An inverted request is collapsed to zero extent, and nothing happens if neither position nor
// size changes. The steps run in this order: the parent is invalidated at the old place before the
// rect changes so the uncovered area repaints; the rect is stored; the display is told when
// toDisplay is set; the surface is resized only on a size change; the client area is recomputed
// with WM_SIZE; then WM_MOVE is sent.
void SetWindowBounds(HWND handle, const RECT& requested, bool repaint, bool toDisplay) {
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  RECT rect = requested;
  if (rect.right < rect.left) rect.right = rect.left;
  if (rect.bottom < rect.top) rect.bottom = rect.top;
  const RECT old = window->rect;
  const bool moved = old.left != rect.left || old.top != rect.top;
  const bool resized = Width(old) != Width(rect) || Height(old) != Height(rect);
  if (!moved && !resized) return;

  Window* parent = FindWindowRecord(window->parent);
  if (repaint && parent && window->visible) InvalidateWindow(*parent, &old, true, true);
  window->rect = rect;
  window->nonClientDirty = true;
  if (window->top) {
    if (toDisplay && window->top->displayId) display::CurrentDisplay().SetBounds(window->top->displayId, rect);
    if (resized) ResizeSurface(*window);
  }
  RefreshOpenContexts(TopLevelOf(handle));
  UpdateClientArea(*window, true);
  if (moved) SendMove(handle);
  // The WM_SIZE and WM_MOVE handlers may have destroyed the window, so the record is found again
  // before repainting.
  window = FindWindowRecord(handle);
  if (!window) return;
  if (repaint) {
    InvalidateWindow(*window, nullptr, true, true);
    InvalidateNonClient(*window);
  }
}

}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

// SW_HIDE returns FALSE if the window was already hidden. Otherwise visible is cleared before
// WM_SHOWWINDOW, and afterwards a top-level is hidden on the display and passes activation on,
// while a child's area is invalidated in its parent. Other commands maximize or restore top-levels
// only, then show. Those commands return the earlier visibility.
BOOL ShowWindow(HWND handle, int command) {
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  const bool wasVisible = window->visible;
  if (command == SW_HIDE) {
    if (!wasVisible) return FALSE;
    window->visible = false;
    SendMessageA(handle, WM_SHOWWINDOW, FALSE, 0);
    window = FindWindowRecord(handle);
    if (!window) return TRUE;
    if (window->top) {
      if (window->top->displayId) display::CurrentDisplay().SetVisible(window->top->displayId, false);
      if (GetActiveWindow() == handle) ActivateTopLevel(NextActiveCandidate(handle));
    } else if (Window* parent = FindWindowRecord(window->parent)) {
      InvalidateWindow(*parent, &window->rect, true, true);
    }
    // Focus inside the hidden window, including its descendants, is dropped.
    if (IsSelfOrDescendant(GetFocus(), handle)) SetFocus(nullptr);
    return TRUE;
  }

  if (window->top) {
    if (command == SW_SHOWMAXIMIZED) {
      Maximize(*window);
    } else if (command == SW_SHOWNORMAL || command == SW_RESTORE) {
      Restore(*window);
    }
    // Maximize and Restore send messages that may destroy the window.
    window = FindWindowRecord(handle);
    if (!window) return FALSE;
  }
  if (!wasVisible) {
    window->visible = true;
    SendMessageA(handle, WM_SHOWWINDOW, TRUE, 0);
    window = FindWindowRecord(handle);
    if (!window) return FALSE;
    InvalidateWindow(*window, nullptr, true, true);
    InvalidateNonClient(*window);
    if (window->top && window->top->displayId) {
      // Whatever was composed while hidden goes out with the first presentation.
      window->top->damaged = gdi::RectRegion{RECT{0, 0, window->top->surface.width, window->top->surface.height}};
      display::CurrentDisplay().SetVisible(window->top->displayId, true);
    }
  }
  // An enabled top-level is activated on every non-hide call, even when it was already visible.
  if (window->top && window->enabled) ActivateTopLevel(handle);
  return wasVisible ? TRUE : FALSE;
}

// Negative extents become zero. The display is always updated, and TRUE is returned even when the
// bounds were unchanged.
BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
  if (!FindWindowRecord(handle)) return FALSE;
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  SetWindowBounds(handle, RECT{x, y, x + width, y + height}, repaint != FALSE, true);
  return TRUE;
}

// The origin is always 0,0, so only the client area's size is reported.
BOOL GetClientRect(HWND handle, LPRECT rect) {
  Window* window = FindWindowRecord(handle);
  if (!window || !rect) return FALSE;
  *rect = RECT{0, 0, window->client.right - window->client.left, window->client.bottom - window->client.top};
  return TRUE;
}

// Surface position plus the top-level's screen position. For a top-level itself this is its own
// rect, since its surface rect starts at 0,0.
BOOL GetWindowRect(HWND handle, LPRECT rect) {
  Window* window = FindWindowRecord(handle);
  if (!window || !rect) return FALSE;
  RECT onSurface = WindowRectOnSurface(*window);
  Window* top = FindWindowRecord(TopLevelOf(handle));
  const LONG dx = top ? top->rect.left : 0;
  const LONG dy = top ? top->rect.top : 0;
  *rect = RECT{onSurface.left + dx, onSurface.top + dy, onSurface.right + dx, onSurface.bottom + dy};
  return TRUE;
}

BOOL ClientToScreen(HWND handle, LPPOINT point) {
  Window* window = FindWindowRecord(handle);
  if (!window || !point) return FALSE;
  POINT origin = ClientOriginOnScreen(*window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

// Exact inverse of ClientToScreen: the same origin is subtracted instead of added.
BOOL ScreenToClient(HWND handle, LPPOINT point) {
  Window* window = FindWindowRecord(handle);
  if (!window || !point) return FALSE;
  POINT origin = ClientOriginOnScreen(*window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

// Visible only if the window and every parent up the chain are visible.
BOOL IsWindowVisible(HWND handle) {
  Window* window = FindWindowRecord(handle);
  return window && IsReallyVisible(*window) ? TRUE : FALSE;
}

// For a child this is its parent. For a popup top-level it is its owner. Other top-levels give
// null.
HWND GetParent(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window) return nullptr;
  if (window->parent) return window->parent;
  return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HMENU GetMenu(HWND handle) {
  Window* window = FindWindowRecord(handle);
  return window && !window->parent ? window->menu : nullptr;
}

// Child windows cannot hold a menu. The client area is recomputed and WM_SIZE is sent if its size
// changes.
BOOL SetMenu(HWND handle, HMENU menu) {
  Window* window = FindWindowRecord(handle);
  if (!window || window->parent) return FALSE;
  window->menu = menu;
  window->nonClientDirty = true;
  UpdateClientArea(*window, true);
  return TRUE;
}
