// Writes the fuzzer's seed set: one small BMP file for each form the reader and the DIB
// transfer know (every depth, core and longer headers, masks, RLE, top-down rows).
// Usage: make_seeds FOLDER
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores v little-endian, as BMP fields are stored; Put32 writes the low half, then the high half.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v);
  Put16(b, at + 2, v >> 16);
}

struct Seed {
  const char* name;
  std::uint32_t headerSize;  // 12, 40, 52, 56, 64, 108, 124
  std::int32_t width;
  std::int32_t height;  // negative: top-down
  std::uint32_t bitCount;
  std::uint32_t compression;
  std::uint32_t colours;  // colour-table entries written (and biClrUsed when not 0)
  std::vector<std::uint32_t> masks;
  Bytes pixels;  // empty: rows made from a pattern
};

Bytes PatternRows(const Seed& s) {
  const std::uint32_t w = static_cast<std::uint32_t>(s.width);
  const std::uint32_t h = static_cast<std::uint32_t>(s.height < 0 ? -s.height : s.height);
  // Rows are padded to a multiple of 4 bytes: 13 pixels at 1 bit need 13 bits, rounded up to 32,
  // so 4 bytes; 101 pixels at 24 bits need 303 bytes, padded to 304.
  const std::size_t rowBytes = ((w * s.bitCount + 31) & ~31u) / 8;
  Bytes rows(rowBytes * h);
  // Byte values change along the row and from row to row, so no two rows are alike.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(i * 37 + i / rowBytes * 11);
  return rows;
}

Bytes File(const Seed& s) {
  // The 12-byte core header uses 16-bit size fields and 3-byte colour entries; longer headers use
  // 32-bit fields and 4-byte entries.
  const bool core = s.headerSize == 12;
  const std::size_t entryBytes = core ? 3 : 4;
  // Masks add bytes only after a 40-byte header; with longer headers they are part of the header.
  const std::size_t maskBytes = s.headerSize == 40 ? 4 * s.masks.size() : 0;
  // Pixel data starts after the 14-byte file header, the info header, any extra masks and the
  // colour table: info-8 gives 14 + 40 + 256 * 4 = 1078.
  const std::size_t offBits = 14 + s.headerSize + maskBytes + entryBytes * s.colours;
  const Bytes pixels = s.pixels.empty() ? PatternRows(s) : s.pixels;
  Bytes b(offBits + pixels.size(), 0);
  b[0] = 'B';
  b[1] = 'M';
  // Offset 2 holds the total file size and offset 10 the start of the pixel data.
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, static_cast<std::uint32_t>(offBits));
  Put32(b, 14, s.headerSize);
  if (core) {
    Put16(b, 18, static_cast<std::uint32_t>(s.width));
    Put16(b, 20, static_cast<std::uint32_t>(s.height));
    Put16(b, 22, 1);
    Put16(b, 24, s.bitCount);
  } else {
    Put32(b, 18, static_cast<std::uint32_t>(s.width));
    // A negative height is stored as its two's-complement value, which marks top-down rows.
    Put32(b, 22, static_cast<std::uint32_t>(s.height));
    Put16(b, 26, 1);
    Put16(b, 28, s.bitCount);
    Put32(b, 30, s.compression);
    // The image size field holds the pixel byte count, which the RLE seeds need because their data
    // is not sized by rows.
    Put32(b, 34, static_cast<std::uint32_t>(pixels.size()));
    Put32(b, 46, s.colours);
    // Masks sit in the header from 52 bytes on, after a 40-byte one otherwise.
    for (std::size_t i = 0; i < s.masks.size(); ++i) Put32(b, 54 + 4 * i, s.masks[i]);
  }
  const std::size_t table = 14 + s.headerSize + maskBytes;
  for (std::size_t i = 0; i < s.colours; ++i) {
    // Table entries get distinct byte patterns; the fourth byte of a 4-byte entry stays 0.
    b[table + entryBytes * i] = static_cast<std::uint8_t>(i * 71);
    b[table + entryBytes * i + 1] = static_cast<std::uint8_t>(255 - i * 13);
    b[table + entryBytes * i + 2] = static_cast<std::uint8_t>(i * 29 + 5);
  }
  for (std::size_t i = 0; i < pixels.size(); ++i) b[offBits + i] = pixels[i];
  return b;
}

// RLE streams with every escape: runs, absolute runs (odd and even), delta, end of line,
// end of picture.
const Bytes kRle8 = {3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 2, 1, 1, 5, 7, 0, 0, 0, 4, 9, 8, 7, 6, 0, 1};
// The nibble-packed form of the same escapes: 5, 0x12 is a run of five pixels alternating 1 and 2,
// and 0, 3 is an absolute run of three pixels packed in two bytes, already an even count.
const Bytes kRle4 = {5, 0x12, 0, 3, 0x34, 0x50, 0, 0, 0, 2, 1, 1, 4, 0xAB, 0, 0, 0, 4, 0x12, 0x34, 0, 1};

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count exits with 2; a write failure exits with 1 at the first file that
  // fails.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::vector<std::uint32_t> masks565 = {0xF800, 0x07E0, 0x001F};
  const std::vector<std::uint32_t> masks888 = {0xFF0000, 0x00FF00, 0x0000FF};
  // Fields per seed: name, header size, width, height, bit count, compression, colour entries,
  // masks, pixel bytes; colours 0 writes no table.
  const Seed seeds[] = {
      {"core-1", 12, 13, 5, 1, 0, 2, {}, {}},
      {"core-4", 12, 9, 4, 4, 0, 16, {}, {}},
      {"core-8", 12, 7, 3, 8, 0, 256, {}, {}},
      {"core-24", 12, 5, 5, 24, 0, 0, {}, {}},
      {"info-1", 40, 17, 3, 1, 0, 2, {}, {}},
      {"info-2", 40, 11, 3, 2, 0, 4, {}, {}},
      {"info-4", 40, 9, 4, 4, 0, 16, {}, {}},
      {"info-4-few-colours", 40, 9, 4, 4, 0, 3, {}, {}},
      {"info-8", 40, 7, 6, 8, 0, 256, {}, {}},
      {"info-8-top-down", 40, 7, -6, 8, 0, 20, {}, {}},
      {"info-16", 40, 6, 4, 16, 0, 0, {}, {}},
      {"info-16-565", 40, 6, 4, 16, 3, 0, masks565, {}},
      {"info-24", 40, 101, 3, 24, 0, 0, {}, {}},
      {"info-24-top-down", 40, 5, -4, 24, 0, 0, {}, {}},
      {"info-32", 40, 4, 4, 32, 0, 0, {}, {}},
      {"info-32-masks", 40, 4, 4, 32, 3, 0, masks888, {}},
      {"info-32-alpha-masks", 40, 4, 4, 32, 6, 0, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {}},
      {"info-rle8", 40, 9, 4, 8, 1, 256, {}, kRle8},
      {"info-rle4", 40, 9, 4, 4, 2, 16, {}, kRle4},
      {"v2-16-masks", 52, 6, 3, 16, 3, 0, masks565, {}},
      {"v3-32-masks", 56, 6, 3, 32, 3, 0, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {}},
      {"os2-64-8", 64, 5, 3, 8, 0, 256, {}, {}},
      {"v4-24", 108, 5, 3, 24, 0, 0, {}, {}},
      {"v5-32-masks", 124, 5, 3, 32, 3, 0, masks888, {}},
  };
  for (const Seed& seed : seeds) {
    const Bytes file = File(seed);
    // The folder must already exist, since only the files are created.
    const std::string path = std::string(argv[1]) + "/" + seed.name + ".bmp";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    // A failed open, a short write or a failed close all count as a write failure.
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
