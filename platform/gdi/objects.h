// The drawing layer's objects: pixel surfaces, bitmaps, brushes, regions, fonts,
// pens and device contexts, and the handle tables that own them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "common/handle_table.h"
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

// Gives pixel storage back where AllocatePixels had it (pixel_memory.cpp).
struct PixelDeleter {
  void operator()(Pixel* pixels) const;
};
using PixelStorage = std::unique_ptr<Pixel[], PixelDeleter>;

enum class ObjectKind : std::uint8_t { Bitmap, Brush, Pen, Region, Font };

struct Object {
  explicit Object(ObjectKind k) : kind(k) {}
  virtual ~Object() = default;
  ObjectKind kind;
  bool stock = false;  // stock objects are never deleted
};

struct Bitmap : Object {
  Bitmap() : Object(ObjectKind::Bitmap) {}
  int width = 0;
  int height = 0;
  WORD planes = 1;
  WORD bitsPerPixel = 24;  // what GetObjectA reports; storage is always one word per pixel
  PixelStorage storage;
  HDC selectedInto = nullptr;

  Surface AsSurface() { return Surface{storage.get(), width, height, width}; }
};

struct Brush : Object {
  Brush() : Object(ObjectKind::Brush) {}
  enum class Style : std::uint8_t { Solid, Hatch, Null } style = Style::Solid;
  COLORREF colour = 0;
  int hatch = 0;
};

struct Pen : Object {
  Pen() : Object(ObjectKind::Pen) {}
  bool null = false;
  COLORREF colour = 0;
};

struct Region : Object {
  Region() : Object(ObjectKind::Region) {}
  RECT rect{};  // rectangular regions only; empty when right <= left or bottom <= top
};

struct FontFace;  // font_face.h: the loaded face at one pixel size
struct Font : Object {
  Font() : Object(ObjectKind::Font) {}
  FontFace* face = nullptr;  // owned by the text module's cache
  bool bold = false;
};

struct DeviceContext {
  // A memory context draws into its selected bitmap; a surface context draws into a
  // window's part of a top-level backing store, given by the window manager.
  bool memory = true;
  HBITMAP bitmap = nullptr;
  Surface surface;  // surface contexts only
  POINT origin{0, 0};                     // where logical (0, 0) lies on the surface
  RECT clip{0, 0, 0, 0};                  // surface coordinates; surface contexts only
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
  HFONT font = nullptr;
  COLORREF textColour = 0x000000;
  COLORREF backgroundColour = 0xFFFFFF;
  int backgroundMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
  POINT penPosition{0, 0};
};

// Lookups; each returns null for a null, deleted or foreign handle.
Object* FindObject(HGDIOBJ handle);
Bitmap* FindBitmap(HGDIOBJ handle);
Brush* FindBrush(HGDIOBJ handle);
Region* FindRegion(HGDIOBJ handle);
Font* FindFont(HGDIOBJ handle);
Pen* FindPen(HGDIOBJ handle);
DeviceContext* FindDC(HDC handle);

HGDIOBJ AddObject(std::unique_ptr<Object> object);

// The font that stands for the dialogs' "MS Sans Serif" 8 (text module).
HGDIOBJ StockGuiFont();

// Tests: the bitmap creation that comes after `successesFirst` more successful ones fails
// (returns null) as if memory had run out; the ones after it succeed again. A negative
// count turns the failure off.
void FailBitmapCreationForTests(int successesFirst);

// The area a context draws into, in surface coordinates, and the clip to honour.
struct Target {
  Surface surface;
  POINT origin{0, 0};
  RECT clip{0, 0, 0, 0};
  bool valid = false;
};
Target TargetOf(const DeviceContext& dc);

// ---- For the window manager ----
// A context that draws into `surface` at `origin`, clipped to `clip` (surface coordinates).
HDC CreateSurfaceDC(const Surface& surface, POINT origin, RECT clip);
void SetSurfaceDC(HDC dc, const Surface& surface, POINT origin, RECT clip);

// Rectangle helpers shared by the transfers.
inline RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}
inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace brisvo::gdi
