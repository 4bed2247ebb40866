// The rows of a list: the list box's, and the one a drop-down combo box opens. Items,
// the single selection, the first row shown, keyboard moves, and painting rows.
#pragma once

#include <string>
#include <vector>

#include "win32/gdi.h"
#include "win32/user.h"

namespace brisvo::user {

struct ListModel {
  std::vector<std::string> items;
  int selected = -1;  // -1: none
  int top = 0;        // first row shown

  int Count() const { return static_cast<int>(items.size()); }
  // Appends, or with `sorted` inserts in alphabetical order (case ignored); returns the index.
  int Add(std::string text, bool sorted);
  void Reset();
  // Makes `index` one of the `rows` rows shown.
  void EnsureVisible(int index, int rows);
  // Keeps `top` within what a box of `rows` rows can show.
  void ClampTop(int rows);
};

// Height of one row: a line of the dialog font.
int ListRowHeight();
// Whole rows that fit in `height` pixels (at least 1).
int ListRowsIn(int height);
// The item at client y in a list painted from `area`'s top, or -1.
int ListRowAt(const ListModel& model, const RECT& area, int y);

// Where a navigation key moves the selection (-1 when it is not one, or the list is empty).
int ListKeyTarget(const ListModel& model, WPARAM key, int rows);
// The next item after the selection whose text starts with `typed` (case ignored), or -1.
int ListFindByLetter(const ListModel& model, char typed);

struct ListPaint {
  bool enabled = true;
  bool focused = false;  // shows the focus frame on the highlighted row
  int highlight = -2;    // the row shown selected; -2: the model's selection
};
void PaintListRows(HDC dc, const RECT& area, const ListModel& model, const ListPaint& how);

}  // namespace brisvo::user
