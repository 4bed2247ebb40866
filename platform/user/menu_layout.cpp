// Where menu items go: the bar's rows and a dropdown's column, in the classic
// look's sizes at the dialog font.
#include <algorithm>

#include "gdi/text_layout.h"
#include "user/menu.h"

namespace brisvo::user {
namespace {

// Menus draw in a context's default font, the stock GUI font.
HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

}  // namespace

const MenuMetrics& Metrics() {
  static const MenuMetrics metrics = [] {
    const int line = gdi::LineHeightOf(MenuFont());
    MenuMetrics m{};
    m.lineHeight = line;
    m.barHeight = line + 7;
    m.barPadding = 7;
    m.popupBorder = 3;
    m.itemHeight = line + 5;
    m.separatorHeight = 8;
    m.textLeft = 18;
    m.arrowColumn = 18;
    return m;
  }();
  return metrics;
}

std::vector<RECT> LayOutBar(const Menu& menu, int width) {
  const MenuMetrics& m = Metrics();
  std::vector<RECT> rects;
  rects.reserve(menu.items.size());
  int x = 0;
  int top = 0;
  for (const MenuItem& item : menu.items) {
    const int textWidth =
        item.IsSeparator() ? 0 : gdi::MeasureLine(MenuFont(), item.text, gdi::Prefix::Mnemonic).cx;
    const int itemWidth = textWidth + 2 * m.barPadding;
    // An item that does not fit goes to the start of the next row; one wider than the
    // whole bar has a row of its own and is cut at the bar's edge.
    if (x > 0 && x + itemWidth > width) {
      x = 0;
      top += m.barHeight;
    }
    rects.push_back(RECT{x, top, x + itemWidth, top + m.barHeight});
    x += itemWidth;
  }
  return rects;
}

int BarRows(const Menu& menu, int width) {
  if (menu.items.empty()) return 1;
  const std::vector<RECT> rects = LayOutBar(menu, width);
  return rects.back().bottom / Metrics().barHeight;
}

PopupLayout LayOutPopup(const Menu& menu) {
  const MenuMetrics& m = Metrics();
  PopupLayout layout;
  layout.items.reserve(menu.items.size());
  int widest = 0;
  int y = m.popupBorder;
  for (const MenuItem& item : menu.items) {
    const int height = item.IsSeparator() ? m.separatorHeight : m.itemHeight;
    if (!item.IsSeparator())
      widest = std::max(widest, static_cast<int>(gdi::MeasureLine(MenuFont(), item.text, gdi::Prefix::Mnemonic).cx));
    layout.items.push_back(RECT{m.popupBorder, y, 0, y + height});
    y += height;
  }
  const int itemWidth = m.textLeft + widest + m.arrowColumn;
  for (RECT& r : layout.items) r.right = r.left + itemWidth;
  layout.size = SIZE{itemWidth + 2 * m.popupBorder, y + m.popupBorder};
  return layout;
}

}  // namespace brisvo::user
