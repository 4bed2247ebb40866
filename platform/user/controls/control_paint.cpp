// The classic look's drawing pieces, built on the drawing calls.
#include "user/controls/control_paint.h"

#include <unordered_map>
#include <vector>

#include "gdi/clip.h"
#include "gdi/objects.h"

namespace brisvo::user::look {

// When gdi::FindBrush does not recognise the handle stored for this colour, a new brush is created
// and written into the map entry through the reference, so the next call for the same colour
// returns that same brush.
HBRUSH SolidBrush(COLORREF colour) {
  // A handful of colours are ever asked for; each brush lives as long as the process.
  static std::unordered_map<COLORREF, HBRUSH> brushes;
  HBRUSH& brush = brushes[colour];
  if (!gdi::FindBrush(brush)) brush = CreateSolidBrush(colour);
  return brush;
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  // Empty or inverted rectangles are skipped, so callers can pass rectangles worked out from very
  // narrow widths without checking them first.
  if (rect.right > rect.left && rect.bottom > rect.top) FillRect(dc, &rect, SolidBrush(colour));
}

void HorizontalLine(HDC dc, int left, int right, int y, COLORREF colour) {
  Fill(dc, RECT{left, y, right, y + 1}, colour);
}

void VerticalLine(HDC dc, int x, int top, int bottom, COLORREF colour) {
  Fill(dc, RECT{x, top, x + 1, bottom}, colour);
}

// The top and left lines stop one pixel short, so the top-right and bottom-left corners take
// `bottomRight`. For {0,0,4,3}: the top row runs x 0..2 and the left column y 0..1 in `topLeft`;
// the bottom row runs x 0..3 and the right column y 0..1 in `bottomRight`.
void Bevel(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
  HorizontalLine(dc, r.left, r.right - 1, r.top, topLeft);
  VerticalLine(dc, r.left, r.top, r.bottom - 1, topLeft);
  HorizontalLine(dc, r.left, r.right, r.bottom - 1, bottomRight);
  VerticalLine(dc, r.right - 1, r.top, r.bottom - 1, bottomRight);
}

// The inner ring is drawn one pixel in, inside the outer one. A rectangle narrower than four
// pixels gives back an empty or inverted inside, which Fill then skips.
RECT RaisedEdge(HDC dc, const RECT& r) {
  Bevel(dc, r, kHighlight, kDarkShadow);
  const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  Bevel(dc, inner, kFace, kShadow);
  return RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
}

// This mirrors RaisedEdge: grey and white outside, black and face inside, so the edge looks
// pressed in.
RECT SunkenEdge(HDC dc, const RECT& r) {
  Bevel(dc, r, kShadow, kHighlight);
  const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  Bevel(dc, inner, kDarkShadow, kFace);
  return RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
}

void EtchedFrame(HDC dc, const RECT& r) {
  // A dark line with a white one just inside-below it reads as a groove.
  const RECT dark{r.left, r.top, r.right - 1, r.bottom - 1};
  // The light frame is drawn first, one pixel down and to the right, and the dark frame then
  // covers the pixels where the two overlap; in the other order the white would hide the dark
  // line.
  const RECT light{r.left + 1, r.top + 1, r.right, r.bottom};
  Bevel(dc, light, kHighlight, kHighlight);
  Bevel(dc, dark, kShadow, kShadow);
}

// Pixels are written straight to the surface rather than through a brush. The rectangle is moved
// into surface coordinates first, so the (x+y)&1 parity is set by the surface: at surface (3,4)
// the sum is 7, which is odd, so that pixel gets `odd` whatever the DC's origin. Each clip piece
// is filled only where it meets the rectangle.
void Checker(HDC handle, const RECT& rect, COLORREF even, COLORREF odd) {
  const gdi::DeviceContext* dc = gdi::FindDC(handle);
  if (!dc) return;
  const gdi::Target target = gdi::TargetOf(*dc);
  if (!target.valid) return;
  const RECT onSurface{rect.left + target.origin.x, rect.top + target.origin.y, rect.right + target.origin.x,
                       rect.bottom + target.origin.y};
  const gdi::Pixel colours[2] = {gdi::PixelFromColorref(even), gdi::PixelFromColorref(odd)};
  gdi::ForEachClipPiece(target, [&](const gdi::Target& piece) {
    const RECT box = gdi::Intersect(onSurface, piece.clip);
    for (LONG y = box.top; y < box.bottom; ++y) {
      gdi::Pixel* row = piece.surface.Row(y);
      for (LONG x = box.left; x < box.right; ++x) row[x] = colours[(x + y) & 1];
    }
    return true;
  });
}

// The top and left edges get every other pixel from the corner. A pixel on the bottom or right
// edge is set only when its offsets from the top-left corner add up to an even number.
void FocusFrame(HDC dc, const RECT& r) {
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
  for (LONG x = r.left; x < r.right; x += 2) {
    SetPixel(dc, x, r.top, kDarkShadow);
    if (((x - r.left) + (r.bottom - 1 - r.top)) % 2 == 0) SetPixel(dc, x, r.bottom - 1, kDarkShadow);
  }
  for (LONG y = r.top; y < r.bottom; y += 2) {
    SetPixel(dc, r.left, y, kDarkShadow);
    if (((r.right - 1 - r.left) + (y - r.top)) % 2 == 0) SetPixel(dc, r.right - 1, y, kDarkShadow);
  }
}

// The text colour is set before the parent is asked, so a WM_CTLCOLORSTATIC handler can change it.
// The reply is used only when gdi::FindBrush recognises it; a missing parent or an unknown answer
// falls back to the face brush.
HBRUSH StaticBackground(HWND control, HDC dc) {
  SetTextColor(dc, kText);
  const HWND parent = GetParent(control);
  if (parent) {
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    if (gdi::FindBrush(brush)) return brush;
  }
  return SolidBrush(kFace);
}

// The buffer holds the length plus a terminator. Only the count GetWindowTextA reports is kept, so
// a shorter copy is trimmed and a failed one gives an empty string.
std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, buffer.data(), length + 1);
  return std::string(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

// Empty text returns before the DC's background mode is touched. Enabled text keeps the caller's
// text colour. Disabled text draws a white copy one pixel down-right, then grey on top, and
// restores the previous colour.
void Text(HDC dc, std::string_view text, RECT rect, UINT format, bool enabled) {
  if (text.empty()) return;
  SetBkMode(dc, TRANSPARENT);
  const int count = static_cast<int>(text.size());
  if (enabled) {
    DrawTextA(dc, text.data(), count, &rect, format);
    return;
  }
  const COLORREF previous = SetTextColor(dc, kHighlight);
  RECT shadow{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
  DrawTextA(dc, text.data(), count, &shadow, format);
  SetTextColor(dc, kShadow);
  DrawTextA(dc, text.data(), count, &rect, format);
  SetTextColor(dc, previous);
}

}  // namespace brisvo::user::look
