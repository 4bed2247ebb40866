// What the headless screen shows, pixel by pixel, and how far it is from what a test
// expects there.
#pragma once

#include <functional>

#include "display/headless/screen_image.h"
#include "win32.h"

namespace brisvo::test {

// A pixel of what the screen shows, as a COLORREF.
COLORREF ScreenPixel(int x, int y);
COLORREF ScreenPixel(POINT p);
// The same from an image already taken (several looks at one moment).
COLORREF PixelOf(const display::ScreenImage& image, POINT p);

// How many pixels of `image` in the `width` x `height` area whose top-left corner is at
// `origin` differ from `expected(x, y)` (x and y counted from that corner); a pixel off
// the image counts as differing.
int CountMismatches(const display::ScreenImage& image, POINT origin, int width, int height,
                    const std::function<gdi::Pixel(int x, int y)>& expected);

// The same over a window's whole client area, on the screen as it is now.
int ClientMismatches(HWND window, const std::function<gdi::Pixel(int x, int y)>& expected);

// How many pixels of a device bitmap differ from `expected(x, y)`; -1 when it is no
// bitmap or not `width` x `height`.
int BitmapMismatches(HBITMAP bitmap, int width, int height, const std::function<gdi::Pixel(int x, int y)>& expected);

}  // namespace brisvo::test
