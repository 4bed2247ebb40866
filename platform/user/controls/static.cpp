// "STATIC": a label (left, centred or right, wrapped at blanks) or a picture shown at
// its own pixel size (SS_BITMAP); SS_SUNKEN draws a sunken border.
#include <memory>

#include "user/controls/control_paint.h"
#include "user/controls/controls.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

// The low five style bits hold the static's type.
constexpr UINT kTypeMask = 0x1Fu;
constexpr UINT kNoPrefix = 0x80u;  // SS_NOPREFIX

// Holds an SS_BITMAP picture; ownsBitmap records whether this control deletes it.
struct StaticState : ExtraState {
  HBITMAP bitmap = nullptr;
  bool ownsBitmap = false;
};

// Creates the state on first use. It yields null for a window without a record, or one holding
// another kind of extra state.
StaticState* StateOf(HWND control) {
  Window* record = FindWindowRecord(control);
  if (!record) return nullptr;
  if (!record->extraState) record->extraState = std::make_unique<StaticState>();
  return dynamic_cast<StaticState*>(record->extraState.get());
}

DWORD StyleOf(HWND control) { return static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)); }

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  // A null or non-bitmap handle gives a size of 0 x 0.
  if (!bitmap || GetObjectA(bitmap, sizeof info, &info) != sizeof info) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

// SS_SUNKEN adds a one-pixel border on each side.
int BorderOf(DWORD style) { return (style & SS_SUNKEN) ? 1 : 0; }

// A picture static takes the picture's size (plus its border), keeping its top-left corner.
void FitToBitmap(HWND control, HBITMAP bitmap) {
  const DWORD style = StyleOf(control);
  // An SS_CENTERIMAGE static keeps its own size and centres the picture in it instead.
  if (!bitmap || (style & SS_CENTERIMAGE)) return;
  const SIZE size = BitmapSize(bitmap);
  RECT window, client;
  GetWindowRect(control, &window);
  GetClientRect(control, &client);
  POINT topLeft{window.left, window.top};
  // GetWindowRect gives screen coordinates, while MoveWindow positions a child in its parent's
  // client coordinates.
  if (const HWND parent = GetParent(control)) ScreenToClient(parent, &topLeft);
  const int border = 2 * BorderOf(style);
  // Adds the non-client frame, window size minus client size. A 48 x 32 bitmap in a sunken static
  // with no frame gives 50 x 34.
  const int width = size.cx + border + (window.right - window.left) - (client.right - client.left);
  const int height = size.cy + border + (window.bottom - window.top) - (client.bottom - client.top);
  MoveWindow(control, topLeft.x, topLeft.y, width, height, TRUE);
}

void ReleaseBitmap(StaticState& state) {
  // Only a picture loaded by StaticLoadBitmap is deleted; one given by STM_SETIMAGE stays with its
  // caller.
  if (state.ownsBitmap && state.bitmap) DeleteObject(state.bitmap);
  state.bitmap = nullptr;
  state.ownsBitmap = false;
}

void PaintBitmap(HDC dc, const RECT& area, HBITMAP bitmap, DWORD style) {
  if (!bitmap) return;
  const SIZE size = BitmapSize(bitmap);
  int x = area.left, y = area.top;
  if (style & SS_CENTERIMAGE) {
    // The offset is negative when the picture is larger than the area, so both sides are cropped
    // evenly.
    x += ((area.right - area.left) - size.cx) / 2;
    y += ((area.bottom - area.top) - size.cy) / 2;
  }
  // The bitmap is selected into a memory DC for the copy, and the previous object is restored
  // before that DC is deleted.
  const HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ previous = SelectObject(source, bitmap);
  BitBlt(dc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
}

void Paint(HWND control) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(control, &paint);
  if (!dc) return;
  const DWORD style = StyleOf(control);
  RECT client;
  GetClientRect(control, &client);
  // The background is filled first; the border and content are drawn over it.
  FillRect(dc, &client, look::StaticBackground(control, dc));
  RECT inside = client;
  if (style & SS_SUNKEN) {
    look::Bevel(dc, client, look::kShadow, look::kHighlight);
    // Content is drawn one pixel inside the bevel.
    inside = RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  }
  // Types other than a bitmap or a left, centred or right label draw only the background and
  // border.
  const UINT type = style & kTypeMask;
  if (type == SS_BITMAP) {
    if (const StaticState* state = StateOf(control)) PaintBitmap(dc, inside, state->bitmap, style);
  } else if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) {
    UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    if (style & kNoPrefix) format |= DT_NOPREFIX;
    // The label is drawn greyed when the control is disabled, which is why WM_ENABLE repaints.
    look::Text(dc, look::WindowText(control), inside, format, IsWindowEnabled(control) != FALSE);
  }
  EndPaint(control, &paint);
}

LRESULT CALLBACK StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(control);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole control
    case WM_SETTEXT: {
      // Default processing stores the text first, then the control repaints. No erase is needed
      // because painting fills the whole control.
      const LRESULT result = DefWindowProcA(control, message, wParam, lParam);
      InvalidateRect(control, nullptr, FALSE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(control, nullptr, FALSE);
      return 0;
    case STM_SETIMAGE: {
      StaticState* state = StateOf(control);
      if (!state || wParam != IMAGE_BITMAP) return 0;
      // The caller takes back the picture it replaces, as it owns the one it gives.
      const HBITMAP previous = state->bitmap;
      state->bitmap = reinterpret_cast<HBITMAP>(lParam);
      // Marked as not owned, so destroying the control leaves this picture to the caller.
      state->ownsBitmap = false;
      // Resizes the control to the new picture unless it has SS_CENTERIMAGE.
      FitToBitmap(control, state->bitmap);
      InvalidateRect(control, nullptr, FALSE);
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_DESTROY:
      // Deletes an owned picture, then lets default processing continue.
      if (StaticState* state = StateOf(control)) ReleaseBitmap(*state);
      break;
    default:
      break;
  }
  return DefWindowProcA(control, message, wParam, lParam);
}

}  // namespace

void RegisterStaticClass() { RegisterBuiltInClass("STATIC", StaticProc, 0, nullptr); }

void StaticLoadBitmap(HWND control, HINSTANCE instance, int bitmapId) {
  StaticState* state = StateOf(control);
  if (!state) return;
  const HBITMAP bitmap = LoadBitmapA(instance, MAKEINTRESOURCEA(bitmapId));
  // A failed load keeps the current picture.
  if (!bitmap) return;
  // The old picture is released only once the new one has loaded.
  ReleaseBitmap(*state);
  state->bitmap = bitmap;
  state->ownsBitmap = true;
  FitToBitmap(control, bitmap);
  InvalidateRect(control, nullptr, FALSE);
}

}  // namespace brisvo::user
