/*
 * Reads a binary P6 picture into a ScreenImage of packed 0xRRGGBB pixels. The width, height and
 * maximum value are read as text with comment lines skipped between them, then the whole sample
 * block is read at once and packed per pixel. Only maximum values of 255 and 65535 pass; for
 * 16-bit samples just the high byte of each is kept.
 */
#include "wm_real/ppm_file.h"

#include <cstddef>
#include <fstream>
#include <vector>

namespace wm_real {
namespace {

// Whitespace and comment lines between the header's numbers.
void SkipSpaceAndComments(std::istream& in) {
  in >> std::ws;
  // A comment runs to the end of its line; the loop takes several in a row.
  while (in.peek() == '#') {
    std::string line;
    std::getline(in, line);
    in >> std::ws;
  }
}

}  // namespace

bool ReadPpm(const std::string& path, brisvo::display::ScreenImage& image) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic;
  SkipSpaceAndComments(in);
  in >> width;
  SkipSpaceAndComments(in);
  in >> height;
  SkipSpaceAndComments(in);
  in >> maxValue;
  // Only one byte is taken, because skipping all whitespace would also eat samples that look like
  // it.
  in.get();  // the one whitespace byte before the samples
  // 32768 per side bounds the buffer at width × height × 6 bytes.
  constexpr int kLargestSide = 1 << 15;
  if (!in || magic != "P6" || (maxValue != 255 && maxValue != 65535) || width <= 0 || height <= 0 ||
      width > kLargestSide || height > kLargestSide)
    return false;
  const std::size_t bytesPerSample = maxValue == 255 ? 1 : 2;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<unsigned char> samples(count * 3 * bytesPerSample);
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size()));
  // A short file fails here.
  if (!in) return false;
  image.width = width;
  image.height = height;
  image.pixels.resize(count);
  const unsigned char* p = samples.data();
  for (std::size_t i = 0; i < count; ++i, p += 3 * bytesPerSample) {
    // bytesPerSample is 2 for 16-bit samples, so offsets 0, 2 and 4 pick each sample's high byte.
    image.pixels[i] = (brisvo::gdi::Pixel{p[0]} << 16) | (brisvo::gdi::Pixel{p[bytesPerSample]} << 8) |
                      brisvo::gdi::Pixel{p[2 * bytesPerSample]};
  }
  return true;
}

}  // namespace wm_real
