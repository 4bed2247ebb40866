// The message box's 32 x 32 icon: error (red circle, white X), warning (yellow
// triangle, black !), question (blue ?) and information (blue i) on white circles.
// The icon kind is the low nibble of the style: MB_ICON... >> 4.
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "user/controls/control_paint.h"
#include "user/controls/controls.h"

namespace brisvo::user {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A filled disc of `radius` centred on the centre of the 32 x 32 box at (left, top).
void Disc(HDC dc, int left, int top, double radius, COLORREF colour) {
  for (int y = 0; y < 32; ++y) {
    // Samples each row at its pixel centre: dy runs from -15.5 for row 0 to 15.5 for row 31.
    const double dy = y + 0.5 - 16.0;
    // Rows at or beyond the radius get no line.
    if (dy * dy >= radius * radius) continue;
    const double half = std::sqrt(radius * radius - dy * dy);
    // For radius 14.5 at row 16 (dy 0.5), half is the square root of 210, about 14.49, so from is
    // 2 and to is 30.
    const int from = static_cast<int>(std::lround(16.0 - half));
    const int to = static_cast<int>(std::lround(16.0 + half));
    look::HorizontalLine(dc, left + from, left + to, top + y, colour);
  }
}

// Rows of a small picture: 'X' is drawn, anything else left alone.
void Glyph(HDC dc, int left, int top, std::initializer_list<std::string_view> rows, COLORREF colour) {
  int y = top;
  for (std::string_view row : rows) {
    for (std::size_t x = 0; x < row.size(); ++x)
      if (row[x] == 'X')
        look::Fill(dc, RECT{left + static_cast<int>(x), y, left + static_cast<int>(x) + 1, y + 1}, colour);
    ++y;
  }
}

void ErrorIcon(HDC dc, int left, int top) {
  // The smaller red disc drawn over the shadow disc leaves a one-pixel shadow rim, a pattern
  // WhiteDisc repeats.
  Disc(dc, left, top, 15.5, look::kShadow);
  Disc(dc, left, top, 14.5, kRed);
  // Each step paints a 3 x 3 square on both diagonals through the centre. From -7 to 7 this gives
  // two crossing strokes of 15 squares.
  for (int i = -7; i <= 7; ++i) {
    const int cx = left + 16, cy = top + 16;
    look::Fill(dc, RECT{cx + i - 1, cy + i - 1, cx + i + 2, cy + i + 2}, look::kHighlight);
    look::Fill(dc, RECT{cx - i - 1, cy + i - 1, cx - i + 2, cy + i + 2}, look::kHighlight);
  }
}

void WarningIcon(HDC dc, int left, int top) {
  constexpr int kApex = 1, kBase = 30;
  for (int y = kApex; y <= kBase; ++y) {
    // The half-width grows from 0 at the apex to 15 at the base: row 16 gives 15 * 15 / 29 = 7.
    const int half = (y - kApex) * 15 / (kBase - kApex);
    look::HorizontalLine(dc, left + 16 - half, left + 16 + half + 1, top + y, look::kDarkShadow);
    // The yellow fill is one pixel narrower on each side and skips the top two rows and the base
    // row, so the dark colour remains as an outline.
    if (y > kApex + 1 && y < kBase) {
      const int inner = half - 1;
      if (inner >= 0) look::HorizontalLine(dc, left + 16 - inner, left + 16 + inner + 1, top + y, kYellow);
    }
  }
  // The exclamation's bar and dot are 3 pixels wide and cover columns 15 to 17, around the centre
  // column 16.
  look::Fill(dc, RECT{left + 15, top + 10, left + 18, top + 22}, look::kDarkShadow);
  look::Fill(dc, RECT{left + 15, top + 24, left + 18, top + 27}, look::kDarkShadow);
}

void WhiteDisc(HDC dc, int left, int top) {
  Disc(dc, left, top, 15.5, look::kShadow);
  Disc(dc, left, top, 14.5, look::kHighlight);
}

void QuestionIcon(HDC dc, int left, int top) {
  WhiteDisc(dc, left, top);
  Glyph(dc, left + 11, top + 8,
        {"..XXXXX..", ".XXX.XXX.", "XXX...XXX", "XXX...XXX", "......XXX", ".....XXX.", "....XXX..", "...XXX...",
         "...XXX...", "...XXX...", ".........", "...XXX...", "...XXX..."},
        kBlue);
}

void InformationIcon(HDC dc, int left, int top) {
  WhiteDisc(dc, left, top);
  Glyph(dc, left + 13, top + 7,
        {"..XXX.", "..XXX.", "......", ".XXXX.", "..XXX.", "..XXX.", "..XXX.", "..XXX.", "..XXX.", "..XXX.", ".XXXXX",
         ".XXXXX"},
        kBlue);
}

void Paint(HWND control) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(control, &paint);
  if (!dc) return;
  RECT client;
  GetClientRect(control, &client);
  look::Fill(dc, client, look::kFace);
  // Centres the 32 x 32 box in the client. A client smaller than 32 gives a negative offset, and
  // the drawing spills past the edge.
  const int left = client.left + ((client.right - client.left) - 32) / 2;
  const int top = client.top + ((client.bottom - client.top) - 32) / 2;
  // Compares the style's low nibble with each MB_ICON value shifted down by 4. Any other value
  // leaves only the face fill.
  switch (static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & 0xFu) {
    case MB_ICONERROR >> 4:
      ErrorIcon(dc, left, top);
      break;
    case MB_ICONQUESTION >> 4:
      QuestionIcon(dc, left, top);
      break;
    case MB_ICONWARNING >> 4:
      WarningIcon(dc, left, top);
      break;
    case MB_ICONINFORMATION >> 4:
      InformationIcon(dc, left, top);
      break;
    default:
      break;
  }
  EndPaint(control, &paint);
}

LRESULT CALLBACK MessageIconProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(control);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcA(control, message, wParam, lParam);
  }
}

}  // namespace

void RegisterMessageBoxIconClass() { RegisterBuiltInClass(kMessageBoxIconClass, MessageIconProc, 0, nullptr); }

}  // namespace brisvo::user
