#include "bmp_writer.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace brisvo::artwork {

namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kPaletteEntries = 256;
constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dots per inch

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFFU);
  Put16(out, v >> 16);
}

std::uint32_t RowBytes(int width, int bitCount) {
  return ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitCount) + 31U) / 32U) * 4U;
}

std::vector<std::uint8_t> Headers(int width, int height, int bitCount, std::uint32_t paletteEntries) {
  const std::uint32_t bitsOffset = kFileHeaderBytes + kInfoHeaderBytes + paletteEntries * 4U;
  const std::uint32_t imageBytes = RowBytes(width, bitCount) * static_cast<std::uint32_t>(height);
  std::vector<std::uint8_t> out;
  out.reserve(bitsOffset + imageBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, bitsOffset + imageBytes);  // bfSize: the whole file
  Put32(out, 0);                        // bfReserved1, bfReserved2
  Put32(out, bitsOffset);
  Put32(out, kInfoHeaderBytes);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));  // positive: bottom-up rows
  Put16(out, 1);                                   // planes
  Put16(out, static_cast<std::uint32_t>(bitCount));
  Put32(out, 0);  // BI_RGB
  Put32(out, imageBytes);
  Put32(out, static_cast<std::uint32_t>(kPixelsPerMetre));
  Put32(out, static_cast<std::uint32_t>(kPixelsPerMetre));
  Put32(out, paletteEntries);  // biClrUsed
  Put32(out, 0);               // biClrImportant: all
  return out;
}

void CheckSize(int width, int height, std::size_t count) {
  if (width <= 0 || height <= 0 || count != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("BMP: pixel count does not match the size");
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::vector<RgbByte>& pixels) {
  CheckSize(width, height, pixels.size());
  std::vector<std::uint8_t> out = Headers(width, height, 24, 0);
  const std::uint32_t padding = RowBytes(width, 24) - static_cast<std::uint32_t>(width) * 3U;
  for (int y = height - 1; y >= 0; --y) {
    const RgbByte* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      out.push_back(row[x].b);
      out.push_back(row[x].g);
      out.push_back(row[x].r);
    }
    out.insert(out.end(), padding, 0);
  }
  return out;
}

std::vector<std::uint8_t> EncodeBmp8(int width, int height, const std::vector<std::uint8_t>& indices,
                                     const std::vector<RgbByte>& palette) {
  CheckSize(width, height, indices.size());
  if (palette.size() > kPaletteEntries) throw std::invalid_argument("BMP: more than 256 colours");
  std::vector<std::uint8_t> out = Headers(width, height, 8, kPaletteEntries);
  for (std::uint32_t i = 0; i < kPaletteEntries; ++i) {
    const RgbByte c = i < palette.size() ? palette[i] : RgbByte{};
    out.insert(out.end(), {c.b, c.g, c.r, 0});
  }
  const std::uint32_t padding = RowBytes(width, 8) - static_cast<std::uint32_t>(width);
  for (int y = height - 1; y >= 0; --y) {
    const auto row = indices.begin() + static_cast<std::ptrdiff_t>(y) * width;
    out.insert(out.end(), row, row + width);
    out.insert(out.end(), padding, 0);
  }
  return out;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot create " + path);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  if (!written || std::fclose(file.release()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace brisvo::artwork
