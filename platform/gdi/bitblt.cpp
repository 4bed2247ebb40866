// BitBlt and PatBlt: the raster operations, one row loop per operation.
//
// Operations act on the 24 colour bits of a pixel; every result keeps the top byte 0.
// Negative extents are refused (FALSE); zero extents succeed and draw nothing.
#include <cstring>
#include <optional>
#include <vector>

#include "gdi/brush_pattern.h"
#include "gdi/clip.h"
#include "gdi/objects.h"
#include "gdi/parallel_rows.h"
#include "gdi/pixel_memory.h"
#include "gdi/rop_rows.h"

namespace brisvo::gdi {
namespace {

std::optional<Rop> RopFromCode(DWORD code) {
  switch (code) {
    case SRCCOPY: return Rop::SrcCopy;
    case PATCOPY: return Rop::PatCopy;
    case DSTINVERT: return Rop::DstInvert;
    case MERGECOPY: return Rop::MergeCopy;
    case BLACKNESS: return Rop::Blackness;
    case WHITENESS: return Rop::Whiteness;
    case SRCAND: return Rop::SrcAnd;
    case SRCPAINT: return Rop::SrcPaint;
    case SRCINVERT: return Rop::SrcInvert;
    case PATINVERT: return Rop::PatInvert;
    default: return std::nullopt;
  }
}

struct Job {
  Surface destination;
  POINT destinationOrigin{0, 0};  // for the pattern's phase
  Rect64 area;                    // destination surface coordinates, not empty
  Surface source;
  std::int64_t sourceDx = 0, sourceDy = 0;
  const BrushPattern* pattern = nullptr;
};

// Walks rows [begin, end) of the area (counted from its top, or from its bottom when
// bottomUp) in that direction. `sourceRow(y)` gives the source row for destination row y,
// already safe to read while that row is written.
template <Rop R, bool Stream, class SourceRow>
void RunRowsWith(const Job& job, bool bottomUp, SourceRow&& sourceRow, std::int64_t begin, std::int64_t end) {
  const auto n = static_cast<std::size_t>(job.area.Width());
  const std::int64_t logicalX = job.area.left - job.destinationOrigin.x;
  Pixel phased[8] = {};
  for (std::int64_t i = begin; i < end; ++i) {
    const std::int64_t y = bottomUp ? job.area.bottom - 1 - i : job.area.top + i;
    if constexpr (ReadsPattern(R)) job.pattern->RowFrom(logicalX, y - job.destinationOrigin.y, phased);
    const Pixel* s = nullptr;
    if constexpr (ReadsSource(R)) s = sourceRow(y);
    RopRow<R, Stream>(MutablePixelAt(job.destination, job.area.left, y), s, phased, n);
  }
  if constexpr (Stream) FinishStreaming();
}

// Rows that read nothing another row writes are `Independent`, and large transfers of them
// share the rows among the cores; the others keep their order on one thread.
enum class Order { Independent, Kept };

template <Rop R, class SourceRow>
void RunRows(const Job& job, bool bottomUp, Order order, SourceRow&& sourceRow) {
  const std::int64_t rows = job.area.Height();
  const auto bytes = static_cast<std::uint64_t>(job.area.Width()) * static_cast<std::uint64_t>(rows) * sizeof(Pixel);
  // Streaming helps only where the destination is not read anyway.
  const bool stream = !ReadsDestination(R) && bytes >= kStreamingBytes;
  auto band = [&](std::int64_t begin, std::int64_t end) {
    if (stream) RunRowsWith<R, true>(job, bottomUp, sourceRow, begin, end);
    else RunRowsWith<R, false>(job, bottomUp, sourceRow, begin, end);
  };
  if (order == Order::Kept) {
    band(0, rows);
    return;
  }
  // Independent rows run top down.
  const WrittenRows written{MutablePixelAt(job.destination, job.area.left, job.area.top),
                            job.destination.stride * std::ptrdiff_t{sizeof(Pixel)},
                            static_cast<std::uint64_t>(job.area.Width()) * sizeof(Pixel)};
  ForEachBand(rows, bytes, written, band);
}

template <Rop R>
bool Run(const Job& job) {
  auto plainSource = [&](std::int64_t y) {
    return PixelAt(job.source, job.area.left + job.sourceDx, y + job.sourceDy);
  };
  if constexpr (!ReadsSource(R)) {
    RunRows<R>(job, false, Order::Independent, plainSource);
    return true;
  } else {
    const Rect64 sourceArea = Offset(job.area, job.sourceDx, job.sourceDy);
    if (!SharesMemory(job.destination, job.area, job.source, sourceArea)) {
      RunRows<R>(job, false, Order::Independent, plainSource);
      return true;
    }
    const std::int64_t width = job.area.Width();
    if (job.source.stride == job.destination.stride) {
      // Every destination pixel sits `delta` pixels after its source pixel in memory; walking
      // away from the direction of the move, as memmove does, reads each row before it is
      // overwritten. Only a row that overlaps itself needs a copy first.
      const std::ptrdiff_t delta = MutablePixelAt(job.destination, job.area.left, job.area.top) -
                                   PixelAt(job.source, sourceArea.left, sourceArea.top);
      const bool bottomUp = delta > 0;
      const bool rowOverlapsItself = (delta < 0 ? -delta : delta) < width;
      if constexpr (R == Rop::SrcCopy) {
        const auto bytes = static_cast<std::size_t>(width) * sizeof(Pixel);
        for (std::int64_t i = 0; i < job.area.Height(); ++i) {
          const std::int64_t y = bottomUp ? job.area.bottom - 1 - i : job.area.top + i;
          std::memmove(MutablePixelAt(job.destination, job.area.left, y), plainSource(y), bytes);
        }
        return true;
      }
      if (!rowOverlapsItself) {
        RunRows<R>(job, bottomUp, Order::Kept, plainSource);
        return true;
      }
      std::vector<Pixel> row(static_cast<std::size_t>(width));
      RunRows<R>(job, bottomUp, Order::Kept, [&](std::int64_t y) {
        std::memcpy(row.data(), plainSource(y), row.size() * sizeof(Pixel));
        return static_cast<const Pixel*>(row.data());
      });
      return true;
    }
    // Two views of one memory with different row lengths: read the source through a copy.
    PixelStorage copy = AllocatePixels(static_cast<int>(width), static_cast<int>(job.area.Height()));
    if (!copy) return false;
    for (std::int64_t i = 0; i < job.area.Height(); ++i)
      std::memcpy(copy.get() + i * width, plainSource(job.area.top + i), static_cast<std::size_t>(width) * sizeof(Pixel));
    RunRows<R>(job, false, Order::Independent, [&](std::int64_t y) {
      return static_cast<const Pixel*>(copy.get() + (y - job.area.top) * width);
    });
    return true;
  }
}

bool Dispatch(Rop rop, const Job& job) {
  switch (rop) {
    case Rop::SrcCopy: return Run<Rop::SrcCopy>(job);
    case Rop::PatCopy: return Run<Rop::PatCopy>(job);
    case Rop::DstInvert: return Run<Rop::DstInvert>(job);
    case Rop::MergeCopy: return Run<Rop::MergeCopy>(job);
    case Rop::Blackness: return Run<Rop::Blackness>(job);
    case Rop::Whiteness: return Run<Rop::Whiteness>(job);
    case Rop::SrcAnd: return Run<Rop::SrcAnd>(job);
    case Rop::SrcPaint: return Run<Rop::SrcPaint>(job);
    case Rop::SrcInvert: return Run<Rop::SrcInvert>(job);
    case Rop::PatInvert: return Run<Rop::PatInvert>(job);
  }
  return false;
}

BOOL Transfer(HDC destinationHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX,
              int sourceY, Rop rop) {
  const DeviceContext* destination = FindDC(destinationHandle);
  if (!destination) return FALSE;
  const Target target = TargetOf(*destination);
  if (!target.valid) return FALSE;

  std::optional<BrushPattern> pattern;
  if (ReadsPattern(rop)) {
    pattern = PatternOfBrush(destination->brush, destination->backgroundColour);
    if (!pattern) return FALSE;
  }
  Target sourceTarget;
  if (ReadsSource(rop)) {
    const DeviceContext* source = FindDC(sourceHandle);
    if (!source) return FALSE;
    sourceTarget = TargetOf(*source);
    if (!sourceTarget.valid) return FALSE;
  }
  if (width < 0 || height < 0) return FALSE;
  if (width == 0 || height == 0) return TRUE;
  if (pattern && !pattern->paints) return TRUE;  // a null brush leaves everything as it was

  const Target* readFrom = ReadsSource(rop) ? &sourceTarget : nullptr;

  // A clip of several pieces runs piece by piece; reading from the pixels being written,
  // a later piece would see an earlier one's result, so it reads from a copy instead.
  PixelStorage copy;
  if (readFrom && target.clipRegion) {
    const ClippedTransfer whole = ClipTransfer(target, x, y, width, height, readFrom, sourceX, sourceY);
    if (whole.area.Empty()) return TRUE;
    const Rect64 read = Offset(whole.area, whole.sourceDx, whole.sourceDy);
    if (SharesMemory(target.surface, whole.area, sourceTarget.surface, read)) {
      copy = AllocatePixels(static_cast<int>(read.Width()), static_cast<int>(read.Height()));
      if (!copy) return FALSE;
      for (std::int64_t row = 0; row < read.Height(); ++row)
        std::memcpy(copy.get() + row * read.Width(), PixelAt(sourceTarget.surface, read.left, read.top + row),
                    static_cast<std::size_t>(read.Width()) * sizeof(Pixel));
      // The copy stands where the source was: its origin moves with its top-left corner.
      sourceTarget.surface = Surface{copy.get(), static_cast<int>(read.Width()), static_cast<int>(read.Height()),
                                     read.Width()};
      sourceTarget.origin = POINT{static_cast<LONG>(sourceTarget.origin.x - read.left),
                                  static_cast<LONG>(sourceTarget.origin.y - read.top)};
      sourceTarget.clip = RECT{0, 0, static_cast<LONG>(read.Width()), static_cast<LONG>(read.Height())};
    }
  }

  return ForEachClipPiece(target, [&](const Target& piece) {
    const ClippedTransfer clipped = ClipTransfer(piece, x, y, width, height, readFrom, sourceX, sourceY);
    if (clipped.area.Empty()) return true;
    Job job;
    job.destination = piece.surface;
    job.destinationOrigin = piece.origin;
    job.area = clipped.area;
    job.source = sourceTarget.surface;
    job.sourceDx = clipped.sourceDx;
    job.sourceDy = clipped.sourceDy;
    job.pattern = pattern ? &*pattern : nullptr;
    return Dispatch(rop, job);
  }) ? TRUE : FALSE;
}

}  // namespace
}  // namespace brisvo::gdi

using namespace brisvo::gdi;

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  const std::optional<Rop> op = RopFromCode(rop);
  if (!op) return FALSE;
  return Transfer(destination, x, y, width, height, source, sourceX, sourceY, *op);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  const std::optional<Rop> op = RopFromCode(rop);
  if (!op || ReadsSource(*op)) return FALSE;
  return Transfer(dc, x, y, width, height, nullptr, 0, 0, *op);
}
