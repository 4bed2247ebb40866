/*
 * Writes a ScreenImage to disk as a binary PPM or as a PNG, with no image library. Both writers
 * first check that the pixel count matches width times height, then expand each 0x00RRGGBB word
 * into three bytes, R, G and B, and hand the finished byte buffer to WriteFile. The PNG path also
 * prefixes each row with a filter byte, wraps the rows in a zlib stream of stored deflate blocks,
 * and frames the header, the data and the end marker as chunks that each carry a CRC-32.
 */
#include "display/headless/screen_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace brisvo::display {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Drops each pixel's top byte and emits red, green, blue in that order, 3 bytes per pixel.
void AppendRgbRow(Bytes& out, const gdi::Pixel* row, int width) {
  for (int x = 0; x < width; ++x) {
    out.push_back(static_cast<std::uint8_t>(row[x] >> 16));
    out.push_back(static_cast<std::uint8_t>(row[x] >> 8));
    out.push_back(static_cast<std::uint8_t>(row[x]));
  }
}

// Truncates any existing file. Failure is checked after close, so an error while flushing also
// yields false.
bool WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}

// Inverting on entry and on exit means passing an earlier result as `crc` continues the same
// checksum over more bytes.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  // Built once, on the first call, and shared by all later calls.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return ~crc;
}

void AppendBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The CRC covers the type and the data but not the length, so `typeAt` marks where checksumming
// starts. A 13-byte IHDR chunk becomes 4 + 4 + 13 + 4 = 25 bytes.
void AppendChunk(Bytes& out, const char type[4], const Bytes& data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  AppendBigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// A zlib stream of stored blocks.
Bytes StoredZlib(const Bytes& raw) {
  // A stored block's length field is 16 bits, so raw data of 70000 bytes becomes blocks of 65535
  // and 4465.
  constexpr std::size_t kMaxBlock = 65535;
  Bytes out{0x78, 0x01};
  std::size_t at = 0;
  // do-while: empty input still yields one final block of length 0, which the stream needs.
  do {
    const std::size_t length = std::min(kMaxBlock, raw.size() - at);
    const bool last = at + length == raw.size();
    // Stored block header: 1 marks the final block, 0 a non-final one. LEN and its complement NLEN
    // follow, both little-endian.
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(~length));
    out.push_back(static_cast<std::uint8_t>(~length >> 8));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes, stored big-endian as the zlib trailer.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  AppendBigEndian(out, (b << 16) | a);
  return out;
}

// Guards both writers: a size mismatch would make row reads run past the end of `pixels`.
bool Valid(const ScreenImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

}  // namespace

bool WritePpm(const std::string& path, const ScreenImage& image) {
  if (!Valid(image)) return false;
  const std::string header = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
  Bytes bytes(header.begin(), header.end());
  bytes.reserve(header.size() + image.pixels.size() * 3);
  for (int y = 0; y < image.height; ++y)
    AppendRgbRow(bytes, image.pixels.data() + static_cast<std::size_t>(y) * image.width, image.width);
  return WriteFile(path, bytes);
}

bool WritePng(const std::string& path, const ScreenImage& image) {
  if (!Valid(image)) return false;
  Bytes raw;
  // Each row is 1 filter byte plus 3 bytes per pixel: a 4x2 image needs 2 * (1 + 12) = 26 bytes.
  raw.reserve(image.pixels.size() * 3 + static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter: none
    AppendRgbRow(raw, image.pixels.data() + static_cast<std::size_t>(y) * image.width, image.width);
  }
  Bytes header;
  AppendBigEndian(header, static_cast<std::uint32_t>(image.width));
  AppendBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace

  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Chunk order matters: IHDR first, then IDAT, and IEND last with no data.
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", StoredZlib(raw));
  AppendChunk(png, "IEND", {});
  return WriteFile(path, png);
}

}  // namespace brisvo::display
