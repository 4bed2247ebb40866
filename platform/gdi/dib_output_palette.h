// The colour table GetDIBits writes for 1, 4 and 8 bits, and the index of each pixel in it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gdi/objects.h"

namespace brisvo::gdi {

// When the whole bitmap has no more distinct colours than the table holds, the table is
// those colours in ascending 0x00RRGGBB order and every pixel keeps its colour exactly.
// Otherwise a fixed palette, the largest that fits the table: 256 entries give a 6x6x6
// colour cube (levels 0, 51, ..., 255; entry 36r + 6g + b) followed by 40 greys
// round(k x 255 / 41), k = 1..40; 16 entries give the classic VGA colours; 2 give black and
// white; 1 gives black. Pixels take the nearest entry (Euclidean distance in RGB, the
// lowest index on a tie). Unused entries are black.
class OutputPalette {
 public:
  OutputPalette(const Surface& bitmap, std::uint32_t tableSize);

  const std::vector<Pixel>& Table() const { return table_; }
  std::uint8_t IndexOf(Pixel colour);

 private:
  enum class Kind : std::uint8_t { Exact, Cube, Listed };

  bool CollectDistinct(const Surface& bitmap, std::uint32_t limit);
  std::uint8_t NearestListed(Pixel colour) const;
  static std::uint8_t NearestInCube(Pixel colour);

  // Open addressing over the distinct colours; kEmpty is never a pixel value.
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  static constexpr std::uint32_t kSlots = 512;
  std::array<std::uint32_t, kSlots> keys_{};
  std::array<std::uint8_t, kSlots> values_{};
  std::uint32_t Slot(Pixel colour) const;

  Kind kind_ = Kind::Listed;
  std::uint32_t listed_ = 1;  // entries searched by NearestListed
  std::vector<Pixel> table_;
  Pixel lastColour_ = kEmpty;
  std::uint8_t lastIndex_ = 0;
};

}  // namespace brisvo::gdi
