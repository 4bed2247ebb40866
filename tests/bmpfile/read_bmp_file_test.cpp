/*
 * Tests ReadBmpFile, which loads a BMP file into one block that the caller releases with
 * std::free, or returns null when it refuses the file. A table of crafted byte arrays must each be
 * rejected without leaving a descriptor open. Most of them are the fixture's 24-bit picture with
 * one header field overwritten at its file offset. Other tests cover missing paths and folders,
 * names with any extension, the values GetPackedDibValues derives from the returned block, and a
 * file held open by another handle without read sharing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "bmpfile/packed_dib.h"
#include "bmpfile/bmp_fixtures.h"

namespace {

using bmptest::Bmp24;
using bmptest::PutU16;
using bmptest::PutU32;
using Bytes = std::vector<std::uint8_t>;

// One rejection: a label streamed with any failed expectation, and a factory that builds the bytes
// anew each time the case runs.
struct RejectCase {
  const char* name;
  std::function<Bytes()> make;
};

// The file arrives by value, so the edit lands on a copy that is returned; each case then states
// only the field it breaks.
Bytes Mutated(Bytes file, const std::function<void(Bytes&)>& change) {
  change(file);
  return file;
}

TEST(ReadBmpFile, RejectsEveryUnacceptableFileAndLeaksNothing) {
  // Offsets follow the BMP layout: 2 file size, 10 pixel offset, 14 header size, 18 width, 22
  // height, 28 bit count, 30 compression, 34 image size, 46 colours used. The three bfSize cases
  // require the stored size to equal the file length exactly, neither more nor less.
  const RejectCase cases[] = {
      {"empty file", [] { return Bytes{}; }},
      {"five bytes", [] { return Bytes{'B', 'M', 5, 0, 0}; }},
      {"bfSize zero", [] { return Mutated(Bmp24(3, 2), [](Bytes& b) { PutU32(b, 2, 0); }); }},
      {"bfSize one more", [] { return Mutated(Bmp24(3, 2), [](Bytes& b) { PutU32(b, 2, static_cast<std::uint32_t>(b.size() + 1)); }); }},
      {"bfSize one less", [] { return Mutated(Bmp24(3, 2), [](Bytes& b) { PutU32(b, 2, static_cast<std::uint32_t>(b.size() - 1)); }); }},
      {"signature BA", [] { return Mutated(Bmp24(3, 2), [](Bytes& b) { b[1] = 'A'; }); }},
      {"signature mb", [] { return Mutated(Bmp24(3, 2), [](Bytes& b) { b[0] = 'm'; b[1] = 'b'; }); }},
      {"header past the end", [] {
         // A 20-byte file whose header size field says 40, so the info header would run to byte
         // 54.
         Bytes b(20, 0);
         b[0] = 'B'; b[1] = 'M';
         PutU32(b, 2, 20);
         PutU32(b, 14, 40);
         return b;
       }},
      {"header size field cut off", [] {
         // With 16 bytes, only two of the four header-size bytes at offset 14 exist.
         Bytes b(16, 0);
         b[0] = 'B'; b[1] = 'M';
         PutU32(b, 2, 16);
         return b;
       }},
      {"pixel rows past the end", [] {
         // One pixel byte is dropped and bfSize is made to match it, so the size check passes and
         // only the row bounds can refuse the file.
         Bytes b = Bmp24(4, 4);
         b.resize(b.size() - 1);
         PutU32(b, 2, static_cast<std::uint32_t>(b.size()));
         return b;
       }},
      {"bfOffBits past the end", [] { return Mutated(Bmp24(2, 2), [](Bytes& b) { PutU32(b, 10, 0xFFFFFFF0u); }); }},
      {"palette past the end", [] {
         Bytes b = Bmp24(2, 2);
         PutU16(b, 28, 8);  // 8 bits: a 256-entry table that is not there
         return b;
       }},
      {"huge colour count", [] { return Mutated(Bmp24(2, 2), [](Bytes& b) { PutU32(b, 46, 0xFFFFFFFFu); }); }},
      {"width that overflows the rows", [] { return Mutated(Bmp24(2, 2), [](Bytes& b) { PutU32(b, 18, 0x7FFFFFFF); PutU32(b, 22, 0x7FFFFFFF); }); }},
      {"32-bit rows whose total wraps 64 bits", [] { return Mutated(Bmp24(2, 2), [](Bytes& b) { PutU16(b, 28, 32); PutU32(b, 18, 0x7FFFFFFF); PutU32(b, 22, 0x7FFFFFFF); }); }},
      {"zero width", [] { return Mutated(Bmp24(2, 2), [](Bytes& b) { PutU32(b, 18, 0); }); }},
      {"negative width", [] { return Mutated(Bmp24(2, 2), [](Bytes& b) { PutU32(b, 18, static_cast<std::uint32_t>(-2)); }); }},
      {"bit count 3", [] { return Mutated(Bmp24(2, 2), [](Bytes& b) { PutU16(b, 28, 3); }); }},
      {"RLE8 data past the end", [] {
         // At 8 bits with one palette entry, the pixels start at 14 + 40 + 4 = 58. A claimed 1000
         // bytes of RLE data then reaches far past the 70-byte file.
         Bytes b = Bmp24(2, 2);
         PutU16(b, 28, 8);
         PutU32(b, 30, BI_RLE8);
         PutU32(b, 46, 1);  // one palette entry
         PutU32(b, 10, 58);
         PutU32(b, 34, 1000);
         return b;
       }},
      {"RLE8 with no data size", [] {
         // The same file stating 0 bytes of compressed data must also be refused.
         Bytes b = Bmp24(2, 2);
         PutU16(b, 28, 8);
         PutU32(b, 30, BI_RLE8);
         PutU32(b, 46, 1);
         PutU32(b, 10, 58);
         PutU32(b, 34, 0);
         return b;
       }},
      {"unknown compression", [] { return Mutated(Bmp24(2, 2), [](Bytes& b) { PutU32(b, 30, 77); }); }},
      {"header size 20", [] { return Mutated(Bmp24(2, 2), [](Bytes& b) { PutU32(b, 14, 20); }); }},
  };
  bmptest::TempFolder folder;
  // Counted before the loop and compared after it, so any rejected read that left its file open
  // shows as a difference.
  const int descriptorsBefore = bmptest::OpenDescriptorCount();
  for (const RejectCase& c : cases) {
    const std::string path = folder.File("case.bmp");
    bmptest::WriteBytes(path, c.make());
    EXPECT_EQ(ReadBmpFile(path.c_str()), nullptr) << c.name;
  }
  EXPECT_EQ(bmptest::OpenDescriptorCount(), descriptorsBefore);
  // Blocks that stayed allocated would be reported by the leak checker of the sanitizer build.
}

// The folder's own path names a directory, not a file, and must fail like a missing name.
TEST(ReadBmpFile, MissingFileAndFolderAreRejected) {
  bmptest::TempFolder folder;
  EXPECT_EQ(ReadBmpFile(folder.File("missing.bmp").c_str()), nullptr);
  EXPECT_EQ(ReadBmpFile(folder.Path().c_str()), nullptr);
}

// The returned block is the file byte for byte, whatever the name's extension.
TEST(ReadBmpFile, BlockIsTheFileAndAnyExtensionIsAccepted) {
  bmptest::TempFolder folder;
  const Bytes file = Bmp24(5, 3);
  for (const char* name : {"picture.bmp", "picture.txt", "no-extension"}) {
    const std::string path = folder.File(name);
    bmptest::WriteBytes(path, file);
    BYTE* dib = ReadBmpFile(path.c_str());
    ASSERT_NE(dib, nullptr) << name;
    EXPECT_EQ(0, std::memcmp(dib, file.data(), file.size())) << name;
    std::free(dib);
  }
}

// Example for 24 bits: 5 pixels are 15 bytes, padded to 16, and 3 rows give 48. The core 8-bit
// case has 6 bytes padded to 8, and 2 rows give 16. A top-down file still reports height 3, and a
// zero biSizeImage is reported as 0, not recomputed.
TEST(ReadBmpFile, DerivedValues) {
  struct Case {
    const char* name;
    Bytes file;
    LONG width, height;
    WORD bitCount;
    DWORD imageSize;
    bool core;
  };
  // Zeroes biSizeImage at offset 34.
  Bytes noSizeImage = Bmp24(5, 3);
  PutU32(noSizeImage, 34, 0);
  const Case cases[] = {
      {"bottom-up 24-bit", Bmp24(5, 3), 5, 3, 24, 48, false},
      {"top-down keeps |height|", Bmp24(5, 3, true), 5, 3, 24, 48, false},
      {"biSizeImage 0", noSizeImage, 5, 3, 24, 0, false},
      {"core header", bmptest::BmpCore8(6, 2), 6, 2, 8, 16, true},
  };
  bmptest::TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.File("values.bmp");
    bmptest::WriteBytes(path, c.file);
    BYTE* dib = ReadBmpFile(path.c_str());
    ASSERT_NE(dib, nullptr) << c.name;
    PACKED_DIB_VALUES values;
    GetPackedDibValues(dib, &values);
    EXPECT_EQ(values.width, c.width) << c.name;
    EXPECT_EQ(values.height, c.height) << c.name;
    EXPECT_EQ(values.bitCount, c.bitCount) << c.name;
    EXPECT_EQ(values.imageSize, c.imageSize) << c.name;
    EXPECT_EQ(values.coreHeader != FALSE, c.core) << c.name;
    // The info header sits right after the 14-byte file header, and the bits sit at the file's own
    // bfOffBits from the block start.
    EXPECT_EQ(reinterpret_cast<BYTE*>(values.info), dib + 14) << c.name;
    EXPECT_EQ(values.bits, dib + bmptest::GetU32(c.file, 10)) << c.name;
    std::free(dib);
  }
}

// Share mode 0 denies other opens while the handle lives. Once it is closed the same path reads,
// so the failed attempt leaves nothing behind that blocks it.
TEST(ReadBmpFile, FileOpenedWithoutReadSharingCannotBeRead) {
  bmptest::TempFolder folder;
  const std::string path = folder.File("locked.bmp");
  bmptest::WriteBytes(path, Bmp24(2, 2));
  HANDLE exclusive = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadBmpFile(path.c_str()), nullptr);
  CloseHandle(exclusive);
  BYTE* dib = ReadBmpFile(path.c_str());
  EXPECT_NE(dib, nullptr);
  std::free(dib);
}

}  // namespace
