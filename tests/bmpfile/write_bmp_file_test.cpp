/*
 * Tests WriteBmpFile, which saves a bitmap using a BITMAPINFOHEADER from MakeInfoHeader (freed
 * with LocalFree) and a memory DC, and returns 1 on success or 0 on failure. The tests check
 * header fields and offsets at each depth, row padding and bottom-up pixel order against GetPixel,
 * refusal of a null header, and byte-for-byte equality with a single GetDIBits fetch for pictures
 * big enough to be written in bands. A lowered RLIMIT_FSIZE, with SIGXFSZ ignored, makes writes
 * really fail. Those tests require the old file to stay unchanged with no leftover file, and for a
 * failed info header write, a message box that a scripted step answers.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>

#include "bmpfile/packed_dib.h"
#include "bmpfile/bmp_fixtures.h"
#include "display/headless/headless_display.h"
#include "support/case_names.h"
#include "support/platform_reset.h"
#include "support/step_runner.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A bitmap of `bits` per pixel whose pixel (x, y) is a colour made from x and y.
HBITMAP PatternBitmap(int width, int height, UINT bits) {
  // Four bytes a pixel covers every depth used here, up to 32 bits.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  // Example: pixel (2, 1) gets red 74, green 59, blue 3, that is 0x4A3B03.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint32_t>(((x * 37) & 0xff) << 16 | ((y * 59) & 0xff) << 8 | ((x + y) & 0xff));
  return CreateBitmap(width, height, 1, bits, pixels.data());
}

// The bytes read back and a copy of the header block as it stood after the save.
struct Written {
  Bytes file;
  BITMAPINFOHEADER header;
};

// The header is copied before LocalFree, so callers can check the fields MakeInfoHeader filled in.
// A null header fails the expectation and returns an empty result.
Written WriteAndRead(HBITMAP bitmap, const std::string& path) {
  Written result{};
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFOHEADER* header = MakeInfoHeader(bitmap);
  EXPECT_NE(header, nullptr);
  if (!header) return result;
  EXPECT_EQ(WriteBmpFile(path.c_str(), header, bitmap, dc), 1);
  result.header = *header;
  LocalFree(header);
  DeleteDC(dc);
  result.file = bmptest::ReadBytes(path);
  return result;
}

// The pixel offset is 14 + 40 + 4 × colours: 62 for 2 colours, 118 for 16, 1078 for 256, 262198
// for 65536, and 54 for 24 and 32 bits, which have no table.
TEST(WriteBmpFile, HeaderFieldsForEachDepth) {
  struct Case {
    UINT bits;
    DWORD colorsUsed;
    DWORD offBits;
  } cases[] = {{1, 2, 62}, {4, 16, 118}, {8, 256, 1078}, {16, 65536, 262198}, {24, 0, 54}, {32, 0, 54}};
  bmptest::TempFolder folder;
  for (const Case& c : cases) {
    HBITMAP bitmap = PatternBitmap(7, 3, c.bits);
    ASSERT_NE(bitmap, nullptr) << c.bits;
    const Written w = WriteAndRead(bitmap, folder.File("depth.bmp"));
    // Rows pad to 32 bits. Example for 24 bits: 7 × 24 = 168, plus 31 is 199, masked to 192 bits,
    // which is 24 bytes.
    const DWORD rowBytes = ((7 * c.bits + 31) & ~31u) / 8;
    EXPECT_EQ(w.header.biSize, 40u);
    EXPECT_EQ(w.header.biBitCount, c.bits);
    EXPECT_EQ(w.header.biClrUsed, c.colorsUsed) << c.bits;
    EXPECT_EQ(w.header.biSizeImage, rowBytes * 3) << c.bits;
    ASSERT_GE(w.file.size(), 54u);
    EXPECT_EQ(bmptest::GetU32(w.file, 10), c.offBits) << c.bits;
    // bfSize at offset 2 must equal the pixel offset plus the image bytes, and so the file's real
    // length.
    EXPECT_EQ(bmptest::GetU32(w.file, 2), c.offBits + rowBytes * 3) << c.bits;
    EXPECT_EQ(w.file.size(), c.offBits + rowBytes * 3) << c.bits;
    // Every file written is read back with the same size and depth.
    BYTE* dib = ReadBmpFile(folder.File("depth.bmp").c_str());
    ASSERT_NE(dib, nullptr) << c.bits;
    PACKED_DIB_VALUES values;
    GetPackedDibValues(dib, &values);
    EXPECT_EQ(values.width, 7);
    EXPECT_EQ(values.height, 3);
    EXPECT_EQ(values.bitCount, c.bits);
    std::free(dib);
    DeleteObject(bitmap);
  }
}

// 101 pixels × 3 is 303 bytes, padded to 304, which leaves exactly one pad byte at index 303 of
// each row.
TEST(WriteBmpFile, OddWidthRowsArePaddedAndPixelsRoundTrip) {
  bmptest::TempFolder folder;
  HBITMAP bitmap = PatternBitmap(101, 4, 24);
  const Written w = WriteAndRead(bitmap, folder.File("wide.bmp"));
  EXPECT_EQ(w.header.biSizeImage, 304u * 4);
  ASSERT_EQ(w.file.size(), 54u + 304 * 4);

  // Bottom-up rows of blue, green, red bytes, matching the bitmap's pixels.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 101; ++x) {
      // The file is bottom-up, so screen row y is file row 3 - y. Each pixel is stored as blue,
      // green, red, hence the reversed RGB().
      const std::uint8_t* p = &w.file[54 + (3 - y) * 304 + x * 3];
      const COLORREF c = GetPixel(dc, x, y);
      ASSERT_EQ(RGB(p[2], p[1], p[0]), c) << x << "," << y;
    }
    EXPECT_EQ(w.file[54 + (3 - y) * 304 + 303], 0) << "padding byte of row " << y;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

// With no header block the save returns 0 before creating the file, and MakeInfoHeader(nullptr)
// yields null.
TEST(WriteBmpFile, NoHeaderBlockWritesNothing) {
  bmptest::TempFolder folder;
  HBITMAP bitmap = PatternBitmap(2, 2, 24);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(WriteBmpFile(folder.File("none.bmp").c_str(), nullptr, bitmap, dc), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.File("none.bmp")));
  EXPECT_EQ(MakeInfoHeader(nullptr), nullptr);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

// Files the folder holds besides `keep`: a failed save must leave none behind.
std::vector<std::string> Leftovers(const bmptest::TempFolder& folder, const std::string& keep) {
  // An empty keep matches no name, so then every entry is listed.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    if (entry.path().filename() != keep) names.push_back(entry.path().filename());
  return names;
}

// Writes fail for real once a file would grow past `limit` bytes.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored so that a write past the limit fails with an error instead of the signal
  // ending the test process. Only the soft limit is lowered; the hard limit stays as saved.
  explicit FileSizeLimit(rlim_t limit) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // Restores the limits read in the constructor, so later writes in the same test run unlimited.
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST(WriteBmpFile, FailedWriteLeavesTheOldFileAndNoNewOne) {
  // Limits that fail the file header write and the pixel write.
  const rlim_t limits[] = {0, 10, 60};
  bmptest::TempFolder folder;
  const std::string target = folder.File("keep.bmp");
  const Bytes original = bmptest::Bmp24(3, 3);
  HBITMAP bitmap = PatternBitmap(20, 20, 24);
  HDC dc = CreateCompatibleDC(nullptr);
  for (rlim_t limit : limits) {
    // Each round rewrites the original, which must happen with no limit in force.
    bmptest::WriteBytes(target, original);
    BITMAPINFOHEADER* header = MakeInfoHeader(bitmap);
    ASSERT_NE(header, nullptr);
    int result;
    {
      // The scope ends the limit right after the save, before the next round writes.
      FileSizeLimit fileSizeLimit(limit);
      result = WriteBmpFile(target.c_str(), header, bitmap, dc);
    }
    LocalFree(header);
    EXPECT_EQ(result, 0) << limit;
    EXPECT_EQ(bmptest::ReadBytes(target), original) << limit;
    EXPECT_TRUE(Leftovers(folder, "keep.bmp").empty()) << limit;
  }
  // Nothing of the failed attempts keeps the file busy: the same path saves at once.
  BITMAPINFOHEADER* header = MakeInfoHeader(bitmap);
  EXPECT_EQ(WriteBmpFile(target.c_str(), header, bitmap, dc), 1);
  LocalFree(header);
  // 20 pixels × 3 is 60 bytes, already a multiple of 4, so 54 + 60 × 20.
  EXPECT_EQ(bmptest::ReadBytes(target).size(), 54u + 60 * 20);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(WriteBmpFile, FailedInfoHeaderWriteShowsTheHelloBoxAndKeepsTheOldFile) {
  using brisvo::display::Headless;
  // Starts from a fresh headless screen so that the only visible top-level window can be the box.
  brisvo::test::ResetPlatform();
  bmptest::TempFolder folder;
  const std::string target = folder.File("keep.bmp");
  const Bytes original = bmptest::Bmp24(3, 3);
  bmptest::WriteBytes(target, original);
  HBITMAP bitmap = PatternBitmap(20, 20, 24);
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFOHEADER* header = MakeInfoHeader(bitmap);

  // The box waits for input: note what it shows, then answer it with Enter.
  bool boxVisible = false;
  brisvo::test::StepRunner runner;
  // The step is queued before the save because the box waits for input inside WriteBmpFile. Enter
  // is pressed only once a visible top-level titled "0" is seen, so the key reaches the box.
  runner.Start({brisvo::test::Step("the box shows",
                                   [&] {
                                     for (const auto& window : Headless().TopLevels())
                                       if (window.visible && window.title == "0") boxVisible = true;
                                     if (!boxVisible) return false;
                                     Headless().PressKey(VK_RETURN);
                                     return true;
                                   })},
               0);
  int result;
  {
    FileSizeLimit fileSizeLimit(30);  // the 14-byte file header fits, the 40-byte info header does not
    result = WriteBmpFile(target.c_str(), header, bitmap, dc);
  }
  brisvo::test::StepRunner::Finish();
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(boxVisible);
  EXPECT_EQ(bmptest::ReadBytes(target), original);
  EXPECT_TRUE(Leftovers(folder, "keep.bmp").empty());
  LocalFree(header);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

// ---- Pictures of several bands ----

// The file a save must write: the headers and every row fetched in one call.
Bytes WholeFetchFile(HBITMAP bitmap, HDC dc) {
  // The pixel offset is 14 + biSize + 4 × biClrUsed. Copying offBits - 14 bytes from the header
  // takes along the colour table GetDIBits wrote right after it, so this relies on
  // MakeInfoHeader's block having room for that table.
  BITMAPINFOHEADER* header = MakeInfoHeader(bitmap);
  if (!header) return {};
  Bytes bits(header->biSizeImage);
  // Fetches all rows in one call; the positive biHeight makes them bottom-up, as in the file.
  const int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(header->biHeight), bits.data(),
                              reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS);
  EXPECT_EQ(lines, header->biHeight);
  const DWORD offBits = 14 + header->biSize + 4 * header->biClrUsed;
  Bytes file(14);
  file[0] = 'B';
  file[1] = 'M';
  const DWORD fileSize = offBits + header->biSizeImage;
  std::memcpy(&file[2], &fileSize, 4);
  std::memcpy(&file[10], &offBits, 4);
  const auto* headerBytes = reinterpret_cast<const std::uint8_t*>(header);
  file.insert(file.end(), headerBytes, headerBytes + offBits - 14);
  file.insert(file.end(), bits.begin(), bits.end());
  LocalFree(header);
  return file;
}

struct BandCase {
  const char* name;
  int width, height;
  UINT bits;
};
void PrintTo(const BandCase& c, std::ostream* out) { *out << c.name; }

class WriteBmpFileBands : public ::testing::TestWithParam<BandCase> {};

// A 24-bit row of 4200 bytes makes bands of 998 rows; a 32-bit row of 4096 bytes, 1024.
TEST_P(WriteBmpFileBands, TheFileIsTheWholeFetchByteForByte) {
  // Bands hold as many rows as fit in 4 MiB. For example, 1399 × 3 = 4197 bytes pad to 4200, and
  // 4194304 / 4200 gives 998 rows. For 32 bits, 1024 × 4 = 4096 gives exactly 1024 rows.
  const BandCase& c = GetParam();
  bmptest::TempFolder folder;
  HBITMAP bitmap = PatternBitmap(c.width, c.height, c.bits);
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  const Bytes expected = WholeFetchFile(bitmap, dc);
  const Written w = WriteAndRead(bitmap, folder.File("bands.bmp"));
  ASSERT_EQ(w.file.size(), expected.size());
  EXPECT_TRUE(w.file == expected) << "first differing byte at "
                                  << (std::mismatch(w.file.begin(), w.file.end(), expected.begin()).first -
                                      w.file.begin());
  DeleteDC(dc);
  DeleteObject(bitmap);
}

// The cases hit a band boundary exactly, one row past it, two bands plus a row, three full 32-bit
// bands, and a 4.5 MB row wider than any band. The 8-bit case has 3001 pixels padded to 3004, and
// 1500 rows of them exceed 4 MiB.
INSTANTIATE_TEST_SUITE_P(Sizes, WriteBmpFileBands,
                         ::testing::Values(BandCase{"OneBandExactly24", 1399, 998, 24},
                                           BandCase{"OneRowIntoASecondBand24", 1399, 999, 24},
                                           BandCase{"TwoBandsAndARow24", 1399, 1997, 24},
                                           BandCase{"ThreeBandsExactly32", 1024, 3072, 32},
                                           BandCase{"RowsWiderThanABand24", 1500000, 3, 24},
                                           BandCase{"Indexed8InOneFetch", 3001, 1500, 8}),
                         brisvo::test::ByCaseName());

// A write that fails in a later band still leaves the old file and nothing beside it.
TEST(WriteBmpFile, AWriteFailingInALaterBandKeepsTheOldFile) {
  bmptest::TempFolder folder;
  const std::string target = folder.File("keep.bmp");
  const Bytes original = bmptest::Bmp24(3, 3);
  bmptest::WriteBytes(target, original);
  HBITMAP bitmap = PatternBitmap(1399, 2500, 24);
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFOHEADER* header = MakeInfoHeader(bitmap);
  int result;
  {
    // The first band's 998 × 4200 bytes fit under 6 MiB, but the whole 54 + 2500 × 4200 (about
    // 10.5 MB) does not.
    FileSizeLimit fileSizeLimit(6u << 20);  // past the first band of 4 MB, short of the whole
    result = WriteBmpFile(target.c_str(), header, bitmap, dc);
  }
  LocalFree(header);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bmptest::ReadBytes(target), original);
  EXPECT_TRUE(Leftovers(folder, "keep.bmp").empty());
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(WriteBmpFile, MissingFolderFailsAndCreatesNothing) {
  bmptest::TempFolder folder;
  HBITMAP bitmap = PatternBitmap(2, 2, 24);
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFOHEADER* header = MakeInfoHeader(bitmap);
  EXPECT_EQ(WriteBmpFile(folder.File("no/such/folder/x.bmp").c_str(), header, bitmap, dc), 0);
  // An empty keep lists every entry, so an empty result means the failed save created nothing, not
  // even a folder.
  EXPECT_TRUE(Leftovers(folder, "").empty());
  LocalFree(header);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(WriteBmpFile, OverwritesAnExistingFileWhole) {
  bmptest::TempFolder folder;
  const std::string target = folder.File("over.bmp");
  bmptest::WriteBytes(target, Bytes(100000, 0xAB));
  HBITMAP bitmap = PatternBitmap(2, 2, 24);
  const Written w = WriteAndRead(bitmap, target);
  // 2 pixels pad from 6 to 8 bytes, so 70 bytes remain. Nothing of the old 100000 bytes may trail
  // them.
  EXPECT_EQ(w.file.size(), 54u + 8 * 2);
  EXPECT_TRUE(Leftovers(folder, "over.bmp").empty());
  DeleteObject(bitmap);
}

}  // namespace
