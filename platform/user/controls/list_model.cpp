// List rows shared by the list box and the combo box's drop-down list.
#include "user/controls/list_model.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "gdi/objects.h"
#include "gdi/text_layout.h"
#include "user/controls/control_paint.h"

namespace brisvo::user {
namespace {

// Lowers each byte before comparing, so "apple" sorts before "Banana". The unsigned char cast
// keeps bytes above 127 from reaching tolower as negative values.
bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

int ListModel::Add(std::string text, bool sorted) {
  auto at = items.end();
  // upper_bound puts the new text after every item equal to it with case ignored, so equal items
  // keep the order they were added in. For example, adding "b" to {"a", "B", "c"} inserts it at
  // index 2, after "B".
  if (sorted)
    at = std::upper_bound(items.begin(), items.end(), text,
                          [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); });
  const int index = static_cast<int>(at - items.begin());
  items.insert(at, std::move(text));
  // Moves the selection along so it still names the same item: with selection 2, an insert at
  // index 1 makes it 3. No selection (-1) is never moved, since index is at least 0.
  if (selected >= index) ++selected;
  return index;
}

void ListModel::Reset() {
  items.clear();
  selected = -1;
  // Emptying the list also drops any scrolling, so refilled items show from the first row.
  top = 0;
}

void ListModel::EnsureVisible(int index, int rows) {
  if (index < 0 || index >= Count()) return;
  // A box shorter than one row still counts as showing one row.
  rows = std::max(1, rows);
  // Scrolls up so the item becomes the first row shown, or down so it becomes the last. With 5
  // rows and top 0, index 7 makes top 3.
  if (index < top)
    top = index;
  else if (index >= top + rows)
    top = index - rows + 1;
  ClampTop(rows);
}

// The largest top is Count minus rows, never below 0. For example, 10 items in 4 rows allow top 0
// to 6, and a list shorter than the box always has top 0.
void ListModel::ClampTop(int rows) { top = std::clamp(top, 0, std::max(0, Count() - std::max(1, rows))); }

int ListRowHeight() { return gdi::LineHeightOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))); }

int ListRowsIn(int height) { return std::max(1, height / std::max(1, ListRowHeight())); }

int ListRowAt(const ListModel& model, const RECT& area, int y) {
  if (y < area.top || y >= area.bottom) return -1;
  // The offset from the area's top counts rows from `top`. With top 3 and 16-pixel rows, y 40
  // pixels down picks item 5.
  const int index = model.top + (y - area.top) / std::max(1, ListRowHeight());
  return index < model.Count() ? index : -1;
}

int ListKeyTarget(const ListModel& model, WPARAM key, int rows) {
  const int count = model.Count();
  if (count == 0) return -1;
  const int current = model.selected;
  // A page moves one row less than the box shows, so one row of the old view stays on screen: 10
  // rows move 9.
  const int page = std::max(1, rows - 1);
  int target;
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      // With no selection, any of the moving keys lands on the first item.
      target = current < 0 ? 0 : current - 1;
      break;
    case VK_DOWN:
    case VK_RIGHT:
      target = current < 0 ? 0 : current + 1;
      break;
    case VK_PRIOR:
      target = current < 0 ? 0 : current - page;
      break;
    case VK_NEXT:
      target = current < 0 ? 0 : current + page;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = count - 1;
      break;
    default:
      return -1;
  }
  // Clamping stops moves past either end: Page Down from item 18 of 20 lands on 19.
  return std::clamp(target, 0, count - 1);
}

int ListFindByLetter(const ListModel& model, char typed) {
  const int count = model.Count();
  const int wanted = std::tolower(static_cast<unsigned char>(typed));
  // On an empty list the loop does not run, so no modulo by zero happens and the result is -1.
  for (int step = 1; step <= count; ++step) {
    // Starts one past the selection and wraps, so typing the same letter again cycles through the
    // items with that initial. With no selection the search starts at item 0.
    const int index = ((model.selected < 0 ? -1 : model.selected) + step + count) % count;
    const std::string& text = model.items[static_cast<std::size_t>(index)];
    // Empty items never match.
    if (!text.empty() && std::tolower(static_cast<unsigned char>(text[0])) == wanted) return index;
  }
  return -1;
}

void PaintListRows(HDC dc, const RECT& area, const ListModel& model, const ListPaint& how) {
  look::Fill(dc, area, how.enabled ? look::kWindow : look::kFace);
  const int rowHeight = std::max(1, ListRowHeight());
  int y = area.top;
  for (int index = model.top; index < model.Count() && y < area.bottom; ++index, y += rowHeight) {
    const RECT row{area.left, y, area.right, y + rowHeight};
    const std::string& text = model.items[static_cast<std::size_t>(index)];
    // The default highlight of -2 follows the model's selection. Any other value names the row
    // drawn selected, and -1 matches no row.
    const bool selected = index == (how.highlight == -2 ? model.selected : how.highlight);
    if (!how.enabled) {
      // A disabled list draws every row greyed, with no selection fill or focus frame.
      gdi::DrawGreyedLine(dc, row.left + 2, y, text, gdi::Prefix::Plain, &area);
      continue;
    }
    // The intersect keeps a partly shown last row's fill inside the area.
    if (selected) look::Fill(dc, gdi::Intersect(row, area), look::kSelection);
    gdi::DrawLine(dc, row.left + 2, y, text,
                  gdi::TextPaint{.colour = selected ? look::kSelectionText : look::kText, .clip = &area});
    if (selected && how.focused) look::FocusFrame(dc, gdi::Intersect(row, area));
  }
}

}  // namespace brisvo::user
