/*
 * Chooses the SDL window display as the program's Display.
 */
#include <memory>

#include "display/sdl/sdl_display.h"

namespace brisvo::display {

std::unique_ptr<Display> CreateDisplay() { return std::make_unique<SdlDisplay>(); }

}  // namespace brisvo::display
