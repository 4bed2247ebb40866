// Text: the dialog font and drawing strings. (Being written: glyph rendering to come.)
#include "gdi/objects.h"

namespace brisvo::gdi {

HGDIOBJ StockGuiFont() {
  auto font = std::make_unique<Font>();
  font->stock = true;
  return AddObject(std::move(font));
}

}  // namespace brisvo::gdi
