// Choosing the colour table for an indexed GetDIBits, and mapping pixels to it.
#include "gdi/dib_output_palette.h"

#include <algorithm>

namespace brisvo::gdi {
namespace {

// The 16 listed colours as 0x00RRGGBB words, copied in this order to entries 0 to 15 when the
// table has at least 16 entries but too few for the cube.
constexpr Pixel kVgaColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
constexpr std::uint32_t kCubeLevels = 6;
constexpr std::uint32_t kCubeStep = 51;
constexpr std::uint32_t kCubeEntries = kCubeLevels * kCubeLevels * kCubeLevels;  // 216
constexpr std::uint32_t kGreys = 40;

// Integer round-half-up of k x 255 / 41, computed as floor((2 x 255k + 41) / 82); for example, k =
// 21 gives 10751 / 82 = 131 and k = 40 gives 249.
constexpr std::int32_t GreyLevel(std::int32_t k) { return (k * 510 + 41) / 82; }  // round(k * 255 / 41)

Pixel Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (r << 16) | (g << 8) | b; }

std::int32_t DistanceSquared(Pixel a, Pixel b) {
  const std::int32_t dr = static_cast<std::int32_t>((a >> 16) & 0xFF) - static_cast<std::int32_t>((b >> 16) & 0xFF);
  const std::int32_t dg = static_cast<std::int32_t>((a >> 8) & 0xFF) - static_cast<std::int32_t>((b >> 8) & 0xFF);
  const std::int32_t db = static_cast<std::int32_t>(a & 0xFF) - static_cast<std::int32_t>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

}  // namespace

// The exact set is tried first, then the cube for tables of 256 or more, then the listed colours.
// table_ starts all black, so any entry not written below stays black.
OutputPalette::OutputPalette(const Surface& bitmap, std::uint32_t tableSize) : table_(tableSize, Pixel{0}) {
  keys_.fill(kEmpty);
  if (tableSize == 0) return;
  // The number of distinct colours is at most tableSize, so each sorted index i lies inside
  // table_.
  if (CollectDistinct(bitmap, tableSize)) {
    kind_ = Kind::Exact;
    std::vector<Pixel> colours;
    for (std::uint32_t key : keys_)
      if (key != kEmpty) colours.push_back(key);
    std::sort(colours.begin(), colours.end());
    for (std::size_t i = 0; i < colours.size(); ++i) {
      table_[i] = colours[i];
      values_[Slot(colours[i])] = static_cast<std::uint8_t>(i);
    }
    return;
  }
  if (tableSize >= kCubeEntries + kGreys) {
    kind_ = Kind::Cube;
    for (std::uint32_t r = 0; r < kCubeLevels; ++r)
      for (std::uint32_t g = 0; g < kCubeLevels; ++g)
        for (std::uint32_t b = 0; b < kCubeLevels; ++b)
          table_[r * 36 + g * 6 + b] = Rgb(r * kCubeStep, g * kCubeStep, b * kCubeStep);
    for (std::uint32_t k = 1; k <= kGreys; ++k) {
      const auto level = static_cast<std::uint32_t>(GreyLevel(static_cast<std::int32_t>(k)));
      table_[kCubeEntries + k - 1] = Rgb(level, level, level);
    }
    return;
  }
  kind_ = Kind::Listed;
  if (tableSize >= 16) {
    std::copy(std::begin(kVgaColours), std::end(kVgaColours), table_.begin());
    listed_ = 16;
  } else if (tableSize >= 2) {
    // Entry 0 keeps the black it was constructed with.
    table_[1] = 0xFFFFFF;
    listed_ = 2;
  } else {
    listed_ = 1;
  }
}

std::uint32_t OutputPalette::Slot(Pixel colour) const {
  // The product is taken modulo 2^32, and the top 9 bits give 0..511, matching kSlots. Probing
  // then steps linearly with wrap-around until it reaches the colour or an empty slot.
  std::uint32_t slot = (colour * 0x9E3779B1u) >> 23;  // top 9 bits
  while (keys_[slot] != colour && keys_[slot] != kEmpty) slot = (slot + 1) & (kSlots - 1);
  return slot;
}

bool OutputPalette::CollectDistinct(const Surface& bitmap, std::uint32_t limit) {
  std::uint32_t count = 0;
  // No masked pixel equals kEmpty, so the first pixel is always looked up. A run of equal
  // neighbours is hashed only once.
  Pixel previous = kEmpty;
  for (int y = 0; y < bitmap.height; ++y) {
    const Pixel* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.width; ++x) {
      const Pixel colour = row[x] & 0xFFFFFF;
      if (colour == previous) continue;
      previous = colour;
      const std::uint32_t slot = Slot(colour);
      if (keys_[slot] == colour) continue;
      // Once the limit is passed, the partial set is dropped and the caller falls back to a fixed
      // palette.
      if (++count > limit) {
        keys_.fill(kEmpty);
        return false;
      }
      keys_[slot] = colour;
    }
  }
  return true;
}

std::uint8_t OutputPalette::IndexOf(Pixel colour) {
  colour &= 0xFFFFFF;
  // lastColour_ starts at kEmpty, which a masked colour never equals, so the first call always
  // computes an index.
  if (colour == lastColour_) return lastIndex_;
  std::uint8_t index = 0;
  switch (kind_) {
    case Kind::Exact: {
      const std::uint32_t slot = Slot(colour);
      // A colour missing from the collected set maps to index 0.
      index = keys_[slot] == colour ? values_[slot] : 0;
      break;
    }
    case Kind::Cube: index = NearestInCube(colour); break;
    case Kind::Listed: index = NearestListed(colour); break;
  }
  lastColour_ = colour;
  lastIndex_ = index;
  return index;
}

std::uint8_t OutputPalette::NearestListed(Pixel colour) const {
  std::uint32_t best = 0;
  std::int32_t bestDistance = DistanceSquared(colour, table_[0]);
  for (std::uint32_t i = 1; i < listed_; ++i) {
    const std::int32_t d = DistanceSquared(colour, table_[i]);
    // The strict comparison keeps the lowest index on a tie.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::uint8_t OutputPalette::NearestInCube(Pixel colour) {
  const std::int32_t r = static_cast<std::int32_t>((colour >> 16) & 0xFF);
  const std::int32_t g = static_cast<std::int32_t>((colour >> 8) & 0xFF);
  const std::int32_t b = static_cast<std::int32_t>(colour & 0xFF);
  // The cube is a grid, so the nearest cube entry is the nearest level on each axis.
  const std::int32_t step = kCubeStep;
  // Each channel is rounded to the nearest multiple of 51. For example, r = 76 gives 101 / 51 = 1
  // (level 51), and r = 100 gives 2 (level 102).
  const std::int32_t ri = (r + step / 2) / step, gi = (g + step / 2) / step, bi = (b + step / 2) / step;
  std::uint32_t best = static_cast<std::uint32_t>(ri * 36 + gi * 6 + bi);
  std::int32_t bestDistance = DistanceSquared(colour, Rgb(ri * step, gi * step, bi * step));
  // Distance to a grey grows with the distance from the colour's mean; the nearest ramp
  // level to the mean is within one step of the rounded one.
  const std::int32_t sum = r + g + b;
  // This is round(mean x 41 / 255). For example, grey 128 has sum 384, and 16126 / 765 gives k0 =
  // 21.
  const std::int32_t k0 = (sum * 41 + 382) / 765;
  // k is clamped to the ramp's range 1..40. For grey 128, k = 21 (level 131, distance 27) beats
  // the cube's 153 (distance 1875), so the result is entry 236.
  for (std::int32_t k = std::max(k0 - 1, 1); k <= std::min(k0 + 1, static_cast<std::int32_t>(kGreys)); ++k) {
    const auto level = static_cast<std::uint32_t>(GreyLevel(k));
    const std::int32_t d = DistanceSquared(colour, Rgb(level, level, level));
    // On a tie, the strict comparison keeps the cube entry, whose index is lower than every
    // grey's.
    if (d < bestDistance) {
      bestDistance = d;
      best = kCubeEntries + static_cast<std::uint32_t>(k) - 1;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace brisvo::gdi
