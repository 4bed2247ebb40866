// The raster operations on an 8000 x 6000 picture, counted by the destination picture's
// bytes (four per pixel).
#include "bench_case.h"
#include "bench_picture.h"
#include "bench_cases.h"

namespace brisvo::bench {
namespace {

// Every case calls this before touching a DC, and it skips the case unless all five shared
// pictures report ok.
bool Ready(benchmark::State& state, const SharedPictures& p) {
  if (p.source.ok() && p.destination.ok() && p.turned.ok() && p.larger.ok() && p.smaller.ok()) return true;
  state.SkipWithError("could not create the pictures");
  return false;
}

// Each result is the AND of the BOOLs from all iterations, so one failed call marks the whole case
// once, after the timed loop has finished.
void Fail(benchmark::State& state, BOOL result) {
  if (!result) state.SkipWithError("the operation returned FALSE");
}

// BitBlt of the whole picture with a brush selected into the destination.
void AddBitBlt(const char* name, DWORD rop, HBRUSH (*makeBrush)()) {
  AddCase(BenchCase{name, PictureBytes(kWidth, kHeight), 1.5}, [rop, makeBrush](benchmark::State& state) {
    SharedPictures& p = Pictures();
    if (!Ready(state, p)) return;
    // The brush exists only for this run of the case. The destination's previous object is put
    // back before the brush is deleted, so later cases find the destination's selection as it was.
    HBRUSH brush = makeBrush ? makeBrush() : nullptr;
    HGDIOBJ previous = brush ? SelectObject(p.destination.dc(), brush) : nullptr;
    // DSTINVERT reads only the destination, so the destination is also passed as the source; every
    // other raster operation reads the shared source picture.
    const HDC source = rop == DSTINVERT ? p.destination.dc() : p.source.dc();
    BOOL result = TRUE;
    for (auto _ : state) result &= BitBlt(p.destination.dc(), 0, 0, kWidth, kHeight, source, 0, 0, rop);
    if (brush) {
      SelectObject(p.destination.dc(), previous);
      DeleteObject(brush);
    }
    Fail(state, result);
  });
}

HBRUSH SolidBrush() { return CreateSolidBrush(RGB(255, 255, 0)); }
HBRUSH HatchBrush() { return CreateHatchBrush(HS_DIAGCROSS, RGB(1, 236, 34)); }

void AddStretch(const char* name, int delta) {
  // The destination size is the source's plus delta on each side, and the bytes counted follow it:
  // 50 gives 8050 x 6050 into the larger picture, and -50 gives 7950 x 5950 into the smaller one.
  const int w = kWidth + delta, h = kHeight + delta;
  AddCase(BenchCase{name, PictureBytes(w, h), 3.0}, [delta, w, h](benchmark::State& state) {
    SharedPictures& p = Pictures();
    if (!Ready(state, p)) return;
    const HDC destination = delta > 0 ? p.larger.dc() : p.smaller.dc();
    BOOL result = TRUE;
    for (auto _ : state)
      result &= StretchBlt(destination, 0, 0, w, h, p.source.dc(), 0, 0, kWidth, kHeight, SRCCOPY);
    Fail(state, result);
  });
}

// The three points are where the source's upper-left, upper-right and lower-left corners land.
// That lets one call flip or turn the whole picture.
void AddTurn(const char* name, POINT a, POINT b, POINT c, bool turned) {
  AddCase(BenchCase{name, PictureBytes(kWidth, kHeight), 3.0}, [a, b, c, turned](benchmark::State& state) {
    SharedPictures& p = Pictures();
    if (!Ready(state, p)) return;
    const POINT points[3] = {a, b, c};
    const HDC destination = turned ? p.turned.dc() : p.destination.dc();
    BOOL result = TRUE;
    for (auto _ : state)
      result &= PlgBlt(destination, points, p.source.dc(), 0, 0, kWidth, kHeight, nullptr, 0, 0);
    Fail(state, result);
  });
}

}  // namespace

void AddRasterCases() {
  AddBitBlt("BitBlt SRCCOPY", SRCCOPY, nullptr);
  AddBitBlt("BitBlt PATCOPY solid", PATCOPY, SolidBrush);
  AddBitBlt("BitBlt PATCOPY hatch", PATCOPY, HatchBrush);
  AddBitBlt("BitBlt DSTINVERT", DSTINVERT, nullptr);
  AddBitBlt("BitBlt MERGECOPY solid", MERGECOPY, SolidBrush);
  AddBitBlt("BitBlt MERGECOPY hatch", MERGECOPY, HatchBrush);
  AddStretch("StretchBlt 50 larger", 50);
  AddStretch("StretchBlt 50 smaller", -50);
  const int w = kWidth, h = kHeight;
  // The top edge runs from (0, w) up to (0, 0), so the picture turns a quarter to the left and
  // needs the turned picture, h wide and w tall.
  AddTurn("PlgBlt rotate left", POINT{0, w}, POINT{0, 0}, POINT{h, w}, true);
  AddTurn("PlgBlt rotate right", POINT{h, 0}, POINT{h, w}, POINT{0, 0}, true);
  // The upper-left corner lands at (0, h) and the lower-left at (0, 0), so rows swap top for
  // bottom and the size is unchanged.
  AddTurn("PlgBlt flip", POINT{0, h}, POINT{w, h}, POINT{0, 0}, false);
}

}  // namespace brisvo::bench
