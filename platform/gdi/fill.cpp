// Filling and outlining: FillRect, FrameRect, Rectangle, MoveToEx/LineTo, FrameRgn.
//
// Rectangles exclude their right and bottom edges. Brushes are aligned to the context's
// origin (see brush_pattern.h). Lines are one pixel wide and leave out their end point, so
// consecutive LineTo calls join without drawing a pixel twice. Rectangle draws its border
// with the selected pen (none for a null pen, leaving those pixels as they were) and fills
// the inside with the selected brush.
#include <algorithm>
#include <cstdint>

#include "gdi/brush_pattern.h"
#include "gdi/clip.h"
#include "gdi/objects.h"

namespace brisvo::gdi {
namespace {

Rect64 Normalised(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  return Rect64{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// A border inside `r`, `across` pixels wide on the left and right and `down` pixels high at
// the top and bottom.
void PaintBorder(const Target& target, const Rect64& r, std::int64_t across, std::int64_t down,
                 const BrushPattern& pattern) {
  if (r.Empty()) return;
  const std::int64_t topEnd = std::min(r.top + down, r.bottom);
  const std::int64_t bottomStart = std::max(r.bottom - down, topEnd);
  const std::int64_t leftEnd = std::min(r.left + across, r.right);
  const std::int64_t rightStart = std::max(r.right - across, leftEnd);
  PaintPattern(target, Rect64{r.left, r.top, r.right, topEnd}, pattern);
  PaintPattern(target, Rect64{r.left, bottomStart, r.right, r.bottom}, pattern);
  PaintPattern(target, Rect64{r.left, topEnd, leftEnd, bottomStart}, pattern);
  PaintPattern(target, Rect64{rightStart, topEnd, r.right, bottomStart}, pattern);
}

// Pixels from (x0, y0) towards (x1, y1), the end left out; logical coordinates. Along the
// longer axis every step sets one pixel; the other coordinate is the nearest one to the true
// line, halves rounded up: minor = round(k * shorter / longer).
void DrawLine(const Target& target, Pixel colour, std::int64_t x0, std::int64_t y0, std::int64_t x1,
              std::int64_t y1) {
  const BrushPattern solid = SolidPattern(colour);
  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  if (dx == 0 && dy == 0) return;
  if (dy == 0) {
    PaintPattern(target, dx > 0 ? Rect64{x0, y0, x1, y0 + 1} : Rect64{x1 + 1, y0, x0 + 1, y0 + 1}, solid);
    return;
  }
  if (dx == 0) {
    PaintPattern(target, dy > 0 ? Rect64{x0, y0, x0 + 1, y1} : Rect64{x0, y1 + 1, x0 + 1, y0 + 1}, solid);
    return;
  }
  const Rect64 clip = ToRect64(target.clip);
  if (clip.Empty()) return;
  // Work on the surface, with the longer axis called "major".
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t major0 = (xMajor ? x0 : y0) + (xMajor ? target.origin.x : target.origin.y);
  const std::int64_t minor0 = (xMajor ? y0 : x0) + (xMajor ? target.origin.y : target.origin.x);
  const std::int64_t majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
  const std::int64_t majorStep = majorDelta > 0 ? 1 : -1, minorStep = minorDelta > 0 ? 1 : -1;
  const std::int64_t longer = majorDelta * majorStep, shorter = minorDelta * minorStep;
  const std::int64_t clipLow = xMajor ? clip.left : clip.top, clipHigh = xMajor ? clip.right : clip.bottom;
  const std::int64_t minorLow = xMajor ? clip.top : clip.left, minorHigh = xMajor ? clip.bottom : clip.right;

  // Only the steps whose major coordinate is inside the clip.
  std::int64_t kBegin = majorStep > 0 ? clipLow - major0 : major0 - clipHigh + 1;
  std::int64_t kEnd = majorStep > 0 ? clipHigh - major0 : major0 - clipLow + 1;
  kBegin = std::max<std::int64_t>(kBegin, 0);
  kEnd = std::min(kEnd, longer);
  if (kBegin >= kEnd) return;

  // minor(k) = floor((2 k shorter + longer) / (2 longer)), carried as quotient and remainder.
  const __int128 start = static_cast<__int128>(2) * kBegin * shorter + longer;
  std::int64_t quotient = static_cast<std::int64_t>(start / (2 * static_cast<__int128>(longer)));
  std::int64_t remainder = static_cast<std::int64_t>(start % (2 * static_cast<__int128>(longer)));
  for (std::int64_t k = kBegin; k < kEnd; ++k) {
    const std::int64_t major = major0 + k * majorStep;
    const std::int64_t minor = minor0 + quotient * minorStep;
    if (minor >= minorLow && minor < minorHigh) {
      const std::int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
      *MutablePixelAt(target.surface, x, y) = colour;
    }
    remainder += 2 * shorter;
    if (remainder >= 2 * longer) {
      remainder -= 2 * longer;
      ++quotient;
    }
  }
}

// The pixels of `area` that lie within `width` columns or `height` rows of a pixel outside
// it: the area less what stays once every rectangle outside it is grown by that much.
RectRegion FrameOf(const RectRegion& area, int width, int height) {
  const RECT bounds = area.Bounds();
  RectRegion outside{RECT{bounds.left - width, bounds.top - height, bounds.right + width, bounds.bottom + height}};
  outside.Subtract(area);
  RectRegion near;
  for (const RECT& r : outside.Rects())
    near.Union(RECT{r.left - width, r.top - height, r.right + width, r.bottom + height});
  RectRegion frame = area;
  frame.Intersect(near);
  return frame;
}

}  // namespace
}  // namespace brisvo::gdi

using namespace brisvo::gdi;

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  const DeviceContext* dc = FindDC(handle);
  if (!dc || !rect) return 0;
  const Target target = TargetOf(*dc);
  const std::optional<BrushPattern> pattern = PatternOfBrush(brush, dc->backgroundColour);
  if (!target.valid || !pattern) return 0;
  ForEachClipPiece(target, [&](const Target& piece) {
    PaintPattern(piece, ToRect64(*rect), *pattern);
    return true;
  });
  return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  const DeviceContext* dc = FindDC(handle);
  if (!dc || !rect) return 0;
  const Target target = TargetOf(*dc);
  const std::optional<BrushPattern> pattern = PatternOfBrush(brush, dc->backgroundColour);
  if (!target.valid || !pattern) return 0;
  ForEachClipPiece(target, [&](const Target& piece) {
    PaintBorder(piece, ToRect64(*rect), 1, 1, *pattern);
    return true;
  });
  return 1;
}

BOOL FrameRgn(HDC handle, HRGN regionHandle, HBRUSH brush, int width, int height) {
  const DeviceContext* dc = FindDC(handle);
  const Region* region = FindRegion(regionHandle);
  if (!dc || !region || width < 1 || height < 1) return FALSE;
  const Target target = TargetOf(*dc);
  const std::optional<BrushPattern> pattern = PatternOfBrush(brush, dc->backgroundColour);
  if (!target.valid || !pattern) return FALSE;
  const RectRegion frame = FrameOf(region->area, width, height);
  ForEachClipPiece(target, [&](const Target& piece) {
    for (const RECT& part : frame.Rects()) PaintPattern(piece, ToRect64(part), *pattern);
    return true;
  });
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  const DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  const Target target = TargetOf(*dc);
  const Pen* pen = FindPen(dc->pen);
  const std::optional<BrushPattern> pattern = PatternOfBrush(dc->brush, dc->backgroundColour);
  if (!target.valid || !pen || !pattern) return FALSE;
  const Rect64 r = Normalised(left, top, right, bottom);
  ForEachClipPiece(target, [&](const Target& piece) {
    PaintPattern(piece, Rect64{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, *pattern);
    if (!pen->null) PaintBorder(piece, r, 1, 1, SolidPattern(PixelFromColorref(pen->colour)));
    return true;
  });
  return TRUE;
}

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  if (previous) *previous = dc->penPosition;
  dc->penPosition = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  const Target target = TargetOf(*dc);
  const Pen* pen = FindPen(dc->pen);
  if (!target.valid || !pen) return FALSE;
  if (!pen->null) {
    ForEachClipPiece(target, [&](const Target& piece) {
      DrawLine(piece, PixelFromColorref(pen->colour), dc->penPosition.x, dc->penPosition.y, x, y);
      return true;
    });
  }
  dc->penPosition = POINT{x, y};
  return TRUE;
}
