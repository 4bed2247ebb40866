// Painting: update regions, paint and window contexts, scrolling a client area, and
// presenting the composed surfaces.
//
// Every top-level window has one backing surface; its children draw straight into
// their part of it through surface contexts clipped to their client area (and their
// ancestors'). Update regions, paint clips and the damage waiting to be presented are
// regions (lists of rectangles), so separate changes repaint and present only themselves.
// A parent's context is not clipped around its children, so a parent paints over them:
// invalidating a parent therefore also invalidates the children under the area, which
// paint after it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

struct OpenContext {
  HDC dc = nullptr;
  HWND window = nullptr;  // null once the window is gone (the context then draws nothing)
  bool paint = false;     // BeginPaint's, with `paintArea` in client coordinates
  gdi::RectRegion paintArea;
};

// Past this many rectangles an update region or the damage becomes its bounds: painting
// a little more is cheaper than walking a long list.
constexpr std::size_t kMaxRegionRects = 32;

struct ContextList {
  std::vector<OpenContext> contexts;
};

std::vector<OpenContext>& OpenContexts() { return ModuleState<ContextList>().contexts; }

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
    gdi::SetSurfaceDC(context.dc, gdi::Surface{}, POINT{0, 0}, gdi::RectRegion{});
    return;
  }
  const RECT client = ClientRectOnSurface(*window);
  gdi::RectRegion clip{VisibleClientOnSurface(*window)};
  if (context.paint) {
    gdi::RectRegion paintArea = context.paintArea;
    paintArea.Offset(client.left, client.top);
    clip.Intersect(paintArea);
  }
  gdi::SetSurfaceDC(context.dc, top->top->surface, POINT{client.left, client.top}, clip);
}

HDC OpenContextOn(Window& window, bool paint, const gdi::RectRegion& paintArea) {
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
      AddDamage(*top, gdi::SurfaceClipOf(dc));
    }
  }
  contexts.erase(it);
  DeleteDC(dc);
  return true;
}

void PaintWindowAndChildren(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window || !IsReallyVisible(*window)) return;
  if (NonClientToPaint(*window)) PaintNonClient(*window);
  if (!window->update.Empty()) SendMessageA(handle, WM_PAINT, 0, 0);
  window = FindWindowRecord(handle);
  if (!window) return;
  std::vector<HWND> children = window->children;
  for (HWND child : children) PaintWindowAndChildren(child);
}

HWND FindPaintTarget(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window || !window->visible) return nullptr;
  if (NonClientToPaint(*window)) PaintNonClient(*window);
  if (!window->update.Empty()) return handle;
  std::vector<HWND> children = window->children;
  for (HWND child : children)
    if (HWND found = FindPaintTarget(child)) return found;
  return nullptr;
}

void PresentTopLevel(Window& top) {
  if (!top.top || !top.visible || !top.top->displayId || !top.top->surface.pixels) return;
  gdi::RectRegion damaged = std::move(top.top->damaged);
  top.top->damaged.Clear();
  damaged.Intersect(RECT{0, 0, top.top->surface.width, top.top->surface.height});
  if (damaged.Empty()) return;
  display::CurrentDisplay().Present(top.top->displayId, top.top->surface, damaged);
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
  InvalidateRegion(window, gdi::RectRegion{clientRect ? gdi::Intersect(*clientRect, whole) : whole}, erase,
                   children);
}

void InvalidateRegion(Window& window, const gdi::RectRegion& clientArea, bool erase, bool children) {
  gdi::RectRegion area = clientArea;
  area.Intersect(ClientSize(window));
  if (area.Empty()) return;
  window.update.Union(area);
  window.update.LimitTo(kMaxRegionRects);
  if (erase) window.eraseNeeded = true;
  if (!children) return;
  std::vector<HWND> kids = window.children;
  for (HWND handle : kids) {
    Window* child = FindWindowRecord(handle);
    if (!child || !child->visible) continue;
    gdi::RectRegion covered = area;
    covered.Intersect(child->rect);
    if (covered.Empty()) continue;
    InvalidateNonClient(*child);
    covered.Offset(-(child->rect.left + child->client.left), -(child->rect.top + child->client.top));
    InvalidateRegion(*child, covered, erase, true);
  }
}

void InvalidateNonClient(Window& window) { window.nonClientDirty = true; }

void InvalidateScrollBar(Window& window, int bar) { window.barsDirty |= 1u << bar; }

bool NonClientToPaint(const Window& window) { return window.nonClientDirty || window.barsDirty != 0; }

void AddDamage(Window& topLevel, const RECT& surfaceRect) { AddDamage(topLevel, gdi::RectRegion{surfaceRect}); }

void AddDamage(Window& topLevel, const gdi::RectRegion& surfaceArea) {
  if (!topLevel.top || surfaceArea.Empty()) return;
  TopLevelState& state = *topLevel.top;
  gdi::RectRegion clipped = surfaceArea;
  clipped.Intersect(RECT{0, 0, state.surface.width, state.surface.height});
  state.damaged.Union(clipped);
  state.damaged.LimitTo(kMaxRegionRects);
}

void PresentAll() {
  // Window contexts still out may have drawn since they were taken.
  for (const OpenContext& context : OpenContexts()) {
    if (context.paint) continue;
    Window* window = FindWindowRecord(context.window);
    Window* top = window ? TopRecordOf(*window) : nullptr;
    if (top) AddDamage(*top, gdi::SurfaceClipOf(context.dc));
  }
  for (HWND handle : TopLevelWindows())
    if (Window* top = FindWindowRecord(handle)) PresentTopLevel(*top);
}

HDC CreateClientDC(Window& window) { return OpenContextOn(window, false, gdi::RectRegion{}); }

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

// Contexts from GetDC that were never released.
void ResetOpenContexts() {
  std::vector<OpenContext> left;
  left.swap(OpenContexts());
  for (const OpenContext& context : left) DeleteDC(context.dc);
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
  const gdi::RectRegion area = std::move(window->update);
  const bool erase = window->eraseNeeded;
  window->update.Clear();
  window->eraseNeeded = false;
  // The context is clipped to the update region itself; rcPaint is its bounds.
  HDC dc = OpenContextOn(*window, true, area);
  paint->hdc = dc;
  paint->rcPaint = area.Bounds();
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
  if (rect) window->update.Subtract(*rect);
  else window->update.Clear();
  if (window->update.Empty()) window->eraseNeeded = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND handle, LPRECT rect, BOOL erase) {
  (void)erase;  // the erase happens in BeginPaint
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  const bool empty = window->update.Empty();
  if (rect) *rect = window->update.Bounds();
  return empty ? FALSE : TRUE;
}

HDC GetDC(HWND handle) {
  if (!handle) {
    // The screen's context: a reference for compatible contexts and bitmaps; it shows nothing.
    HDC dc = gdi::CreateSurfaceDC(gdi::Surface{}, POINT{0, 0}, RECT{0, 0, 0, 0});
    if (dc) OpenContexts().push_back(OpenContext{dc, nullptr, false, gdi::RectRegion{}});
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

// Scrolls the whole client area only: a scroll rectangle or clip is refused (FALSE).
BOOL ScrollWindow(HWND handle, int dx, int dy, const RECT* rect, const RECT* clip) {
  if (rect || clip) return FALSE;
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  if (dx == 0 && dy == 0) return TRUE;
  const RECT whole = ClientSize(*window);

  // What was waiting to be painted moves with the pixels.
  window->update.Offset(dx, dy);
  window->update.Intersect(whole);

  // Pixels move only where both their old and their new place can be seen.
  const RECT visible = VisibleClientOnSurface(*window);
  const RECT moved = gdi::Intersect(Offset(visible, dx, dy), visible);
  Window* top = TopRecordOf(*window);
  if (top && top->top && !gdi::IsEmpty(moved)) {
    MovePixels(top->top->surface, visible, dx, dy);
    AddDamage(*top, moved);
  }

  // Children ride along.
  for (HWND child : window->children) {
    if (Window* record = FindWindowRecord(child)) record->rect = Offset(record->rect, dx, dy);
  }
  if (!window->children.empty()) RefreshOpenContexts(TopLevelOf(handle));

  // Everything else of the client area is to be painted: the uncovered strip, and the
  // parts that were out of sight. A scroll of the whole extent or more moves nothing.
  const RECT client = ClientRectOnSurface(*window);
  gdi::RectRegion uncovered{whole};
  uncovered.Subtract(Offset(moved, -client.left, -client.top));
  InvalidateRegion(*window, uncovered, true, true);
  return TRUE;
}

BOOL UpdateWindow(HWND handle) {
  if (!FindWindowRecord(handle)) return FALSE;
  PaintTree(handle);
  if (Window* top = FindWindowRecord(TopLevelOf(handle))) PresentTopLevel(*top);
  return TRUE;
}
