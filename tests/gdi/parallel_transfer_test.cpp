// Transfers large enough to share their rows among threads give the same pixels and bytes
// on one thread as on several: odd sizes, odd numbers of bands, and sizes either side of
// the size where the rows start to be shared.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/large_blocks.h"
#include "gdi/objects.h"
#include "gdi/parallel_rows.h"
#include "support/case_names.h"
#include "support/mapping_state.h"
#include "win32.h"

namespace {

using brisvo::gdi::Pixel;

// A pseudo-random picture: neighbouring pixels and rows differ, so a row put in the wrong
// place or a band drawn twice shows.
Pixel Noise(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t v = x * 2654435761u ^ (y + seed) * 40503u ^ seed * 97u;
  v ^= v >> 13;
  return (v * 0x9E3779B1u) & 0xFFFFFF;
}

// A memory context with a bitmap filled with noise.
struct Canvas {
  Canvas(int width, int height, std::uint32_t seed) : width(width), height(height) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, width, height);
    old = SelectObject(dc, bitmap);
    brisvo::gdi::Bitmap* storage = brisvo::gdi::FindBitmap(bitmap);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        storage->Pixels()[static_cast<std::size_t>(y) * width + x] =
            Noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  std::vector<Pixel> Pixels() const {
    const Pixel* p = brisvo::gdi::FindBitmap(bitmap)->Pixels();
    return std::vector<Pixel>(p, p + static_cast<std::size_t>(width) * height);
  }
  int width, height;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
};

// A 24-bit bottom-up DIB of noise, header and rows.
struct Dib {
  Dib(int width, int height, int bitCount) {
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
    const std::size_t tableEntries = bitCount <= 8 ? std::size_t{1} << bitCount : 0;
    header.resize(sizeof(BITMAPINFOHEADER) + 4 * tableEntries);
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(header.data());
    info->biSize = sizeof(BITMAPINFOHEADER);
    info->biWidth = width;
    info->biHeight = height;
    info->biPlanes = 1;
    info->biBitCount = static_cast<WORD>(bitCount);
    info->biCompression = BI_RGB;
    for (std::size_t i = 0; i < tableEntries; ++i) {
      const Pixel colour = Noise(static_cast<std::uint32_t>(i), 7, 3);
      std::memcpy(&header[sizeof(BITMAPINFOHEADER) + 4 * i], &colour, 4);
    }
    bits.resize(rowBytes * height);
    for (std::size_t i = 0; i < bits.size(); ++i)
      bits[i] = static_cast<std::uint8_t>(Noise(static_cast<std::uint32_t>(i), 1, 9));
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(header.data()); }
  std::vector<std::uint8_t> header, bits;
};

// What a case leaves: the destination's pixels, or the bytes GetDIBits wrote.
using Outcome = std::vector<std::uint8_t>;

template <class T>
Outcome Bytes(const std::vector<T>& values) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(values.data());
  return Outcome(p, p + values.size() * sizeof(T));
}

struct Size {
  const char* name;
  int width, height;
};

// 1021 pixels a row make 4084 bytes: 4108 rows stay just under the 16 MB where rows start
// to be shared, 4109 just over it.
constexpr Size kSizes[] = {{"OddSize", 2011, 2087}, {"JustUnderTheThreshold", 1021, 4108},
                           {"JustOverTheThreshold", 1021, 4109}, {"FewRowsWide", 1400001, 3}};

struct Operation {
  const char* name;
  std::function<Outcome(const Size&)> run;
};

Outcome Blt(const Size& size, DWORD rop, HBRUSH brush) {
  Canvas source(size.width, size.height, 1), destination(size.width, size.height, 2);
  if (brush) SelectObject(destination.dc, brush);
  BitBlt(destination.dc, 0, 0, size.width, size.height, source.dc, 0, 0, rop);
  if (brush) SelectObject(destination.dc, GetStockObject(WHITE_BRUSH));
  return Bytes(destination.Pixels());
}

Outcome Stretch(const Size& size, int mode, int numerator, int denominator) {
  const int width = size.width * numerator / denominator, height = size.height * numerator / denominator;
  Canvas source(size.width, size.height, 3), destination(width, height, 4);
  SetStretchBltMode(destination.dc, mode);
  StretchBlt(destination.dc, 0, 0, width, height, source.dc, 0, 0, size.width, size.height, SRCCOPY);
  return Bytes(destination.Pixels());
}

// Quarter turns land on a picture of the turned size; a flip on one of the same size.
Outcome Turn(const Size& size, int turn) {
  const bool quarter = turn != 0;
  Canvas source(size.width, size.height, 5);
  Canvas destination(quarter ? size.height : size.width, quarter ? size.width : size.height, 6);
  const LONG w = size.width, h = size.height;
  POINT left[3] = {{0, w}, {0, 0}, {h, w}}, right[3] = {{h, 0}, {h, w}, {0, 0}}, flip[3] = {{0, h}, {w, h}, {0, 0}};
  PlgBlt(destination.dc, turn < 0 ? left : turn > 0 ? right : flip, source.dc, 0, 0, size.width, size.height, nullptr,
         0, 0);
  return Bytes(destination.Pixels());
}

Outcome Draw(const Size& size, int bitCount) {
  const Dib dib(size.width, size.height, bitCount);
  Canvas destination(size.width, size.height, 7);
  SetDIBitsToDevice(destination.dc, 0, 0, size.width, size.height, 0, 0, 0, size.height, dib.bits.data(), dib.Info(),
                    DIB_RGB_COLORS);
  return Bytes(destination.Pixels());
}

// All rows at once, or in bands of about a megabyte as a save fetches them: a band of a
// picture over the threshold is shared although the band itself is far under it.
Outcome Fetch(const Size& size, int bitCount, bool inBands = false) {
  Canvas source(size.width, size.height, 8);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = size.width;
  header.biHeight = size.height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bitCount);
  const std::size_t rowBytes = (static_cast<std::size_t>(size.width) * bitCount + 31) / 32 * 4;
  Outcome bits(rowBytes * size.height, 0xEE);
  const int band = inBands ? std::max(1, static_cast<int>((std::size_t{1} << 20) / rowBytes)) : size.height;
  for (int first = 0; first < size.height; first += band)
    GetDIBits(source.dc, source.bitmap, static_cast<UINT>(first), static_cast<UINT>(std::min(band, size.height - first)),
              bits.data() + rowBytes * first, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  return bits;
}

const Operation kOperations[] = {
    {"SrcCopy", [](const Size& s) { return Blt(s, SRCCOPY, nullptr); }},
    {"DstInvert", [](const Size& s) { return Blt(s, DSTINVERT, nullptr); }},
    {"SrcInvert", [](const Size& s) { return Blt(s, SRCINVERT, nullptr); }},
    {"MergeCopyRed", [](const Size& s) {
       HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
       Outcome out = Blt(s, MERGECOPY, brush);
       DeleteObject(brush);
       return out;
     }},
    {"PatCopyHatch", [](const Size& s) {
       HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
       Outcome out = Blt(s, PATCOPY, brush);
       DeleteObject(brush);
       return out;
     }},
    {"StretchLarger", [](const Size& s) { return Stretch(s, BLACKONWHITE, 5, 4); }},
    {"StretchSmallerAnd", [](const Size& s) { return Stretch(s, BLACKONWHITE, 2, 3); }},
    {"StretchSmallerOr", [](const Size& s) { return Stretch(s, WHITEONBLACK, 2, 3); }},
    {"RotateLeft", [](const Size& s) { return Turn(s, -1); }},
    {"RotateRight", [](const Size& s) { return Turn(s, 1); }},
    {"Flip", [](const Size& s) { return Turn(s, 0); }},
    {"DrawDib24", [](const Size& s) { return Draw(s, 24); }},
    {"DrawDib8", [](const Size& s) { return Draw(s, 8); }},
    {"DrawDib32", [](const Size& s) { return Draw(s, 32); }},
    {"FetchDib24", [](const Size& s) { return Fetch(s, 24); }},
    {"FetchDib16", [](const Size& s) { return Fetch(s, 16); }},
    {"FetchDib32", [](const Size& s) { return Fetch(s, 32); }},
    {"FetchDib24InBands", [](const Size& s) { return Fetch(s, 24, true); }},
};

struct Case {
  std::string name;
  const Operation* operation;
  Size size;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Operation& operation : kOperations)
    for (const Size& size : kSizes) {
      // Shrinking three rows by two thirds leaves too little to share.
      if (size.height < 8 && std::string(operation.name).rfind("Stretch", 0) == 0) continue;
      // Nor is there anything to share in bands of one row.
      if (size.height < 8 && std::string(operation.name).find("InBands") != std::string::npos) continue;
      cases.push_back(Case{std::string(operation.name) + size.name, &operation, size});
    }
  return cases;
}

class ParallelTransfer : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { brisvo::gdi::SetTransferThreads(0); }
};

TEST_P(ParallelTransfer, SameResultOnOneThreadAsOnSeveral) {
  const Case& c = GetParam();
  brisvo::gdi::SetTransferThreads(1);
  const Outcome alone = c.operation->run(c.size);
  ASSERT_FALSE(alone.empty());
  // Below the threshold the rows stay on one thread (a larger stretch writes more than it
  // reads, so it is over the threshold from either side).
  const bool under = std::string(c.size.name) == "JustUnderTheThreshold" &&
                     std::string(c.operation->name) != "StretchLarger";
  for (int threads : {2, 3, 7}) {
    brisvo::gdi::SetTransferThreads(threads);
    const int sharedBefore = brisvo::gdi::SharedTransferCountForTests();
    const Outcome shared = c.operation->run(c.size);
    EXPECT_EQ(brisvo::gdi::SharedTransferCountForTests() > sharedBefore, !under) << threads << " threads";
    ASSERT_EQ(shared.size(), alone.size()) << threads << " threads";
    const auto differ = std::mismatch(shared.begin(), shared.end(), alone.begin());
    EXPECT_TRUE(differ.first == shared.end())
        << threads << " threads: first different byte at " << (differ.first - shared.begin());
  }
}

INSTANTIATE_TEST_SUITE_P(Transfers, ParallelTransfer, ::testing::ValuesIn(AllCases()), brisvo::test::ByCaseName());

// The bands cover every row once, in order, whatever the number of threads.
TEST(ForEachBand, BandsCoverEveryRowOnce) {
  for (int threads : {1, 2, 3, 7}) {
    brisvo::gdi::SetTransferThreads(threads);
    for (std::int64_t rows : {1, 2, 5, 4108, 4109}) {
      std::vector<int> seen(static_cast<std::size_t>(rows), 0);
      brisvo::gdi::ForEachBand(rows, brisvo::gdi::kParallelBytes, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t r = begin; r < end; ++r) ++seen[static_cast<std::size_t>(r)];
      });
      EXPECT_EQ(seen, std::vector<int>(static_cast<std::size_t>(rows), 1)) << threads << " threads, " << rows << " rows";
    }
  }
  brisvo::gdi::SetTransferThreads(0);
}

// Rows are shared from the threshold on, several bands per thread; below it, one band.
TEST(ForEachBand, SplitsFromTheThresholdOn) {
  brisvo::gdi::SetTransferThreads(3);
  auto bands = [](std::uint64_t bytes) {
    std::atomic<int> count{0};
    brisvo::gdi::ForEachBand(4109, bytes, [&](std::int64_t, std::int64_t) { ++count; });
    return count.load();
  };
  EXPECT_EQ(bands(brisvo::gdi::kParallelBytes - 1), 1);
  EXPECT_GT(bands(brisvo::gdi::kParallelBytes), 3);
  brisvo::gdi::SetTransferThreads(1);
  EXPECT_EQ(bands(brisvo::gdi::kParallelBytes), 1);
  brisvo::gdi::SetTransferThreads(0);
}

// A transfer that says where it writes gets each step of its rows mapped in before the step is
// written, whichever way the rows run, and still every row once; rows that leave most of each
// line alone are not mapped in; a turn's tiles are not cut.
TEST(ForEachBand, WrittenRowsAreMappedInStepByStepAheadOfTheirBand) {
  constexpr std::int64_t kRows = 600;
  constexpr std::ptrdiff_t kLine = 40000;  // bytes from one row to the next
  const std::uint64_t bytes = static_cast<std::uint64_t>(kRows) * kLine;
  struct Case {
    const char* name;
    bool bottomUp;
    std::uint64_t rowBytes;
    std::int64_t leastRowsAtOnce;
    bool mappedIn;
  } cases[] = {
      {"top down", false, kLine, 1, true},
      {"bottom up", true, kLine, 1, true},
      {"over half of each line", false, kLine / 2 + 4, 1, true},
      {"a narrow part of each line", false, kLine / 4, 1, false},
      {"tiles of 256 rows", false, kLine, 256, true},
  };
  for (int threads : {1, 2}) {
    brisvo::gdi::SetTransferThreads(threads);
    for (const Case& c : cases) {
      const std::string name = std::string(c.name) + ", " + std::to_string(threads) + " threads";
      auto* block = static_cast<char*>(brisvo::platform::TakeLargeBlock(bytes));
      ASSERT_NE(block, nullptr) << name;
      const brisvo::gdi::WrittenRows written{c.bottomUp ? block + (kRows - 1) * kLine : block,
                                             c.bottomUp ? -kLine : kLine, c.rowBytes, c.leastRowsAtOnce};
      auto rowAt = [&](std::int64_t i) { return block + (c.bottomUp ? kRows - 1 - i : i) * kLine; };
      const std::uint64_t before = brisvo::platform::MappedInBytesForTests();
      std::vector<int> seen(kRows, 0);
      std::atomic<int> rowsFoundMapped{0}, calls{0};
      brisvo::gdi::ForEachBand(kRows, bytes, written, [&](std::int64_t begin, std::int64_t end) {
        ++calls;
        for (std::int64_t i = begin; i < end; ++i) {
          if (brisvo::testing::ResidentBytes(rowAt(i), c.rowBytes) >= c.rowBytes) ++rowsFoundMapped;
          std::memset(rowAt(i), 0x77, c.rowBytes);
          ++seen[static_cast<std::size_t>(i)];
        }
      });
      EXPECT_EQ(seen, std::vector<int>(kRows, 1)) << name;
      if (c.leastRowsAtOnce > 1 && threads == 1) {
        EXPECT_EQ(calls.load(), 3) << name << ": 256 + 256 + 88 rows";
      }
      const std::uint64_t mappedIn = brisvo::platform::MappedInBytesForTests() - before;
      if (c.mappedIn) {
        // On several threads a granule two bands share may still be on its way in when the
        // second band writes it (that band then faults its pages itself).
        if (threads == 1) {
          EXPECT_EQ(rowsFoundMapped.load(), kRows) << name << ": every row mapped in before it was written";
        }
        EXPECT_GE(mappedIn, static_cast<std::uint64_t>(kRows - 1) * kLine) << name;
      } else {
        EXPECT_EQ(mappedIn, 0u) << name;
      }
      EXPECT_TRUE(brisvo::platform::GiveBackLargeBlock(block)) << name;
      brisvo::platform::ReleaseKeptBlocks();
    }
  }
  brisvo::gdi::SetTransferThreads(0);
}

}  // namespace
