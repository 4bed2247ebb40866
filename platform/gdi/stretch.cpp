// StretchBlt: SRCCOPY between rectangles of different sizes.
//
// Mapping, the same for columns and rows: destination index d (0 <= d < dw, relative to the
// destination rectangle) takes the source indexes
//     first(d) = floor(d * sw / dw)  ..  last(d) = max(first(d), floor((d + 1) * sw / dw) - 1)
// relative to the source rectangle. Enlarging gives each destination index one source index
// (replication); shrinking splits the source into consecutive blocks, one per destination
// index, and combines every pixel of a block by the destination's stretch mode:
// BLACKONWHITE (the default) ANDs them, WHITEONBLACK ORs them, COLORONCOLOR keeps the first.
//
// A destination pixel is written only when its whole source block lies inside the source
// context's clip (the source bitmap for a memory context); otherwise it stays as it was.
// Negative extents (a mirrored stretch) are refused with FALSE; zero extents draw nothing.
// Only SRCCOPY is supported; other operations return FALSE.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi/clip.h"
#include "gdi/objects.h"
#include "gdi/parallel_rows.h"
#include "gdi/pixel_memory.h"

namespace brisvo::gdi {
namespace {

enum class Combine { And, Or, First };

// Source indexes, relative to the start of what is read from the source.
struct Span {
  std::int64_t first;
  std::int64_t last;
  bool operator==(const Span&) const = default;
};

// The map of one axis for the destination indexes that survive clipping.
struct AxisMap {
  std::int64_t destinationBegin = 0;  // relative to the destination rectangle
  std::int64_t sourceBegin = 0;       // relative to the source rectangle; spans count from here
  std::int64_t sourceEnd = 0;
  std::vector<Span> spans;            // one per destination index from destinationBegin on
};

// `visible` is the range of destination indexes inside the destination clip, `allowed` the
// range of source indexes inside the source clip (both relative to their rectangles).
AxisMap MapAxis(std::int64_t destinationExtent, std::int64_t sourceExtent, std::int64_t visibleBegin,
                std::int64_t visibleEnd, std::int64_t allowedBegin, std::int64_t allowedEnd) {
  auto first = [&](std::int64_t d) { return d * sourceExtent / destinationExtent; };
  auto last = [&](std::int64_t d) {
    const std::int64_t f = first(d);
    const std::int64_t l = (d + 1) * sourceExtent / destinationExtent - 1;
    return l > f ? l : f;
  };
  // first and last never decrease with d, so the indexes whose block lies inside the
  // allowed range are one run.
  std::int64_t begin = visibleBegin, end = visibleEnd;
  while (begin < end && first(begin) < allowedBegin) ++begin;
  while (end > begin && last(end - 1) >= allowedEnd) --end;
  AxisMap map;
  if (begin >= end) return map;
  map.destinationBegin = begin;
  map.sourceBegin = first(begin);
  map.sourceEnd = last(end - 1) + 1;
  map.spans.reserve(static_cast<std::size_t>(end - begin));
  for (std::int64_t d = begin; d < end; ++d) map.spans.push_back(Span{first(d) - map.sourceBegin, last(d) - map.sourceBegin});
  return map;
}

// A stretch of destination columns done one way: a straight copy of consecutive single
// source columns, or pixel by pixel from the column map.
struct Segment {
  std::size_t begin;
  std::size_t end;
  bool copy;
};

std::vector<Segment> PlanColumns(const std::vector<Span>& columns) {
  constexpr std::size_t kShortestCopy = 8;
  std::vector<Segment> plan;
  const std::size_t n = columns.size();
  std::size_t pending = 0;  // start of columns not yet in the plan
  std::size_t i = 0;
  while (i < n) {
    std::size_t j = i;
    while (j < n && columns[j].first == columns[j].last && (j == i || columns[j].first == columns[j - 1].first + 1)) ++j;
    if (j - i >= kShortestCopy) {
      if (pending < i) plan.push_back(Segment{pending, i, false});
      plan.push_back(Segment{i, j, true});
      pending = j;
    }
    i = j > i ? j : i + 1;
  }
  if (pending < n) plan.push_back(Segment{pending, n, false});
  return plan;
}

template <Combine C>
inline Pixel Merge(Pixel a, Pixel b) {
  if constexpr (C == Combine::And) return a & b;
  else if constexpr (C == Combine::Or) return a | b;
  else return a;
}

template <Combine C>
void CombineRow(Pixel* __restrict accumulated, const Pixel* __restrict row, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) accumulated[i] = Merge<C>(accumulated[i], row[i]);
}

template <Combine C>
void ComposeRow(Pixel* __restrict d, const Pixel* __restrict s, const std::vector<Span>& columns,
                const std::vector<Segment>& plan) {
  const Span* map = columns.data();
  for (const Segment& segment : plan) {
    if (segment.copy) {
      std::memcpy(d + segment.begin, s + map[segment.begin].first, (segment.end - segment.begin) * sizeof(Pixel));
      continue;
    }
    for (std::size_t i = segment.begin; i < segment.end; ++i) {
      const std::int64_t f = map[i].first, l = map[i].last;
      Pixel v = s[f];
      if constexpr (C != Combine::First)
        for (std::int64_t k = f + 1; k <= l; ++k) v = Merge<C>(v, s[k]);
      d[i] = v;
    }
  }
}

struct Stretch {
  Surface destination;
  std::int64_t destinationLeft = 0, destinationTop = 0;  // surface position of the first written pixel
  AxisMap columns, rows;
  // Source pixel (columns.sourceBegin, rows.sourceBegin) on the source surface, and its row step.
  const Pixel* source = nullptr;
  std::ptrdiff_t sourceStride = 0;
};

// Destination rows [begin, end) of the job; a row whose source rows are those of the row
// before it is a copy of that row.
template <Combine C>
void RunBand(const Stretch& job, const std::vector<Segment>& plan, std::size_t begin, std::size_t end) {
  const std::size_t width = job.columns.spans.size();
  const auto sourceWidth = static_cast<std::size_t>(job.columns.sourceEnd - job.columns.sourceBegin);
  std::vector<Pixel> combined;
  auto sourceRow = [&](std::int64_t r) { return job.source + r * job.sourceStride; };
  const Pixel* previous = nullptr;
  Span previousRows{-1, -1};
  for (std::size_t j = begin; j < end; ++j) {
    Pixel* d = MutablePixelAt(job.destination, job.destinationLeft, job.destinationTop + static_cast<std::int64_t>(j));
    const Span rows = job.rows.spans[j];
    if (previous && rows == previousRows) {
      std::memcpy(d, previous, width * sizeof(Pixel));
      continue;
    }
    const Pixel* line = sourceRow(rows.first);
    if (C != Combine::First && rows.last > rows.first) {
      if (combined.empty()) combined.resize(sourceWidth);
      std::memcpy(combined.data(), line, sourceWidth * sizeof(Pixel));
      for (std::int64_t r = rows.first + 1; r <= rows.last; ++r) CombineRow<C>(combined.data(), sourceRow(r), sourceWidth);
      line = combined.data();
    }
    ComposeRow<C>(d, line, job.columns.spans, plan);
    previous = d;
    previousRows = rows;
  }
}

template <Combine C>
void Run(const Stretch& job) {
  const std::vector<Segment> plan = PlanColumns(job.columns.spans);
  const auto rows = static_cast<std::int64_t>(job.rows.spans.size());
  // Shrinking reads more than it writes: the larger of the two says what the work is.
  const std::uint64_t written = static_cast<std::uint64_t>(rows) * job.columns.spans.size();
  const auto read = static_cast<std::uint64_t>(job.rows.sourceEnd - job.rows.sourceBegin) *
                    static_cast<std::uint64_t>(job.columns.sourceEnd - job.columns.sourceBegin);
  const std::uint64_t bytes = std::max(written, read) * sizeof(Pixel);
  const WrittenRows destinationRows{MutablePixelAt(job.destination, job.destinationLeft, job.destinationTop),
                                    job.destination.stride * std::ptrdiff_t{sizeof(Pixel)},
                                    job.columns.spans.size() * sizeof(Pixel)};
  ForEachBand(rows, bytes, destinationRows, [&](std::int64_t begin, std::int64_t end) {
    RunBand<C>(job, plan, static_cast<std::size_t>(begin), static_cast<std::size_t>(end));
  });
}

}  // namespace
}  // namespace brisvo::gdi

using namespace brisvo::gdi;

BOOL StretchBlt(HDC destinationHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
  const DeviceContext* destination = FindDC(destinationHandle);
  const DeviceContext* source = FindDC(sourceHandle);
  if (!destination || !source || rop != SRCCOPY) return FALSE;
  const Target target = TargetOf(*destination);
  const Target sourceTarget = TargetOf(*source);
  if (!target.valid || !sourceTarget.valid) return FALSE;
  if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) return FALSE;
  if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) return TRUE;
  if (width == sourceWidth && height == sourceHeight)
    return BitBlt(destinationHandle, x, y, width, height, sourceHandle, sourceX, sourceY, SRCCOPY);

  // Each piece of the clip is a stretch of its own, with the same mapping.
  return ForEachClipPiece(target, [&](const Target& piece) {
    // Both rectangles on their surfaces, in 64 bits.
    const std::int64_t left = static_cast<std::int64_t>(x) + target.origin.x;
    const std::int64_t top = static_cast<std::int64_t>(y) + target.origin.y;
    const std::int64_t sourceLeft = static_cast<std::int64_t>(sourceX) + sourceTarget.origin.x;
    const std::int64_t sourceTop = static_cast<std::int64_t>(sourceY) + sourceTarget.origin.y;
    const Rect64 visible = SurfaceArea(piece, RectFromExtent(x, y, width, height));
    if (visible.Empty()) return true;
    const Rect64 readable = ToRect64(sourceTarget.clip);

    Stretch job;
    job.columns = MapAxis(width, sourceWidth, visible.left - left, visible.right - left,
                          readable.left - sourceLeft, readable.right - sourceLeft);
    job.rows = MapAxis(height, sourceHeight, visible.top - top, visible.bottom - top,
                       readable.top - sourceTop, readable.bottom - sourceTop);
    if (job.columns.spans.empty() || job.rows.spans.empty()) return true;
    job.destination = piece.surface;
    job.destinationLeft = left + job.columns.destinationBegin;
    job.destinationTop = top + job.rows.destinationBegin;

    const Rect64 written = RectFromExtent(job.destinationLeft, job.destinationTop,
                                          static_cast<std::int64_t>(job.columns.spans.size()),
                                          static_cast<std::int64_t>(job.rows.spans.size()));
    const Rect64 read{sourceLeft + job.columns.sourceBegin, sourceTop + job.rows.sourceBegin,
                      sourceLeft + job.columns.sourceEnd, sourceTop + job.rows.sourceEnd};
    job.source = PixelAt(sourceTarget.surface, read.left, read.top);
    job.sourceStride = sourceTarget.surface.stride;

    // Reading and writing the same memory: read from a copy of the source part.
    PixelStorage copy;
    if (SharesMemory(piece.surface, written, sourceTarget.surface, read)) {
      copy = AllocatePixels(static_cast<int>(read.Width()), static_cast<int>(read.Height()));
      if (!copy) return false;
      for (std::int64_t r = 0; r < read.Height(); ++r)
        std::memcpy(copy.get() + r * read.Width(), job.source + r * job.sourceStride,
                    static_cast<std::size_t>(read.Width()) * sizeof(Pixel));
      job.source = copy.get();
      job.sourceStride = read.Width();
    }

    switch (destination->stretchMode) {
      case WHITEONBLACK: Run<Combine::Or>(job); break;
      case COLORONCOLOR: Run<Combine::First>(job); break;
      default: Run<Combine::And>(job); break;
    }
    return true;
  }) ? TRUE : FALSE;
}
