/*
 * Turns a brush into its 8 x 8 pattern and fills rectangles with it. PatternOfBrush looks up the
 * brush and builds solid or hatched cells. PaintPattern moves a logical rectangle onto the clipped
 * surface area, phases each row's eight pixels from the context origin, and writes them with the
 * PatCopy row routine.
 */
#include "gdi/brush_pattern.h"

#include "gdi/rop_rows.h"

namespace brisvo::gdi {

bool OnHatchLine(int style, int row, int column) {
  // The horizontal and vertical lines take the last row and column of each cell. For example, cell
  // (3, 4) lies on the rising line because 3 + 4 == 7.
  const bool horizontal = row == 7;
  const bool vertical = column == 7;
  const bool falling = row == column;       // "\": down as x grows
  const bool rising = row + column == 7;    // "/": up as x grows
  switch (style) {
    case HS_HORIZONTAL: return horizontal;
    case HS_VERTICAL: return vertical;
    case HS_FDIAGONAL: return falling;
    case HS_BDIAGONAL: return rising;
    case HS_CROSS: return horizontal || vertical;
    case HS_DIAGCROSS: return falling || rising;
    default: return false;
  }
}

BrushPattern SolidPattern(Pixel colour) {
  BrushPattern pattern;
  pattern.paints = true;
  for (auto& row : pattern.cells)
    for (Pixel& cell : row) cell = colour;
  return pattern;
}

std::optional<BrushPattern> PatternOfBrush(HBRUSH handle, COLORREF background) {
  const Brush* brush = FindBrush(handle);
  if (!brush) return std::nullopt;
  switch (brush->style) {
    // The null brush's pattern has paints false, which PaintPattern and Transfer treat as drawing
    // nothing.
    case Brush::Style::Null: return BrushPattern{};
    case Brush::Style::Solid: return SolidPattern(PixelFromColorref(brush->colour));
    case Brush::Style::Hatch: break;
  }
  BrushPattern pattern;
  pattern.paints = true;
  const Pixel line = PixelFromColorref(brush->colour);
  // Only the low 24 colour bits of the background count.
  const Pixel gap = PixelFromColorref(background & 0x00FFFFFF);
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column)
      pattern.cells[row][column] = OnHatchLine(brush->hatch, row, column) ? line : gap;
  return pattern;
}

void PaintPattern(const Target& target, const Rect64& logical, const BrushPattern& pattern) {
  if (!target.valid || !pattern.paints) return;
  const Rect64 area = SurfaceArea(target, logical);
  if (area.Empty()) return;
  const auto width = static_cast<std::size_t>(area.Width());
  // Streaming stores are chosen by the total bytes written, width × height × pixel size, against
  // kStreamingBytes.
  const bool stream = static_cast<std::uint64_t>(area.Width()) * static_cast<std::uint64_t>(area.Height()) *
                          sizeof(Pixel) >= kStreamingBytes;
  for (std::int64_t y = area.top; y < area.bottom; ++y) {
    Pixel phased[8];
    pattern.RowFrom(area.left - target.origin.x, y - target.origin.y, phased);
    Pixel* row = MutablePixelAt(target.surface, area.left, y);
    if (stream) RopRow<Rop::PatCopy, true>(row, nullptr, phased, width);
    else RopRow<Rop::PatCopy, false>(row, nullptr, phased, width);
  }
  // Called once after all rows, and only when streaming stores were used.
  if (stream) FinishStreaming();
}

}  // namespace brisvo::gdi
