/*
 * Makes each picture a memory DC with its own compatible bitmap selected in, writing every pixel
 * at construction; the destructor reselects the DC's previous object before deleting both.
 */
#include "bench_picture.h"

#include "gdi/objects.h"

namespace brisvo::bench {

BenchPicture::BenchPicture(int width, int height, bool varied) : width_(width), height_(height) {
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateCompatibleBitmap(dc_, width, height);
  // On failure ok() is false, nothing is selected, and the destructor only deletes the DC.
  if (!bitmap_) return;
  previous_ = SelectObject(dc_, bitmap_);
  gdi::Bitmap* bitmap = gdi::FindBitmap(bitmap_);
  gdi::Pixel* p = bitmap->Pixels();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, ++p)
      *p = varied ? ((static_cast<std::uint32_t>(x) * 2654435761u) ^ (static_cast<std::uint32_t>(y) * 40503u)) & 0x00FFFFFF
                  : 0x00FFFFFF;
}

BenchPicture::~BenchPicture() {
  if (previous_) SelectObject(dc_, previous_);
  DeleteDC(dc_);
  if (bitmap_) DeleteObject(bitmap_);
}

SharedPictures& Pictures() {
  static SharedPictures pictures;
  return pictures;
}

}  // namespace brisvo::bench
