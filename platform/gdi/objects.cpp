// Device contexts and drawing objects: creation, selection, deletion, description.
#include "gdi/objects.h"

#include <unistd.h>

#include <cstring>
#include <limits>

#include "common/large_blocks.h"
#include "gdi/clip.h"
#include "gdi/pixel_memory.h"

namespace brisvo::gdi {
namespace {

constexpr std::uint8_t kObjectTableTag = 0x47;  // 'G'
constexpr std::uint8_t kDCTableTag = 0x44;      // 'D'

// A function-local static, so the table is built on the first lookup and kept for the process.
// Bitmaps, brushes, pens, regions and fonts all share this one table. FindKind tells them apart
// after the lookup by their kind field.
HandleTable<Object>& Objects() {
  static HandleTable<Object> table(kObjectTableTag);
  return table;
}

// Contexts have their own table. FindDC searches only here, and FindObject searches only
// Objects().
HandleTable<DeviceContext>& DCs() {
  static HandleTable<DeviceContext> table(kDCTableTag);
  return table;
}

template <class T>
T* FindKind(HGDIOBJ handle, ObjectKind kind) {
  Object* object = FindObject(handle);
  return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}

// The stock flag is set before the object enters the table. DeleteObject then reports success
// without removing it, and SelectObject never records which context holds a stock bitmap.
HGDIOBJ MakeStock(std::unique_ptr<Object> object) {
  object->stock = true;
  return AddObject(std::move(object));
}

// The colour is masked to its low 24 bits, dropping the COLORREF's top byte: 0x01FF0000 is stored
// as 0x00FF0000. NewPen does the same.
std::unique_ptr<Brush> NewBrush(Brush::Style style, COLORREF colour, int hatch) {
  auto brush = std::make_unique<Brush>();
  brush->style = style;
  brush->colour = colour & 0x00FFFFFF;
  brush->hatch = hatch;
  return brush;
}

std::unique_ptr<Pen> NewPen(bool null, COLORREF colour) {
  auto pen = std::make_unique<Pen>();
  pen->null = null;
  pen->colour = colour & 0x00FFFFFF;
  return pen;
}

// Entries are indexed directly by the stock-object constants, up to DEFAULT_GUI_FONT. Indices with
// no object here stay null. The font entries are filled on demand by GetStockObject.
struct StockObjects {
  HGDIOBJ entries[DEFAULT_GUI_FONT + 1] = {};
  HBITMAP defaultBitmap = nullptr;  // what a new memory context holds: 1 x 1, one bit
};

StockObjects& Stock() {
  // The lambda runs once, on the first call to Stock(), and adds every brush, every pen and the
  // default bitmap to Objects() at that moment.
  static StockObjects stock = [] {
    StockObjects s;
    s.entries[WHITE_BRUSH] = MakeStock(NewBrush(Brush::Style::Solid, RGB(255, 255, 255), 0));
    s.entries[LTGRAY_BRUSH] = MakeStock(NewBrush(Brush::Style::Solid, RGB(192, 192, 192), 0));
    s.entries[GRAY_BRUSH] = MakeStock(NewBrush(Brush::Style::Solid, RGB(128, 128, 128), 0));
    s.entries[DKGRAY_BRUSH] = MakeStock(NewBrush(Brush::Style::Solid, RGB(64, 64, 64), 0));
    s.entries[BLACK_BRUSH] = MakeStock(NewBrush(Brush::Style::Solid, RGB(0, 0, 0), 0));
    s.entries[NULL_BRUSH] = MakeStock(NewBrush(Brush::Style::Null, 0, 0));
    s.entries[WHITE_PEN] = MakeStock(NewPen(false, RGB(255, 255, 255)));
    s.entries[BLACK_PEN] = MakeStock(NewPen(false, RGB(0, 0, 0)));
    s.entries[NULL_PEN] = MakeStock(NewPen(true, 0));
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = 1;
    bitmap->height = 1;
    bitmap->bitsPerPixel = 1;
    // The bitmap's only pixel is allocated and zeroed here, so every new memory context starts
    // with a one-pixel black target.
    bitmap->storage = AllocatePixels(1, 1);
    bitmap->storage[0] = 0;
    s.defaultBitmap = static_cast<HBITMAP>(MakeStock(std::move(bitmap)));
    return s;
  }();
  return stock;
}

}  // namespace

Object* FindObject(HGDIOBJ handle) { return Objects().Find(reinterpret_cast<std::uintptr_t>(handle)); }
Bitmap* FindBitmap(HGDIOBJ handle) { return FindKind<Bitmap>(handle, ObjectKind::Bitmap); }
Brush* FindBrush(HGDIOBJ handle) { return FindKind<Brush>(handle, ObjectKind::Brush); }
Region* FindRegion(HGDIOBJ handle) { return FindKind<Region>(handle, ObjectKind::Region); }
Font* FindFont(HGDIOBJ handle) { return FindKind<Font>(handle, ObjectKind::Font); }
Pen* FindPen(HGDIOBJ handle) { return FindKind<Pen>(handle, ObjectKind::Pen); }
DeviceContext* FindDC(HDC handle) { return DCs().Find(reinterpret_cast<std::uintptr_t>(handle)); }

// Takes ownership of the object. The handle returned is the table's key cast to a pointer, which
// is what FindObject converts back.
HGDIOBJ AddObject(std::unique_ptr<Object> object) {
  return reinterpret_cast<HGDIOBJ>(Objects().Add(std::move(object)));
}

// On any failure the returned target has valid left false, and callers must check it. A memory
// context draws into its selected bitmap, clipped only to the bitmap's bounds. A surface context
// draws into its surface, clipped to its clip rectangle cut to the surface's size.
Target TargetOf(const DeviceContext& dc) {
  Target target;
  if (dc.memory) {
    Bitmap* bitmap = FindBitmap(dc.bitmap);
    if (!bitmap || !bitmap->Pixels()) return target;
    target.surface = bitmap->AsSurface();
    target.clip = RECT{0, 0, bitmap->width, bitmap->height};
  } else {
    if (!dc.surface.pixels) return target;
    target.surface = dc.surface;
    target.clip = Intersect(dc.clip, RECT{0, 0, dc.surface.width, dc.surface.height});
    // A region of one rectangle adds nothing to target.clip, so it is passed only when it has
    // several rectangles. The pointer refers into the context and stays usable only while that
    // context lives.
    if (dc.clipRegion.Rects().size() > 1) target.clipRegion = &dc.clipRegion;
  }
  target.origin = dc.origin;
  target.valid = true;
  return target;
}

namespace {

// Every new context starts with the white brush, the black pen and the default GUI font. Fetching
// the font may create it on first use.
HDC AddDC(std::unique_ptr<DeviceContext> dc) {
  dc->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  dc->pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  dc->font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return reinterpret_cast<HDC>(DCs().Add(std::move(dc)));
}

}  // namespace

// clipRegion stays empty here, so SurfaceClipOf falls back to the clip rectangle until
// SetSurfaceDC supplies a region.
HDC CreateSurfaceDC(const Surface& surface, POINT origin, RECT clip) {
  auto dc = std::make_unique<DeviceContext>();
  dc->memory = false;
  dc->surface = surface;
  dc->origin = origin;
  dc->clip = clip;
  return AddDC(std::move(dc));
}

// Unknown handles and memory contexts are ignored. The rectangle is the region's bounds, so the
// two clip fields stay in step for TargetOf.
void SetSurfaceDC(HDC handle, const Surface& surface, POINT origin, const RectRegion& clip) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || dc->memory) return;
  dc->surface = surface;
  dc->origin = origin;
  dc->clip = clip.Bounds();
  dc->clipRegion = clip;
}

// For example, a clip of {0,0,800,600} on a 640 x 480 surface gives {0,0,640,480}. Memory contexts
// and unknown handles give an empty region.
RectRegion SurfaceClipOf(HDC handle) {
  const DeviceContext* dc = FindDC(handle);
  if (!dc || dc->memory) return RectRegion{};
  RectRegion clip = dc->clipRegion.Empty() ? RectRegion{dc->clip} : dc->clipRegion;
  clip.Intersect(RECT{0, 0, dc->surface.width, dc->surface.height});
  return clip;
}

}  // namespace brisvo::gdi

using namespace brisvo::gdi;

HGDIOBJ GetStockObject(int index) {
  // Valid indices run from 0 to DEFAULT_GUI_FONT. Each of the three font indices gets its own
  // StockGuiFont() result the first time it is asked for.
  if (index < 0 || index > DEFAULT_GUI_FONT) return nullptr;
  StockObjects& stock = Stock();
  if (index == DEFAULT_GUI_FONT || index == ANSI_VAR_FONT || index == SYSTEM_FONT) {
    if (!stock.entries[index]) stock.entries[index] = StockGuiFont();
  }
  return stock.entries[index];
}

HDC CreateCompatibleDC(HDC reference) {
  // A null reference is accepted, but a non-null one must name a live context.
  if (reference && !FindDC(reference)) return nullptr;
  auto dc = std::make_unique<DeviceContext>();
  dc->memory = true;
  HDC handle = AddDC(std::move(dc));
  if (!handle) return nullptr;
  // The stock default bitmap is never marked as selected, so any number of memory contexts can
  // hold it at once.
  SelectObject(handle, Stock().defaultBitmap);
  return handle;
}

BOOL DeleteDC(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  // Clearing the mark lets the bitmap be deleted or selected into another context afterwards.
  if (Bitmap* bitmap = FindBitmap(dc->bitmap); bitmap && bitmap->selectedInto == handle)
    bitmap->selectedInto = nullptr;
  DCs().Remove(reinterpret_cast<std::uintptr_t>(handle));
  return TRUE;
}

namespace {

// Bitmap creations still to succeed before the one made to fail; negative: none fails.
int creationsBeforeFailure = -1;

// With successesFirst = 2, the counter goes 2→1 and 1→0 and both calls succeed; the third goes
// 0→-1 and fails; after that it stays at -1 and nothing fails. So exactly one creation fails.
bool CreationMadeToFail() {
  if (creationsBeforeFailure < 0) return false;
  return creationsBeforeFailure-- == 0;
}

HBITMAP NewBitmap(int width, int height, WORD planes, WORD bitsPerPixel) {
  if (width <= 0 || height <= 0) return nullptr;
  if (CreationMadeToFail()) return nullptr;
  CountedPixels counted = CountPixels(width, height);
  if (!counted.Counted()) return nullptr;
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->width = width;
  bitmap->height = height;
  bitmap->planes = planes;
  // planes and bitsPerPixel are only recorded for description. The storage is one Pixel per pixel
  // whatever the depth.
  bitmap->bitsPerPixel = bitsPerPixel;
  // A small bitmap has its pixels now, so that a failure shows here; a large one when they
  // are first used (CountedPixels).
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * sizeof(Pixel) < brisvo::platform::kLargeBlockBytes) {
    bitmap->storage = counted.Take();
    if (!bitmap->storage) return nullptr;
  } else {
    bitmap->counted = std::move(counted);
  }
  return static_cast<HBITMAP>(AddObject(std::move(bitmap)));
}

}  // namespace

void brisvo::gdi::FailBitmapCreationForTests(int successesFirst) { creationsBeforeFailure = successesFirst; }

HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height) {
  if (!FindDC(reference)) return nullptr;
  // Always 24 bits per pixel, matching what GetDeviceCaps reports for BITSPIXEL.
  return NewBitmap(width, height, 1, 24);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1) return nullptr;
  switch (bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return nullptr;
  }
  HBITMAP handle = NewBitmap(width, height, 1, static_cast<WORD>(bitsPerPixel));
  Bitmap* bitmap = FindBitmap(handle);
  if (!bitmap) return nullptr;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  Pixel* pixels = bitmap->Pixels();
  // A large bitmap gets its pixels only on first use, so the allocation can fail here. The handle
  // made a line earlier is then removed again.
  if (!pixels) {
    DeleteObject(handle);
    return nullptr;
  }
  // Initial bits are taken as one 0x00RRGGBB word per pixel, rows top-down.
  if (bits) std::memcpy(pixels, bits, count * sizeof(Pixel));
  else std::memset(pixels, 0, count * sizeof(Pixel));
  return handle;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  return static_cast<HBRUSH>(AddObject(NewBrush(Brush::Style::Solid, colour, 0)));
}

HBRUSH CreateHatchBrush(int style, COLORREF colour) {
  if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return nullptr;
  return static_cast<HBRUSH>(AddObject(NewBrush(Brush::Style::Hatch, colour, style)));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  (void)width;  // every line drawn here is one pixel wide
  // Any style other than PS_SOLID makes a null pen, so a dashed pen draws nothing.
  return static_cast<HPEN>(AddObject(NewPen(style != PS_SOLID, colour)));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_unique<Region>();
  // Either corner may be given first.
  region->area = RectRegion{RECT{left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
                      top < bottom ? bottom : top}};
  return static_cast<HRGN>(AddObject(std::move(region)));
}

// Returns the previously selected handle of the same kind, or null when the context or object is
// unknown, or when the selection is refused.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ objectHandle) {
  DeviceContext* dc = FindDC(handle);
  Object* object = FindObject(objectHandle);
  if (!dc || !object) return nullptr;
  HGDIOBJ previous = nullptr;
  switch (object->kind) {
    case ObjectKind::Bitmap: {
      if (!dc->memory) return nullptr;
      auto* bitmap = static_cast<Bitmap*>(object);
      // A bitmap lives in one memory context at a time.
      if (bitmap->selectedInto && bitmap->selectedInto != handle && FindDC(bitmap->selectedInto) &&
          !bitmap->stock)
        return nullptr;
      previous = dc->bitmap;
      // The old bitmap's mark is cleared only if it points at this context, so a bitmap held
      // elsewhere keeps its own mark.
      if (Bitmap* old = FindBitmap(previous); old && old->selectedInto == handle) old->selectedInto = nullptr;
      dc->bitmap = static_cast<HBITMAP>(objectHandle);
      if (!bitmap->stock) bitmap->selectedInto = handle;
      break;
    }
    case ObjectKind::Brush:
      previous = dc->brush;
      dc->brush = static_cast<HBRUSH>(objectHandle);
      break;
    case ObjectKind::Pen:
      previous = dc->pen;
      dc->pen = static_cast<HPEN>(objectHandle);
      break;
    case ObjectKind::Font:
      previous = dc->font;
      dc->font = static_cast<HFONT>(objectHandle);
      break;
    case ObjectKind::Region:
      // Selecting a region sets the clip in the real platform; nothing here relies on it.
      return nullptr;
  }
  return previous;
}

BOOL DeleteObject(HGDIOBJ handle) {
  Object* object = FindObject(handle);
  if (!object) return FALSE;
  // Stock objects report success but stay in the table.
  if (object->stock) return TRUE;
  if (object->kind == ObjectKind::Bitmap) {
    auto* bitmap = static_cast<Bitmap*>(object);
    // A bitmap still selected into a live context is not deleted, as on the real platform.
    if (bitmap->selectedInto && FindDC(bitmap->selectedInto)) return FALSE;
  }
  // Contexts that still name a deleted brush, pen or font simply find nothing there.
  std::unique_ptr<Object> removed = Objects().Remove(reinterpret_cast<std::uintptr_t>(handle));
  return TRUE;
}

// Only bitmaps can be described. A null buffer asks for the size needed, and a smaller size gives
// 0.
int GetObjectA(HGDIOBJ handle, int size, LPVOID buffer) {
  Bitmap* bitmap = FindBitmap(handle);
  if (!bitmap) return 0;
  if (!buffer) return static_cast<int>(sizeof(BITMAP));
  if (size < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP record{};
  record.bmType = 0;
  record.bmWidth = bitmap->width;
  record.bmHeight = bitmap->height;
  // Width bytes as the platform reports them: rows rounded up to 16-bit words.
  record.bmWidthBytes = static_cast<LONG>(((static_cast<std::int64_t>(bitmap->width) * bitmap->bitsPerPixel + 15) / 16) * 2);
  record.bmPlanes = bitmap->planes;
  record.bmBitsPixel = bitmap->bitsPerPixel;
  record.bmBits = nullptr;
  std::memcpy(buffer, &record, sizeof(record));
  return static_cast<int>(sizeof(BITMAP));
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_BITMAP: return dc->bitmap;
    case OBJ_BRUSH: return dc->brush;
    case OBJ_PEN: return dc->pen;
    case OBJ_FONT: return dc->font;
    default: return nullptr;
  }
}

int GetDeviceCaps(HDC handle, int index) {
  if (!FindDC(handle)) return 0;
  switch (index) {
    // Fixed answers for any live context, whatever it draws into. Indices not listed give 0.
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

COLORREF SetBkColor(HDC handle, COLORREF colour) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->backgroundColour;
  // The same 24-bit masking as brushes and pens. The previous colour is returned, or CLR_INVALID
  // for an unknown handle.
  dc->backgroundColour = colour & 0x00FFFFFF;
  return previous;
}

COLORREF GetBkColor(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  return dc ? dc->backgroundColour : CLR_INVALID;
}

int SetBkMode(HDC handle, int mode) {
  DeviceContext* dc = FindDC(handle);
  // Any mode other than TRANSPARENT or OPAQUE is refused with 0 and leaves the context unchanged.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->backgroundMode;
  dc->backgroundMode = mode;
  return previous;
}

COLORREF SetTextColor(HDC handle, COLORREF colour) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->textColour;
  dc->textColour = colour & 0x00FFFFFF;
  return previous;
}

int SetStretchBltMode(HDC handle, int mode) {
  DeviceContext* dc = FindDC(handle);
  // The mode must lie in the range from BLACKONWHITE to COLORONCOLOR. A mode outside it returns 0
  // and keeps the old mode.
  if (!dc || mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
  int previous = dc->stretchMode;
  dc->stretchMode = mode;
  return previous;
}

int GetStretchBltMode(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  return dc ? dc->stretchMode : 0;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  Target t = TargetOf(*dc);
  if (!t.valid) return CLR_INVALID;
  // Logical coordinates are widened to long before the origin is added. Reads outside the clip
  // give CLR_INVALID.
  const long sx = static_cast<long>(x) + t.origin.x, sy = static_cast<long>(y) + t.origin.y;
  if (!InsideClip(t, sx, sy)) return CLR_INVALID;
  return ColorrefFromPixel(t.surface.Row(static_cast<int>(sy))[sx]);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  Target t = TargetOf(*dc);
  if (!t.valid) return CLR_INVALID;
  const long sx = static_cast<long>(x) + t.origin.x, sy = static_cast<long>(y) + t.origin.y;
  if (!InsideClip(t, sx, sy)) return CLR_INVALID;
  t.surface.Row(static_cast<int>(sy))[sx] = PixelFromColorref(colour);
  // Returns the colour actually requested, masked to 24 bits, after writing it through
  // PixelFromColorref.
  return colour & 0x00FFFFFF;
}
