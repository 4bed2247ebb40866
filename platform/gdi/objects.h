// The drawing layer's objects: bitmaps, brushes, regions, fonts,
// pens and device contexts, and the handle tables that own them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "common/handle_table.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "win32/gdi.h"

namespace brisvo::gdi {

// Gives pixel storage back and takes its bytes off the count of pixel memory held
// (pixel_memory.h): every bitmap, window and menu keeps its pixels in one of these.
struct PixelStorageDeleter {
  std::uint64_t bytes = 0;
  void operator()(Pixel* pixels) const;
};
using PixelStorage = std::unique_ptr<Pixel[], PixelStorageDeleter>;

// Pixel memory counted but not yet had (pixel_memory.h): a large bitmap's bytes are counted
// when it is made, so that one too large is refused then, and its block is taken when its
// pixels are first used. A block released in between (the bitmap a new one replaces) is then
// reused instead of fresh memory being cleared. Gives the count back if never taken.
class CountedPixels {
 public:
  CountedPixels() = default;
  explicit CountedPixels(std::uint64_t bytes) : bytes_(bytes) {}
  CountedPixels(CountedPixels&& other) noexcept : bytes_(std::exchange(other.bytes_, 0)) {}
  CountedPixels& operator=(CountedPixels&& other) noexcept;
  ~CountedPixels();

  bool Counted() const { return bytes_ != 0; }
  // The storage, the count going with it into its deleter; null when no block can be had,
  // the count then staying here.
  PixelStorage Take();

 private:
  std::uint64_t bytes_ = 0;
};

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
  HDC selectedInto = nullptr;

  // One word per pixel, rows top-down; null only when no memory could be had for them.
  Pixel* Pixels() {
    if (!storage && counted.Counted()) storage = counted.Take();
    return storage.get();
  }
  Surface AsSurface() { return Surface{Pixels(), width, height, width}; }

  CountedPixels counted;  // until the pixels are first used
  PixelStorage storage;   // from then on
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
  RectRegion area;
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
  RectRegion clipRegion;                  // when set, the clip is these rectangles (within `clip`)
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

// The area a context draws into, in surface coordinates, and the clip to honour. A clip
// of several rectangles is `clip` (their bounds) narrowed to `clipRegion`: drawing calls
// walk it with ForEachClipPiece (clip.h).
struct Target {
  Surface surface;
  POINT origin{0, 0};
  RECT clip{0, 0, 0, 0};
  const RectRegion* clipRegion = nullptr;
  bool valid = false;
};
Target TargetOf(const DeviceContext& dc);

// ---- For the window manager ----
// A context that draws into `surface` at `origin`, clipped to `clip` (surface coordinates).
HDC CreateSurfaceDC(const Surface& surface, POINT origin, RECT clip);
void SetSurfaceDC(HDC dc, const Surface& surface, POINT origin, const RectRegion& clip);
// Where a surface context may draw, in surface coordinates (empty for a memory context).
RectRegion SurfaceClipOf(HDC dc);

}  // namespace brisvo::gdi
