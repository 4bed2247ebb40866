// brisvo-artwork OUTPUT_FOLDER: draws the program's pictures and writes them there as
// bitmap117.bmp, bitmap143.bmp, bitmap147.bmp, bitmap148.bmp and bitmap151.bmp.
#include <cstdio>
#include <exception>
#include <fontconfig/fontconfig.h>
#include <string>

#include "bmp_writer.h"
#include "pictures.h"

namespace {

using namespace brisvo::artwork;

void WriteCanvas(const std::string& path, const Canvas& canvas) {
  WriteFileBytes(path, EncodeBmp24(canvas.Width(), canvas.Height(), canvas.ToBytes()));
}

void DrawAll(const std::string& folder) {
  const IndexedPicture strip = DrawToolbarStrip();
  WriteFileBytes(folder + "/bitmap117.bmp", EncodeBmp8(strip.width, strip.height, strip.indices, strip.palette));
  WriteCanvas(folder + "/bitmap147.bmp", DrawIcon());
  const Fonts fonts;
  WriteCanvas(folder + "/bitmap143.bmp", DrawSplash(fonts));
  WriteCanvas(folder + "/bitmap148.bmp", DrawAbout(fonts));
  WriteCanvas(folder + "/bitmap151.bmp", DrawCredits(fonts));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: brisvo-artwork OUTPUT_FOLDER\n");
    return 2;
  }
  int status = 0;
  try {
    DrawAll(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brisvo-artwork: %s\n", e.what());
    status = 1;
  }
  FcFini();  // fontconfig's caches, so that leak checks see a clean exit
  return status;
}
