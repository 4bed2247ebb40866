// Painting: update regions, paint and window contexts, scrolling a client area, and
// presenting the composed surfaces.
//
// Every top-level window has one backing surface; its children draw straight into
// their part of it through surface contexts clipped to their client area (and their
// ancestors'). An update region is kept as its bounding rectangle. A context's clip is a
// single rectangle, so a parent paints over its children: invalidating a parent
// therefore also invalidates the children under the area, which paint after it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "user/window.h"

namespace brisvo::user {
namespace {

struct OpenContext {
  HDC dc = nullptr;
  HWND window = nullptr;  // null once the window is gone (the context then draws nothing)
  bool paint = false;     // BeginPaint's, with `paintArea` in client coordinates
  RECT paintArea{0, 0, 0, 0};
};

std::vector<OpenContext>& OpenContexts() {
  static auto* contexts = new std::vector<OpenContext>;
  return *contexts;
}

RECT Union(const RECT& a, const RECT& b) {
  if (gdi::IsEmpty(a)) return b;
  if (gdi::IsEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT Offset(const RECT& r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

RECT ClientSize(const Window& window) {
  return RECT{0, 0, window.client.right - window.client.left, window.client.bottom - window.client.top};
}

Window* TopRecordOf(const Window& window) { return FindWindowRecord(TopLevelOf(window.handle)); }

// Where a context on `window` draws and what it may touch.
void PlaceContext(const OpenContext& context) {
  Window* window = FindWindowRecord(context.window);
  Window* top = window ? TopRecordOf(*window) : nullptr;
  if (!window || !top || !top->top) {
    gdi::SetSurfaceDC(context.dc, gdi::Surface{}, POINT{0, 0}, RECT{0, 0, 0, 0});
    return;
  }
  RECT client = ClientRectOnSurface(*window);
  RECT clip = VisibleClientOnSurface(*window);
  if (context.paint) clip = gdi::Intersect(clip, Offset(context.paintArea, client.left, client.top));
  gdi::SetSurfaceDC(context.dc, top->top->surface, POINT{client.left, client.top}, clip);
}

HDC OpenContextOn(Window& window, bool paint, const RECT& paintArea) {
  HDC dc = gdi::CreateSurfaceDC(gdi::Surface{}, POINT{0, 0}, RECT{0, 0, 0, 0});
  if (!dc) return nullptr;
  OpenContext context{dc, window.handle, paint, paintArea};
  PlaceContext(context);
  OpenContexts().push_back(context);
  return dc;
}

// Closes a context: what it could draw is marked for presentation.
bool CloseContext(HDC dc) {
  auto& contexts = OpenContexts();
  auto it = std::find_if(contexts.begin(), contexts.end(), [dc](const OpenContext& c) { return c.dc == dc; });
  if (it == contexts.end()) return false;
  if (Window* window = FindWindowRecord(it->window)) {
    if (Window* top = TopRecordOf(*window)) {
      if (gdi::DeviceContext* record = gdi::FindDC(dc)) AddDamage(*top, record->clip);
    }
  }
  contexts.erase(it);
  DeleteDC(dc);
  return true;
}

void PaintWindowAndChildren(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window || !IsReallyVisible(*window)) return;
  if (window->nonClientDirty) PaintNonClient(*window);
  if (!gdi::IsEmpty(window->update)) SendMessageA(handle, WM_PAINT, 0, 0);
  window = FindWindowRecord(handle);
  if (!window) return;
  std::vector<HWND> children = window->children;
  for (HWND child : children) PaintWindowAndChildren(child);
}

HWND FindPaintTarget(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window || !window->visible) return nullptr;
  if (window->nonClientDirty) PaintNonClient(*window);
  if (!gdi::IsEmpty(window->update)) return handle;
  std::vector<HWND> children = window->children;
  for (HWND child : children)
    if (HWND found = FindPaintTarget(child)) return found;
  return nullptr;
}

void PresentTopLevel(Window& top) {
  if (!top.top || !top.visible || !top.top->displayId || !top.top->surface.pixels) return;
  RECT damaged = gdi::Intersect(top.top->damaged, RECT{0, 0, top.top->surface.width, top.top->surface.height});
  if (gdi::IsEmpty(damaged)) return;
  top.top->damaged = RECT{0, 0, 0, 0};
  display::CurrentDisplay().Present(top.top->displayId, top.top->surface, damaged);
}

// Removes `cut` from the bounding rectangle where what remains is still a rectangle.
RECT Subtract(const RECT& area, const RECT& cut) {
  if (gdi::IsEmpty(area)) return area;
  RECT inside = gdi::Intersect(area, cut);
  if (gdi::IsEmpty(inside)) return area;
  if (std::memcmp(&inside, &area, sizeof area) == 0) return RECT{0, 0, 0, 0};
  RECT result = area;
  const bool fullWidth = inside.left == area.left && inside.right == area.right;
  const bool fullHeight = inside.top == area.top && inside.bottom == area.bottom;
  if (fullWidth && inside.top == area.top) result.top = inside.bottom;
  else if (fullWidth && inside.bottom == area.bottom) result.bottom = inside.top;
  else if (fullHeight && inside.left == area.left) result.left = inside.right;
  else if (fullHeight && inside.right == area.right) result.right = inside.left;
  return result;
}

// Moves the pixels of `area` (surface coordinates) by (dx, dy), keeping inside `area`.
void MovePixels(const gdi::Surface& surface, const RECT& area, int dx, int dy) {
  RECT target = gdi::Intersect(Offset(area, dx, dy), area);
  if (gdi::IsEmpty(target) || !surface.pixels) return;
  const int width = target.right - target.left;
  auto copyRow = [&](int y) {
    std::memmove(surface.Row(y) + target.left, surface.Row(y - dy) + target.left - dx,
                 static_cast<std::size_t>(width) * sizeof(gdi::Pixel));
  };
  if (dy > 0) {
    for (int y = target.bottom - 1; y >= target.top; --y) copyRow(y);
  } else {
    for (int y = target.top; y < target.bottom; ++y) copyRow(y);
  }
}

}  // namespace

RECT VisibleClientOnSurface(const Window& window) {
  if (!IsReallyVisible(window)) return RECT{0, 0, 0, 0};
  RECT visible = ClientRectOnSurface(window);
  for (Window* ancestor = FindWindowRecord(window.parent); ancestor; ancestor = FindWindowRecord(ancestor->parent))
    visible = gdi::Intersect(visible, ClientRectOnSurface(*ancestor));
  Window* top = TopRecordOf(window);
  if (!top || !top->top) return RECT{0, 0, 0, 0};
  return gdi::Intersect(visible, RECT{0, 0, top->top->surface.width, top->top->surface.height});
}

void InvalidateWindow(Window& window, const RECT* clientRect, bool erase, bool children) {
  const RECT whole = ClientSize(window);
  const RECT area = clientRect ? gdi::Intersect(*clientRect, whole) : whole;
  if (gdi::IsEmpty(area)) return;
  window.update = Union(window.update, area);
  if (erase) window.eraseNeeded = true;
  if (!children) return;
  std::vector<HWND> kids = window.children;
  for (HWND handle : kids) {
    Window* child = FindWindowRecord(handle);
    if (!child || !child->visible) continue;
    RECT covered = gdi::Intersect(area, child->rect);
    if (gdi::IsEmpty(covered)) continue;
    InvalidateNonClient(*child);
    RECT inChild = Offset(covered, -(child->rect.left + child->client.left), -(child->rect.top + child->client.top));
    InvalidateWindow(*child, &inChild, erase, true);
  }
}

void InvalidateNonClient(Window& window) { window.nonClientDirty = true; }

void AddDamage(Window& topLevel, const RECT& surfaceRect) {
  if (!topLevel.top) return;
  TopLevelState& state = *topLevel.top;
  RECT clipped = gdi::Intersect(surfaceRect, RECT{0, 0, state.surface.width, state.surface.height});
  if (gdi::IsEmpty(clipped)) return;
  state.damaged = Union(state.damaged, clipped);
}

void PresentAll() {
  // Window contexts still out may have drawn since they were taken.
  for (const OpenContext& context : OpenContexts()) {
    if (context.paint) continue;
    Window* window = FindWindowRecord(context.window);
    Window* top = window ? TopRecordOf(*window) : nullptr;
    gdi::DeviceContext* record = gdi::FindDC(context.dc);
    if (top && record) AddDamage(*top, record->clip);
  }
  for (HWND handle : TopLevelWindows())
    if (Window* top = FindWindowRecord(handle)) PresentTopLevel(*top);
}

HDC CreateClientDC(Window& window) { return OpenContextOn(window, false, RECT{0, 0, 0, 0}); }

void PaintTree(HWND window) { PaintWindowAndChildren(window); }

HWND NextWindowToPaint(HWND filter) {
  if (filter) {
    Window* window = FindWindowRecord(filter);
    if (!window || !IsReallyVisible(*window)) return nullptr;
    return FindPaintTarget(filter);
  }
  for (HWND top : TopLevelWindows())
    if (HWND found = FindPaintTarget(top)) return found;
  return nullptr;
}

void RefreshOpenContexts(HWND topLevel) {
  for (const OpenContext& context : OpenContexts())
    if (context.window && TopLevelOf(context.window) == topLevel) PlaceContext(context);
}

void ForgetOpenContexts(HWND window) {
  for (OpenContext& context : OpenContexts()) {
    if (context.window != window) continue;
    context.window = nullptr;
    PlaceContext(context);
  }
}

}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

HDC BeginPaint(HWND handle, LPPAINTSTRUCT paint) {
  Window* window = FindWindowRecord(handle);
  if (!window || !paint) return nullptr;
  std::memset(paint, 0, sizeof *paint);
  const RECT area = window->update;
  const bool erase = window->eraseNeeded;
  window->update = RECT{0, 0, 0, 0};
  window->eraseNeeded = false;
  HDC dc = OpenContextOn(*window, true, area);
  paint->hdc = dc;
  paint->rcPaint = area;
  if (erase && dc) {
    // fErase tells the procedure the background still needs erasing.
    paint->fErase = SendMessageA(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  }
  return dc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
  (void)handle;
  if (!paint) return FALSE;
  return CloseContext(paint->hdc) ? TRUE : FALSE;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
  if (!handle) {
    for (HWND top : TopLevelWindows())
      if (Window* window = FindWindowRecord(top)) {
        InvalidateWindow(*window, nullptr, erase != FALSE, true);
        InvalidateNonClient(*window);
      }
    return TRUE;
  }
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  InvalidateWindow(*window, rect, erase != FALSE, true);
  return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  window->update = rect ? Subtract(window->update, *rect) : RECT{0, 0, 0, 0};
  if (gdi::IsEmpty(window->update)) {
    window->update = RECT{0, 0, 0, 0};
    window->eraseNeeded = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND handle, LPRECT rect, BOOL erase) {
  (void)erase;  // the erase happens in BeginPaint
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  const bool empty = gdi::IsEmpty(window->update);
  if (rect) *rect = empty ? RECT{0, 0, 0, 0} : window->update;
  return empty ? FALSE : TRUE;
}

HDC GetDC(HWND handle) {
  if (!handle) {
    // The screen's context: a reference for compatible contexts and bitmaps; it shows nothing.
    HDC dc = gdi::CreateSurfaceDC(gdi::Surface{}, POINT{0, 0}, RECT{0, 0, 0, 0});
    if (dc) OpenContexts().push_back(OpenContext{dc, nullptr, false, RECT{0, 0, 0, 0}});
    return dc;
  }
  Window* window = FindWindowRecord(handle);
  if (!window) return nullptr;
  return CreateClientDC(*window);
}

int ReleaseDC(HWND handle, HDC dc) {
  (void)handle;
  return CloseContext(dc) ? 1 : 0;
}

BOOL ScrollWindow(HWND handle, int dx, int dy, const RECT* rect, const RECT* clip) {
  (void)rect;  // the program scrolls whole client areas
  (void)clip;
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  if (dx == 0 && dy == 0) return TRUE;
  const RECT whole = ClientSize(*window);

  // What was waiting to be painted moves with the pixels.
  if (!gdi::IsEmpty(window->update)) window->update = gdi::Intersect(Offset(window->update, dx, dy), whole);
  if (gdi::IsEmpty(window->update)) window->update = RECT{0, 0, 0, 0};

  Window* top = TopRecordOf(*window);
  const RECT visible = VisibleClientOnSurface(*window);
  if (top && top->top && !gdi::IsEmpty(visible)) {
    MovePixels(top->top->surface, visible, dx, dy);
    AddDamage(*top, visible);
  }

  // Children ride along.
  for (HWND child : window->children) {
    if (Window* record = FindWindowRecord(child)) record->rect = Offset(record->rect, dx, dy);
  }
  if (!window->children.empty()) RefreshOpenContexts(TopLevelOf(handle));

  // The strip the move uncovered, and whatever of the client area was not visible.
  const RECT client = ClientRectOnSurface(*window);
  const RECT visibleInClient = Offset(visible, -client.left, -client.top);
  if (gdi::IsEmpty(visibleInClient)) {
    InvalidateWindow(*window, nullptr, true, true);
    return TRUE;
  }
  const RECT moved = gdi::Intersect(Offset(visibleInClient, dx, dy), visibleInClient);
  if (dx > 0) {
    RECT strip{visibleInClient.left, visibleInClient.top, moved.left, visibleInClient.bottom};
    InvalidateWindow(*window, &strip, true, true);
  } else if (dx < 0) {
    RECT strip{moved.right, visibleInClient.top, visibleInClient.right, visibleInClient.bottom};
    InvalidateWindow(*window, &strip, true, true);
  }
  if (dy > 0) {
    RECT strip{visibleInClient.left, visibleInClient.top, visibleInClient.right, moved.top};
    InvalidateWindow(*window, &strip, true, true);
  } else if (dy < 0) {
    RECT strip{visibleInClient.left, moved.bottom, visibleInClient.right, visibleInClient.bottom};
    InvalidateWindow(*window, &strip, true, true);
  }
  if (gdi::IsEmpty(moved)) InvalidateWindow(*window, nullptr, true, true);
  return TRUE;
}

BOOL UpdateWindow(HWND handle) {
  if (!FindWindowRecord(handle)) return FALSE;
  PaintTree(handle);
  if (Window* top = FindWindowRecord(TopLevelOf(handle))) PresentTopLevel(*top);
  return TRUE;
}
