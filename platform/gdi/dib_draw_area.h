// Where the visible part of a DIB lands on a surface.
#pragma once

#include <cstdint>

#include "gdi/objects.h"

namespace brisvo::gdi {

// Stored rows [rowBegin, rowEnd) and columns [colBegin, colEnd) of a DIB are visible; each
// lands on the surface inside the clip. Stored row 0 is the first row in the data.
struct DibDrawArea {
  Surface surface;
  std::int64_t rowBegin = 0;
  std::int64_t rowEnd = 0;
  std::int64_t colBegin = 0;
  std::int64_t colEnd = 0;
  std::int64_t firstSurfaceRow = 0;  // surface row of stored row rowBegin
  std::int64_t rowStep = 1;          // -1 when later stored rows lie higher up (bottom-up)
  std::int64_t columnOffset = 0;     // surface column = DIB column + columnOffset

  bool Empty() const { return rowEnd <= rowBegin || colEnd <= colBegin; }
  bool HasRow(std::int64_t row) const { return row >= rowBegin && row < rowEnd; }
  // The surface pixel of a visible stored row and column.
  Pixel* At(std::int64_t row, std::int64_t column) const {
    return surface.Row(static_cast<int>(firstSurfaceRow + (row - rowBegin) * rowStep)) + (column + columnOffset);
  }
};

}  // namespace brisvo::gdi
