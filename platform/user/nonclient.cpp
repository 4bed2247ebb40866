// The non-client parts the window manager draws: frames, edges, the window's own scroll
// bars (also drawn for SCROLLBAR controls), and the menu bar strip (drawn by the menus).
// A press on a bar is followed in scrollbar_tracking.cpp.
#include <algorithm>
#include <cstdint>

#include "gdi/clip.h"
#include "user/scrollbar_layout.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

// Four greys make up every frame and bar here; Bevel pairs them so a light top-left edge with a
// dark bottom-right one reads as raised, and the reverse as sunken.
constexpr gdi::Pixel kFace = 0xC0C0C0;
constexpr gdi::Pixel kLight = 0xFFFFFF;
constexpr gdi::Pixel kShadow = 0x808080;
constexpr gdi::Pixel kDark = 0x000000;
// However large the range, a thumb is never drawn shorter than this; when even this does not fit
// the track, LayOutScrollBar leaves the thumb out.
constexpr int kMinimumThumb = 8;

// Fills rectangles straight into a surface, honouring a clip (all in surface coordinates).
struct Painter {
  gdi::Surface surface;
  // The clip starts empty, so a Painter built without one draws nothing.
  RECT clip{0, 0, 0, 0};

  void Fill(RECT r, gdi::Pixel colour) const {
    r = gdi::Intersect(r, clip);
    if (gdi::IsEmpty(r) || !surface.pixels) return;
    for (int y = r.top; y < r.bottom; ++y) std::fill(surface.Row(y) + r.left, surface.Row(y) + r.right, colour);
  }
  // The classic scroll-bar track: white and face grey in a checkerboard.
  void Checker(RECT r) const {
    r = gdi::Intersect(r, clip);
    if (gdi::IsEmpty(r) || !surface.pixels) return;
    for (int y = r.top; y < r.bottom; ++y) {
      gdi::Pixel* row = surface.Row(y);
      // The parity of x + y is taken in surface coordinates, so separate clipped draws of the same
      // track line up into one unbroken pattern.
      for (int x = r.left; x < r.right; ++x) row[x] = ((x + y) & 1) ? kFace : kLight;
    }
  }
  void Bevel(const RECT& r, gdi::Pixel topLeft, gdi::Pixel bottomRight) const {
    // This is a one-pixel outline. The bottom row and right column go last, so the top-right and
    // bottom-left corner pixels take the bottom-right colour.
    if (gdi::IsEmpty(r)) return;
    Fill(RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
    Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
    Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  }
};

RECT Shrink(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// A raised box (buttons, arrows, the thumb), or a flat pressed one.
void RaisedBox(const Painter& painter, const RECT& r, bool pressed) {
  // A pressed box is a single shadow outline around face grey, so it looks flat; Arrow also shifts
  // its glyph by one pixel to match.
  if (pressed) {
    painter.Bevel(r, kShadow, kShadow);
    painter.Fill(Shrink(r, 1), kFace);
    return;
  }
  // An outer face/dark bevel and an inner light/shadow bevel surround a face fill inset by two, so
  // a 16-pixel box keeps a 12 by 12 face.
  painter.Bevel(r, kFace, kDark);
  painter.Bevel(Shrink(r, 1), kLight, kShadow);
  painter.Fill(Shrink(r, 2), kFace);
}

enum class Direction { Up, Down, Left, Right };

void Arrow(const Painter& painter, const RECT& box, Direction direction, bool enabled, bool pressed) {
  const int shift = pressed ? 1 : 0;
  // The centre moves one pixel down and right when pressed, and back one pixel along the arrow's
  // axis. For an unpressed Up arrow in a box 0 to 16 tall, cy is 7 and the rows fall on y 5 to 8.
  const int cx = (box.left + box.right) / 2 + shift - (direction == Direction::Left || direction == Direction::Right ? 1 : 0);
  const int cy = (box.top + box.bottom) / 2 + shift - (direction == Direction::Up || direction == Direction::Down ? 1 : 0);
  auto draw = [&](int ox, int oy, gdi::Pixel colour) {
    // Four rows of 1, 3, 5 and 7 pixels, the tip pointing `direction`.
    for (int i = 0; i < 4; ++i) {
      // Row i is 2i + 1 pixels wide and lies i steps from the tip. Up and Down step in y, Left and
      // Right in x.
      switch (direction) {
        case Direction::Up: painter.Fill(RECT{cx - i + ox, cy - 2 + i + oy, cx + i + 1 + ox, cy - 1 + i + oy}, colour); break;
        case Direction::Down: painter.Fill(RECT{cx - i + ox, cy + 2 - i + oy, cx + i + 1 + ox, cy + 3 - i + oy}, colour); break;
        case Direction::Left: painter.Fill(RECT{cx - 2 + i + ox, cy - i + oy, cx - 1 + i + ox, cy + i + 1 + oy}, colour); break;
        case Direction::Right: painter.Fill(RECT{cx + 2 - i + ox, cy - i + oy, cx + 3 - i + ox, cy + i + 1 + oy}, colour); break;
      }
    }
  };
  if (enabled) {
    draw(0, 0, kDark);
  } else {
    draw(1, 1, kLight);
    draw(0, 0, kShadow);
  }
}

// During a drag, trackPos is shown instead of pos, so drawing and hit testing both follow the
// thumb under the pointer.
int ShownPosition(const ScrollBarState& state) { return state.tracking ? state.trackPos : state.pos; }

// This gives the slice of `area` between offsets `from` and `to` along the bar's long axis,
// keeping the full thickness across it.
RECT Along(const RECT& area, bool vertical, int from, int to) {
  return vertical ? RECT{area.left, area.top + from, area.right, area.top + to}
                  : RECT{area.left + from, area.top, area.left + to, area.bottom};
}

}  // namespace

// A bar is scrollable only when a full page still leaves room to move, that is, when ScrollLimit
// is above min.
bool IsScrollable(const ScrollBarState& state) { return ScrollLimit(state) > state.min; }

ScrollBarLayout LayOutScrollBar(const RECT& area, bool vertical, const ScrollBarState& state, int position) {
  ScrollBarLayout layout;
  layout.length = vertical ? area.bottom - area.top : area.right - area.left;
  const int thickness = vertical ? area.right - area.left : area.bottom - area.top;
  // Arrows are square, each as long as the bar is thick, unless the bar is shorter than two of
  // them; then each arrow takes half.
  layout.arrow = std::min(thickness, layout.length / 2);
  const int track = layout.length - 2 * layout.arrow;
  if (!IsScrollable(state) || track <= 0) return layout;
  // 64-bit arithmetic keeps track * page and room * offset from overflowing for ranges near the
  // int limits.
  const std::int64_t span = static_cast<std::int64_t>(state.max) - state.min + 1;
  std::int64_t thumb = state.page == 0 ? thickness : static_cast<std::int64_t>(track) * state.page / span;
  thumb = std::max<std::int64_t>(thumb, kMinimumThumb);
  if (thumb > track) return layout;
  const std::int64_t limit = ScrollLimit(state);
  const std::int64_t clamped = std::clamp<std::int64_t>(position, state.min, limit);
  const std::int64_t room = track - thumb;
  layout.thumbSize = static_cast<int>(thumb);
  // IsScrollable above guarantees limit > min, so this divisor is never zero. For a bar 16 wide
  // and 100 long with range 0..99, page 20 and position 40: arrow 16, track 68, thumb 13, limit
  // 80, room 55, thumbStart 16 + 2200/80 = 43.
  layout.thumbStart = layout.arrow + static_cast<int>(room * (clamped - state.min) / (limit - state.min));
  return layout;
}

// This is the highest position at which a full page still fits: max 99 with page 20 gives 80. A
// page of 0 means max itself.
int ScrollLimit(const ScrollBarState& state) {
  if (state.page == 0) return state.max;
  const std::int64_t limit = static_cast<std::int64_t>(state.max) - (static_cast<std::int64_t>(state.page) - 1);
  // A page larger than the range can push the result below INT32_MIN, so it is clamped there to
  // fit in int.
  return static_cast<int>(std::max<std::int64_t>(limit, INT32_MIN));
}

// The rectangle is in window coordinates, just right of or below the client area and
// kScrollBarSize thick. When the bar is hidden it is empty.
RECT ScrollBarRect(const Window& window, int bar) {
  const RECT& c = window.client;
  if (bar == SB_VERT && window.vertical.shown) return RECT{c.right, c.top, c.right + kScrollBarSize, c.bottom};
  if (bar == SB_HORZ && window.horizontal.shown) return RECT{c.left, c.bottom, c.right, c.bottom + kScrollBarSize};
  return RECT{0, 0, 0, 0};
}

void DrawScrollBar(HDC dc, const RECT& area, bool vertical, const ScrollBarState& state, bool enabled) {
  gdi::DeviceContext* record = gdi::FindDC(dc);
  if (!record) return;
  gdi::Target target = gdi::TargetOf(*record);
  if (!target.valid) return;
  Painter painter{target.surface, target.clip};
  // `area` is in the context's coordinates; adding the target origin moves it into surface
  // coordinates, where Painter works.
  const RECT box{area.left + target.origin.x, area.top + target.origin.y, area.right + target.origin.x,
                 area.bottom + target.origin.y};
  // Arrows are drawn even on an inactive bar, etched grey; the thumb appears only when the bar is
  // active and LayOutScrollBar found room for it.
  const bool active = enabled && IsScrollable(state);
  ScrollBarLayout layout = LayOutScrollBar(box, vertical, state, ShownPosition(state));

  const ScrollPart pressed = PressedScrollPart(state);
  const RECT first = Along(box, vertical, 0, layout.arrow);
  const RECT second = Along(box, vertical, layout.length - layout.arrow, layout.length);
  RaisedBox(painter, first, pressed == ScrollPart::LineUp);
  RaisedBox(painter, second, pressed == ScrollPart::LineDown);
  Arrow(painter, first, vertical ? Direction::Up : Direction::Left, active, pressed == ScrollPart::LineUp);
  Arrow(painter, second, vertical ? Direction::Down : Direction::Right, active, pressed == ScrollPart::LineDown);

  const RECT trackArea = Along(box, vertical, layout.arrow, layout.length - layout.arrow);
  // The whole track is checkered, including the part under the thumb, and the thumb is painted
  // over it.
  painter.Checker(trackArea);
  if (active && layout.thumbSize > 0)
    RaisedBox(painter, Along(box, vertical, layout.thumbStart, layout.thumbStart + layout.thumbSize), false);
}

ScrollPart HitTestScrollBar(const RECT& area, bool vertical, const ScrollBarState& state, POINT point) {
  if (point.x < area.left || point.x >= area.right || point.y < area.top || point.y >= area.bottom)
    return ScrollPart::None;
  // This uses the same layout as DrawScrollBar, so a press lands on the part drawn under it. For
  // horizontal bars, LineUp and LineDown are the left and right arrows.
  ScrollBarLayout layout = LayOutScrollBar(area, vertical, state, ShownPosition(state));
  const int along = vertical ? point.y - area.top : point.x - area.left;
  if (along < layout.arrow) return ScrollPart::LineUp;
  if (along >= layout.length - layout.arrow) return ScrollPart::LineDown;
  // Without a thumb, a press on the track hits nothing rather than paging.
  if (layout.thumbSize == 0) return ScrollPart::None;
  if (along < layout.thumbStart) return ScrollPart::PageUp;
  if (along >= layout.thumbStart + layout.thumbSize) return ScrollPart::PageDown;
  return ScrollPart::Thumb;
}

namespace {

// Draws only the scroll bars in `bars` and hands only their rectangles to the display.
void PaintScrollBarsOnly(Window& window, Window& top, const RECT& whole, const RECT& clip, unsigned bars) {
  const bool enabled = IsReallyEnabled(window);
  for (const int bar : {SB_VERT, SB_HORZ}) {
    const ScrollBarState& state = bar == SB_VERT ? window.vertical : window.horizontal;
    // `bars` uses bit 1 << SB_VERT and bit 1 << SB_HORZ, the same bits InvalidateScrollBar sets.
    if (!(bars & (1u << bar)) || !state.shown) continue;
    const RECT area = ScrollBarRect(window, bar);
    const RECT onSurface = gdi::Intersect(
        clip, RECT{whole.left + area.left, whole.top + area.top, whole.left + area.right, whole.top + area.bottom});
    if (gdi::IsEmpty(onSurface)) continue;
    // Each bar gets its own context, clipped to that bar alone. Only that rectangle is damaged, so
    // the frame and client area are neither redrawn nor presented again.
    HDC dc = gdi::CreateSurfaceDC(top.top->surface, POINT{whole.left, whole.top}, onSurface);
    DrawScrollBar(dc, area, bar == SB_VERT, state, enabled);
    DeleteDC(dc);
    AddDamage(top, onSurface);
  }
}

}  // namespace

void PaintNonClient(Window& window) {
  const bool wholeFrame = window.nonClientDirty;
  const unsigned bars = window.barsDirty;
  // The flags are cleared before the early returns, so a hidden or fully clipped window drops its
  // request. Otherwise NonClientToPaint would keep returning true on every look at the queue.
  window.nonClientDirty = false;
  window.barsDirty = 0;
  Window* top = FindWindowRecord(TopLevelOf(window.handle));
  if (!top || !top->top || !IsReallyVisible(window)) return;
  const RECT whole = WindowRectOnSurface(window);
  RECT clip = whole;
  // Every ancestor's client area bounds the clip, so a child's frame never draws over its parent's
  // frame or outside the parent.
  for (Window* ancestor = FindWindowRecord(window.parent); ancestor; ancestor = FindWindowRecord(ancestor->parent))
    clip = gdi::Intersect(clip, ClientRectOnSurface(*ancestor));
  clip = gdi::Intersect(clip, RECT{0, 0, top->top->surface.width, top->top->surface.height});
  if (gdi::IsEmpty(clip)) return;
  if (!wholeFrame) {
    PaintScrollBarsOnly(window, *top, whole, clip, bars);
    return;
  }
  Painter painter{top->top->surface, clip};

  // Frames from the outside in.
  RECT edge = whole;
  // A top-level window with a full caption gets no frame drawn here; its scroll bars and menu bar
  // still are.
  const bool desktopFramed = !window.parent && (window.style & WS_CAPTION) == WS_CAPTION;
  if (!desktopFramed) {
    // Each frame layer shrinks `edge`, so the next layer lies inside it: thick frame 4 pixels,
    // dialog frame 3, border 1, client edge 2, static edge 1.
    if (window.style & WS_THICKFRAME) {
      painter.Bevel(edge, kFace, kDark);
      painter.Bevel(Shrink(edge, 1), kLight, kShadow);
      painter.Bevel(Shrink(edge, 2), kFace, kFace);
      painter.Bevel(Shrink(edge, 3), kFace, kFace);
      edge = Shrink(edge, 4);
    } else if ((window.exStyle & WS_EX_DLGMODALFRAME) || (window.style & (WS_DLGFRAME | WS_BORDER)) == WS_DLGFRAME) {
      painter.Bevel(edge, kFace, kDark);
      painter.Bevel(Shrink(edge, 1), kLight, kShadow);
      painter.Bevel(Shrink(edge, 2), kFace, kFace);
      edge = Shrink(edge, 3);
    } else if (window.style & WS_BORDER) {
      painter.Bevel(edge, kDark, kDark);
      edge = Shrink(edge, 1);
    }
    if (window.exStyle & WS_EX_CLIENTEDGE) {
      painter.Bevel(edge, kShadow, kLight);
      painter.Bevel(Shrink(edge, 1), kDark, kFace);
      edge = Shrink(edge, 2);
    }
    if (window.exStyle & WS_EX_STATICEDGE) {
      painter.Bevel(edge, kShadow, kLight);
      edge = Shrink(edge, 1);
    }
  }

  // The window's own scroll bars, and the square where two meet.
  HDC dc = gdi::CreateSurfaceDC(top->top->surface, POINT{whole.left, whole.top}, clip);
  const bool enabled = IsReallyEnabled(window);
  if (window.vertical.shown) DrawScrollBar(dc, ScrollBarRect(window, SB_VERT), true, window.vertical, enabled);
  if (window.horizontal.shown)
    DrawScrollBar(dc, ScrollBarRect(window, SB_HORZ), false, window.horizontal, enabled);
  // Where both bars show, the square between their ends belongs to neither, so it is filled with
  // face grey.
  if (window.vertical.shown && window.horizontal.shown) {
    const RECT& c = window.client;
    painter.Fill(RECT{whole.left + c.right, whole.top + c.bottom, whole.left + c.right + kScrollBarSize,
                      whole.top + c.bottom + kScrollBarSize},
                 kFace);
  }
  DeleteDC(dc);
  // The whole visible window rectangle is marked for presentation, not just the parts that
  // changed.
  AddDamage(*top, clip);

  // Only top-level windows have a menu bar; it is drawn by the menus after the frame.
  if (!window.parent && window.menu && !gdi::IsEmpty(MenuBarRect(window))) PaintMenuBar(window);
}

}  // namespace brisvo::user
