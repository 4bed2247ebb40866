/*
 * Turns a 20-row text map into a cell of colours by looking up each character in the ink list, and
 * mirrors a cell left to right; cells are stored row by row, top row first.
 */
#include "pixel_art.h"

#include <stdexcept>
#include <string>

namespace brisvo::artwork {

Cell CellFromMap(const CellMap& rows, std::span<const Ink> inks) {
  Cell cell{};
  for (int y = 0; y < kCellSize; ++y) {
    const std::string_view row = rows[static_cast<std::size_t>(y)];
    if (row.size() != kCellSize)
      throw std::invalid_argument("toolbar map row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                                  " pixels: " + std::string(row));
    for (int x = 0; x < kCellSize; ++x) {
      const char symbol = row[static_cast<std::size_t>(x)];
      const Ink* ink = nullptr;
      // The loop does not stop at a match, so when a symbol appears twice in the ink list the last
      // ink wins.
      for (const Ink& candidate : inks)
        if (candidate.symbol == symbol) ink = &candidate;
      if (!ink) throw std::invalid_argument(std::string("toolbar map: unknown ink '") + symbol + "' in " + std::string(row));
      cell[static_cast<std::size_t>(y * kCellSize + x)] = ink->colour;
    }
  }
  return cell;
}

Cell Mirrored(const Cell& cell) {
  Cell out{};
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x)
      out[static_cast<std::size_t>(y * kCellSize + x)] = cell[static_cast<std::size_t>(y * kCellSize + kCellSize - 1 - x)];
  return out;
}

}  // namespace brisvo::artwork
