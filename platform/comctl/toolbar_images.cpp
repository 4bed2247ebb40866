// Building the enabled and greyed strips once, so painting is a plain copy.
#include "comctl/toolbar_images.h"

#include <algorithm>

#include "gdi/objects.h"
#include "win32/user.h"

namespace brisvo::comctl {
namespace {

using gdi::Pixel;

constexpr Pixel kWhite = 0xFFFFFF;
constexpr Pixel kGrey = 0x808080;

// A new bitmap of the strip's size; null when it cannot be made.
HBITMAP NewStrip(int width, int height, gdi::Surface& pixels) {
  HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
  gdi::Bitmap* record = gdi::FindBitmap(bitmap);
  if (!record || !record->Pixels()) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  pixels = record->AsSurface();
  return bitmap;
}

// The picture's own pixels: everything but its background and white, which a greyed
// picture leaves out as the platform's disabled look does.
bool IsShape(Pixel p, Pixel background) { return p != background && p != kWhite; }

void FillEnabled(const gdi::Surface& from, const gdi::Surface& to, Pixel background, Pixel face) {
  for (int y = 0; y < from.height; ++y) {
    const Pixel* in = from.Row(y);
    Pixel* out = to.Row(y);
    for (int x = 0; x < from.width; ++x) out[x] = in[x] == background ? face : in[x];
  }
}

// The shape in white one pixel right and down, then in grey over it; the white shadow
// stays inside its own picture's cell.
void FillDisabled(const gdi::Surface& from, const gdi::Surface& to, Pixel background, Pixel face, int cellWidth) {
  for (int y = 0; y < to.height; ++y) std::fill_n(to.Row(y), to.width, face);
  for (int y = 0; y + 1 < from.height; ++y) {
    const Pixel* in = from.Row(y);
    Pixel* below = to.Row(y + 1);
    for (int x = 0; x + 1 < from.width; ++x)
      if ((x + 1) % cellWidth != 0 && IsShape(in[x], background)) below[x + 1] = kWhite;
  }
  for (int y = 0; y < from.height; ++y) {
    const Pixel* in = from.Row(y);
    Pixel* out = to.Row(y);
    for (int x = 0; x < from.width; ++x)
      if (IsShape(in[x], background)) out[x] = kGrey;
  }
}

}  // namespace

void BitmapDeleter::operator()(std::remove_pointer_t<HBITMAP>* bitmap) const {
  if (bitmap) DeleteObject(bitmap);
}

bool ToolbarImages::Load(HBITMAP strip, SIZE size, int count) {
  normal_.reset();
  disabled_.reset();
  count_ = 0;
  gdi::Bitmap* source = gdi::FindBitmap(strip);
  if (!source || !source->Pixels() || size.cx <= 0 || size.cy <= 0) return false;
  const gdi::Surface from = source->AsSurface();
  gdi::Surface normalPixels, disabledPixels;
  OwnedBitmap normal(NewStrip(from.width, from.height, normalPixels));
  OwnedBitmap disabled(NewStrip(from.width, from.height, disabledPixels));
  if (!normal || !disabled) return false;

  const Pixel background = gdi::PixelFromColorref(kStripBackground);
  const Pixel face = gdi::PixelFromColorref(GetSysColor(COLOR_BTNFACE));
  FillEnabled(from, normalPixels, background, face);
  FillDisabled(from, disabledPixels, background, face, static_cast<int>(size.cx));

  normal_ = std::move(normal);
  disabled_ = std::move(disabled);
  size_ = size;
  rows_ = std::min(static_cast<int>(size.cy), from.height);
  count_ = std::min(count > 0 ? count : 0, static_cast<int>(from.width / size.cx));
  return true;
}

void ToolbarImages::Draw(HDC dc, int index, int x, int y, bool enabled) const {
  if (!normal_ || index < 0 || index >= count_) return;
  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  HGDIOBJ previous = SelectObject(source, enabled ? normal_.get() : disabled_.get());
  BitBlt(dc, x, y, size_.cx, rows_, source, index * size_.cx, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
}

}  // namespace brisvo::comctl
