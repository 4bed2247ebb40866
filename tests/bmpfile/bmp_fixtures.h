// Small BMP files built byte by byte for the reader and writer tests.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace bmptest {

inline void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline std::uint32_t GetU32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// A 40-byte-header, 24-bit, bottom-up file; pixel (x, y) from the top has colour
// blue = x, green = y, red = x + y.
inline std::vector<std::uint8_t> Bmp24(int width, int height, bool topDown = false) {
  const std::size_t rowBytes = ((width * 24 + 31) & ~31) / 8;
  const std::size_t bitsSize = rowBytes * height;
  std::vector<std::uint8_t> file(54 + bitsSize, 0);
  file[0] = 'B';
  file[1] = 'M';
  PutU32(file, 2, static_cast<std::uint32_t>(file.size()));
  PutU32(file, 10, 54);
  PutU32(file, 14, 40);
  PutU32(file, 18, static_cast<std::uint32_t>(width));
  PutU32(file, 22, static_cast<std::uint32_t>(topDown ? -height : height));
  PutU16(file, 26, 1);
  PutU16(file, 28, 24);
  PutU32(file, 34, static_cast<std::uint32_t>(bitsSize));
  for (int y = 0; y < height; ++y) {
    const int stored = topDown ? y : height - 1 - y;
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &file[54 + stored * rowBytes + x * 3];
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(x + y);
    }
  }
  return file;
}

// A core-header (12-byte) 8-bit file with a 3-byte palette: index i is grey i.
inline std::vector<std::uint8_t> BmpCore8(int width, int height) {
  const std::size_t rowBytes = ((width * 8 + 31) & ~31) / 8;
  const std::size_t offBits = 14 + 12 + 256 * 3;
  std::vector<std::uint8_t> file(offBits + rowBytes * height, 0);
  file[0] = 'B';
  file[1] = 'M';
  PutU32(file, 2, static_cast<std::uint32_t>(file.size()));
  PutU32(file, 10, static_cast<std::uint32_t>(offBits));
  PutU32(file, 14, 12);
  PutU16(file, 18, static_cast<std::uint16_t>(width));
  PutU16(file, 20, static_cast<std::uint16_t>(height));
  PutU16(file, 22, 1);
  PutU16(file, 24, 8);
  for (int i = 0; i < 256; ++i) file[26 + i * 3] = file[27 + i * 3] = file[28 + i * 3] = static_cast<std::uint8_t>(i);
  return file;
}

// A folder of its own for one test, removed with everything in it.
class TempFolder {
 public:
  TempFolder() : path_(brisvo::test::MakeScratchFolder("brisvo-test")) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Descriptors this process holds open; a reader that leaks one shows up here.
inline int OpenDescriptorCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

}  // namespace bmptest
