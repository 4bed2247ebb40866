/*
 * Builds an RGBA PNG in memory. Each row is a filter byte followed by four bytes per pixel; the
 * rows are compressed with zlib and written as IHDR, IDAT and IEND chunks after the signature.
 * PutChunk adds each chunk's length and CRC, written big-endian by PutBig32.
 */
#include "png_writer.h"

#include <zlib.h>

#include <stdexcept>
#include <string_view>

namespace brisvo::artwork {
namespace {

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Most significant byte first, as PNG stores its numbers.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and data but not the length, so the offset where the type starts is
  // kept.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBig32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePngRgba(int width, int height, const std::vector<RgbaByte>& pixels) {
  // Each row starts with filter type 0 (none): icons are small, the size hardly matters.
  std::vector<std::uint8_t> raw;
  // Each row takes one filter byte plus four per pixel: a 32-pixel row is 129 bytes.
  raw.reserve(static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width) * 4));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      // pixels must hold at least width x height values.
      const RgbaByte& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      raw.insert(raw.end(), {p.colour.r, p.colour.g, p.colour.b, p.alpha});
    }
  }
  // compressBound gives the largest size the output can need; compress2 then sets packedSize to
  // the real size, and the buffer is trimmed to it.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("cannot compress the icon's pixels");
  packed.resize(packedSize);

  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBig32(header, static_cast<std::uint32_t>(width));
  PutBig32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});
  return file;
}

}  // namespace brisvo::artwork
