// Reading binary PPM (P6) pictures: what the headless display writes and what
// ImageMagick's `import` takes from the X server.
#pragma once

#include <string>

#include "display/headless/screen_image.h"

namespace wm_real {

// 8- or 16-bit samples (16-bit: high byte first, only the high byte is kept). False for
// anything else, a short file included.
bool ReadPpm(const std::string& path, brisvo::display::ScreenImage& image);

}  // namespace wm_real
