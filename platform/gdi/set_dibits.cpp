// SetDIBitsToDevice: draws a DIB (any form dib_format.h accepts) onto a device context.
//
// Coordinates follow the platform: (srcX, srcY) is the lower-left corner of the source
// rectangle of a bottom-up DIB, counted from its bottom row; for a top-down DIB rows are
// counted from the top and srcY is the rectangle's upper edge. `bits` holds stored rows
// startScan .. startScan + scanLines - 1 only, and only those rows are drawn. An RLE
// stream always describes the whole picture; startScan and scanLines still pick the rows.
//
// The data read is bounded by the header: rowBytes x height bytes for uncompressed rows
// (fewer for a band), biSizeImage bytes for RLE. The result is the number of stored rows
// that lie in both the band and the source rectangle, whether or not the clip hides them;
// 0 means nothing could be drawn.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "gdi/clip.h"
#include "gdi/dib_draw_area.h"
#include "gdi/dib_format.h"
#include "gdi/dib_rle.h"
#include "gdi/dib_rows.h"
#include "gdi/objects.h"
#include "gdi/parallel_rows.h"

namespace brisvo::gdi {
namespace {

struct Range {
  std::int64_t begin = 0;
  std::int64_t end = 0;
};

Range Overlap(Range a, Range b) {
  Range r{std::max(a.begin, b.begin), std::min(a.end, b.end)};
  if (r.end < r.begin) r.end = r.begin;
  return r;
}

struct DrawRequest {
  std::int64_t x, y, width, height, srcX, srcY, startScan, scanLines;
};

// The stored rows taking part, and where the visible ones land.
struct DrawPlan {
  Range rows;  // band and source rectangle
  DibDrawArea area;
};

DrawPlan PlanDraw(const DrawRequest& request, const DibLayout& layout, const Target& target) {
  DrawPlan plan;
  const Range band = Overlap(Range{request.startScan, request.startScan + request.scanLines},
                             Range{0, layout.height});
  plan.rows = Overlap(Range{request.srcY, request.srcY + request.height}, band);
  const Range columns =
      Overlap(Range{request.srcX, request.srcX + request.width}, Range{0, layout.width});

  DibDrawArea& area = plan.area;
  area.surface = target.surface;
  const RECT& clip = target.clip;
  Range visibleRows;
  if (layout.topDown) {
    // surface row = top + stored row
    const std::int64_t top = std::int64_t{target.origin.y} + request.y - request.srcY;
    visibleRows = Range{clip.top - top, clip.bottom - top};
    area.rowStep = 1;
  } else {
    // surface row = bottom - stored row
    const std::int64_t bottom = std::int64_t{target.origin.y} + request.y + request.srcY + request.height - 1;
    visibleRows = Range{bottom + 1 - clip.bottom, bottom + 1 - clip.top};
    area.rowStep = -1;
  }
  area.columnOffset = std::int64_t{target.origin.x} + request.x - request.srcX;
  const Range visibleColumns{clip.left - area.columnOffset, clip.right - area.columnOffset};

  const Range rows = Overlap(plan.rows, visibleRows);
  const Range cols = Overlap(columns, visibleColumns);
  area.rowBegin = rows.begin;
  area.rowEnd = rows.end;
  area.colBegin = cols.begin;
  area.colEnd = cols.end;
  if (layout.topDown)
    area.firstSurfaceRow = std::int64_t{target.origin.y} + request.y - request.srcY + rows.begin;
  else
    area.firstSurfaceRow =
        std::int64_t{target.origin.y} + request.y + request.srcY + request.height - 1 - rows.begin;
  return plan;
}

void DrawRows(const std::uint8_t* bits, std::int64_t firstStoredRow, const DibLayout& layout,
              const DibPaletteLut& lut, const DibDrawArea& area) {
  const auto count = static_cast<std::size_t>(area.colEnd - area.colBegin);
  const std::int64_t rows = area.rowEnd - area.rowBegin;
  const WrittenRows written{area.At(area.rowBegin, area.colBegin),
                            area.rowStep * area.surface.stride * std::ptrdiff_t{sizeof(Pixel)}, count * sizeof(Pixel)};
  const std::uint64_t bytes = static_cast<std::uint64_t>(rows) * count * sizeof(Pixel);
  ForEachBand(rows, bytes, written, [&](std::int64_t begin, std::int64_t end) {
    for (std::int64_t row = area.rowBegin + begin; row < area.rowBegin + end; ++row) {
      const std::uint8_t* stored = bits + static_cast<std::uint64_t>(row - firstStoredRow) * layout.rowBytes;
      DecodeDibRow(layout, lut, stored, static_cast<std::size_t>(area.colBegin), count, area.At(row, area.colBegin));
    }
  });
}

bool IsRle(const DibLayout& layout) {
  return layout.encoding == DibEncoding::Rle8 || layout.encoding == DibEncoding::Rle4;
}

}  // namespace
}  // namespace brisvo::gdi

using namespace brisvo::gdi;

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage) {
  // DIB_PAL_COLORS tables index a logical palette; this platform has none.
  if (!bits || !info || usage != DIB_RGB_COLORS) return 0;
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  DibLayout layout;
  // The header's own fields say how long it and its colour table are; the caller vouches
  // that they are readable (a file reader checks them with ParseDibHeader first).
  if (!ParseDibHeader(info, std::numeric_limits<std::size_t>::max(), &layout)) return 0;
  const auto* data = static_cast<const std::uint8_t*>(bits);
  if (IsRle(layout) && !IsValidRleStream(data, static_cast<std::size_t>(layout.bitsBytes), layout)) return 0;
  const Target target = TargetOf(*context);
  if (!target.valid) return 0;

  const DrawRequest request{x, y, width, height, srcX, srcY, startScan, scanLines};
  const Range rows = PlanDraw(request, layout, target).rows;
  const std::int64_t lines = rows.end - rows.begin;
  if (lines <= 0) return 0;

  DibPaletteLut lut{};
  if (layout.bitCount <= 8) BuildPaletteLut(info, layout, &lut);
  ForEachClipPiece(target, [&](const Target& piece) {
    const DrawPlan plan = PlanDraw(request, layout, piece);
    if (plan.area.Empty()) return true;
    if (IsRle(layout))
      DrawRleStream(data, static_cast<std::size_t>(layout.bitsBytes), layout, lut, plan.area);
    else
      DrawRows(data, startScan, layout, lut, plan.area);
    return true;
  });
  return static_cast<int>(lines);
}
