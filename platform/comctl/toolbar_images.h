// A toolbar's pictures: the image strip as it is drawn on an enabled button (its light
// grey background in the button-face colour) and as the classic greyed picture of a
// disabled one (the picture's shape embossed in white and grey).
#pragma once

#include <memory>
#include <type_traits>

#include "win32/gdi.h"

namespace brisvo::comctl {

struct BitmapDeleter {
  void operator()(std::remove_pointer_t<HBITMAP>* bitmap) const;
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// The strip's background colour, shown as the button face.
inline constexpr COLORREF kStripBackground = RGB(192, 192, 192);

class ToolbarImages {
 public:
  // Takes the pictures from `strip` (not kept); pictures are `size` apart from x = 0.
  // False when `strip` is no bitmap.
  bool Load(HBITMAP strip, SIZE size, int count);

  // Draws picture `index` with its top-left corner at (x, y); nothing when there is no
  // such picture.
  void Draw(HDC dc, int index, int x, int y, bool enabled) const;

  bool Loaded() const { return normal_ != nullptr; }

 private:
  OwnedBitmap normal_;
  OwnedBitmap disabled_;
  SIZE size_{0, 0};
  int rows_ = 0;   // picture rows the strip really holds
  int count_ = 0;  // pictures the strip really holds
};

}  // namespace brisvo::comctl
