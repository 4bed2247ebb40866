// Pixel surfaces: the pixel word, a view of rows of pixels and the rectangle helpers
// that go with them. What the display seam shares with the drawing layer, and no more.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32/gdi.h"

namespace brisvo::gdi {

// A pixel is one 32-bit word 0x00RRGGBB. Note COLORREF is 0x00BBGGRR.
using Pixel = std::uint32_t;

inline Pixel PixelFromColorref(COLORREF c) {
  return ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff);
}
inline COLORREF ColorrefFromPixel(Pixel p) {
  return ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff);
}

// A view of rows of pixels; `stride` counts pixels from one row to the next.
struct Surface {
  Pixel* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;

  Pixel* Row(int y) const { return pixels + y * stride; }
};

// Rectangle helpers shared by the transfers and the displays.
inline RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}
inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace brisvo::gdi
