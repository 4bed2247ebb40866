// brisvo-artwork OUTPUT_FOLDER [ICON_SIZE...]: draws the program's pictures and writes them
// there as bitmap117.bmp, bitmap143.bmp, bitmap147.bmp, bitmap148.bmp and bitmap151.bmp, and
// the icon for the desktop's icon theme as icon-SIZE.png at each size given.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fontconfig/fontconfig.h>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "pictures.h"
#include "png_writer.h"

namespace {

using namespace brisvo::artwork;

void WriteCanvas(const std::string& path, const Canvas& canvas) {
  WriteFileBytes(path, EncodeBmp24(canvas.Width(), canvas.Height(), canvas.ToBytes()));
}

void DrawAll(const std::string& folder, const std::vector<int>& iconSizes) {
  const IndexedPicture strip = DrawToolbarStrip();
  WriteFileBytes(folder + "/bitmap117.bmp", EncodeBmp8(strip.width, strip.height, strip.indices, strip.palette));
  WriteCanvas(folder + "/bitmap147.bmp", DrawIcon());
  const Fonts fonts;
  WriteCanvas(folder + "/bitmap143.bmp", DrawSplash(fonts));
  WriteCanvas(folder + "/bitmap148.bmp", DrawAbout(fonts));
  WriteCanvas(folder + "/bitmap151.bmp", DrawCredits(fonts));
  for (int size : iconSizes)
    WriteFileBytes(folder + "/icon-" + std::to_string(size) + ".png", EncodePngRgba(size, size, DrawDesktopIcon(size)));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> iconSizes;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) argc = 0;  // not a size: show the usage
    iconSizes.push_back(size);
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: brisvo-artwork OUTPUT_FOLDER [ICON_SIZE...]\n");
    return 2;
  }
  int status = 0;
  try {
    DrawAll(argv[1], iconSizes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brisvo-artwork: %s\n", e.what());
    status = 1;
  }
  FcFini();  // fontconfig's caches, so that leak checks see a clean exit
  return status;
}
