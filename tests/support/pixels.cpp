/*
 * Compares what the headless screen or a device bitmap holds with the pixels a test expects. The
 * screen functions take a fresh Snapshot on every call, while the functions that take an image
 * compare many points against one moment.
 */
#include "support/pixels.h"

#include "display/headless/headless_display.h"
#include "gdi/objects.h"

namespace brisvo::test {

// Takes a whole snapshot to read one pixel, so a test that reads many points should take one image
// and use PixelOf.
COLORREF ScreenPixel(int x, int y) { return gdi::ColorrefFromPixel(display::Headless().Snapshot().At(x, y)); }

COLORREF ScreenPixel(POINT p) { return ScreenPixel(p.x, p.y); }

COLORREF PixelOf(const display::ScreenImage& image, POINT p) { return gdi::ColorrefFromPixel(image.At(p.x, p.y)); }

int CountMismatches(const display::ScreenImage& image, POINT origin, int width, int height,
                    const std::function<gdi::Pixel(int x, int y)>& expected) {
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int sx = origin.x + x, sy = origin.y + y;
      // A pixel off the screen is not shown, so it cannot be what was expected.
      const bool onScreen = sx >= 0 && sy >= 0 && sx < image.width && sy < image.height;
      // Because of the short-circuit, expected(x, y) is called only for pixels that are on the
      // screen.
      if (!onScreen || image.At(sx, sy) != expected(x, y)) ++wrong;
    }
  return wrong;
}

int ClientMismatches(HWND window, const std::function<gdi::Pixel(int x, int y)>& expected) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT client{};
  GetClientRect(window, &client);
  // client.right and client.bottom are the width and height, since a client rectangle starts at
  // 0,0. origin is that area's top-left corner in screen coordinates.
  return CountMismatches(display::Headless().Snapshot(), origin, client.right, client.bottom, expected);
}

int BitmapMismatches(HBITMAP handle, int width, int height, const std::function<gdi::Pixel(int x, int y)>& expected) {
  gdi::Bitmap* bitmap = gdi::FindBitmap(handle);
  // -1 cannot be a count, so a missing or wrongly sized bitmap never passes as zero differences.
  if (!bitmap || bitmap->width != width || bitmap->height != height) return -1;
  int wrong = 0;
  // Pixels are read row by row at y * width + x, widened to size_t before the multiplication.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (bitmap->Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x] != expected(x, y))
        ++wrong;
  return wrong;
}

}  // namespace brisvo::test
