// Cursors: the four system shapes, the current cursor and ShowCursor's counter.
//
// The class cursor is applied when the pointer moves over a window's client area without
// a capture (DefWindowProcA's WM_SETCURSOR); a cursor the program sets with SetCursor
// stays until then, so a cursor set while the pointer is captured lasts the whole drag.
#include <cstdint>
#include <memory>

#include "common/handle_table.h"
#include "display/display.h"
#include "user/input_state.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

constexpr std::uint8_t kCursorTableTag = 0x43;  // 'C'

struct Cursor {
  display::CursorShape shape = display::CursorShape::Arrow;
};

struct Cursors {
  HandleTable<Cursor> table{kCursorTableTag};
  HCURSOR system[4] = {};  // arrow, I-beam, wait, cross: IDC_ARROW + index
  HCURSOR current = nullptr;

  Cursors() {
    const display::CursorShape shapes[4] = {display::CursorShape::Arrow, display::CursorShape::IBeam,
                                            display::CursorShape::Wait, display::CursorShape::Cross};
    for (int i = 0; i < 4; ++i) {
      auto cursor = std::make_unique<Cursor>();
      cursor->shape = shapes[i];
      system[i] = reinterpret_cast<HCURSOR>(table.Add(std::move(cursor)));
    }
    current = system[0];
  }
};

Cursors& AllCursors() { return ModuleState<Cursors>(); }

Cursor* FindCursor(HCURSOR handle) { return AllCursors().table.Find(reinterpret_cast<std::uintptr_t>(handle)); }

void ShowOnDisplay() {
  Cursors& cursors = AllCursors();
  display::Display& screen = display::CurrentDisplay();
  Cursor* cursor = FindCursor(cursors.current);
  screen.ShowCursor(cursor != nullptr && Input().cursorCount >= 0);
  if (cursor) screen.SetCursor(cursor->shape);
}

}  // namespace

// The system shapes are the only cursors there are; the arrow is current again.
void ResetCursors() { AllCursors().current = AllCursors().system[0]; }

void SetCursorShapeForWindow(Window& window) {
  HCURSOR cursor = window.windowClass ? window.windowClass->cursor : nullptr;
  SetCursor(FindCursor(cursor) ? cursor : AllCursors().system[0]);
}

}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  (void)instance;  // the program's modules hold no cursors; the system shapes serve all
  if (!name || !IS_INTRESOURCE(name)) return nullptr;
  const auto id = static_cast<int>(reinterpret_cast<UINT_PTR>(name));
  const int first = static_cast<int>(reinterpret_cast<UINT_PTR>(IDC_ARROW));
  if (id < first || id > first + 3) return nullptr;
  return AllCursors().system[id - first];
}

HCURSOR SetCursor(HCURSOR cursor) {
  Cursors& cursors = AllCursors();
  const HCURSOR previous = cursors.current;
  if (cursor && !FindCursor(cursor)) return previous;
  cursors.current = cursor;
  ShowOnDisplay();
  return previous;
}

int ShowCursor(BOOL show) {
  InputState& input = Input();
  input.cursorCount += show ? 1 : -1;
  ShowOnDisplay();
  return input.cursorCount;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = display::CurrentDisplay().PointerPosition();
  return TRUE;
}
