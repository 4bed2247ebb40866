// The program's resource module: the tables of this folder and the embedded pictures.
#include <iterator>

#include "artwork/artwork.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "resources/tables.h"

const RESOURCE_MODULE* ProgramResources() {
  static const BITMAP_RESOURCE bitmaps[] = {
      {IDB_TOOLBAR, kBitmap117, kBitmap117Size},
      {IDB_SPLASH, kBitmap143, kBitmap143Size},
      {IDB_ABOUT, kBitmap148, kBitmap148Size},
      {IDB_CREDITS, kBitmap151, kBitmap151Size},
  };
  static const BITMAP_RESOURCE icons[] = {
      {IDI_MAIN_ICON, kBitmap147, kBitmap147Size},
  };
  // Built on first use: the tables live in other files, so their counts are read at run time.
  static const RESOURCE_MODULE module = {
      kProgramMenus,   kProgramMenuCount,   kProgramAccelerators, kProgramAcceleratorCount,
      kProgramDialogs, kProgramDialogCount, kProgramStrings,      kProgramStringCount,
      bitmaps,         std::size(bitmaps),  icons,                std::size(icons),
  };
  return &module;
}
