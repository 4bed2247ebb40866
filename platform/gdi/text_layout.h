// Text for the window manager and the text calls: one line at a time in a font of
// the dialog family, and the dialog base units taken from that font.
//
// Coordinates are a context's logical ones; drawing honours the context's origin and
// clip. Characters are single bytes read as Latin-1; control characters have no width.
#pragma once

#include <optional>
#include <string_view>

#include "win32/gdi.h"

namespace brisvo::gdi {

struct FontFace;

// How '&' is read. Mnemonic: a single '&' is not shown and underlines the character
// after it (the keyboard mnemonic); "&&" shows one '&'. Plain: every byte is shown.
enum class Prefix { Plain, Mnemonic };

// The bold dialog font (captions, default buttons); a stock object, never deleted.
HFONT StockBoldFont();

// The face a font draws with; null or deleted fonts draw with the regular dialog face.
const FontFace& FaceOf(HFONT font);

// Height of one line of text in `font` (13 for the dialog fonts).
int LineHeightOf(HFONT font);

// Width (sum of the characters' advances) and height (one line) of `text`.
SIZE MeasureLine(HFONT font, std::string_view text, Prefix prefix = Prefix::Plain);
SIZE MeasureLine(HDC dc, std::string_view text, Prefix prefix = Prefix::Plain);  // the DC's font

struct TextPaint {
  COLORREF colour = RGB(0, 0, 0);
  Prefix prefix = Prefix::Plain;
  std::optional<COLORREF> background = std::nullopt;  // when set, fills the line's cell first (opaque text)
  const RECT* clip = nullptr;          // logical; narrows the context's own clip
};

// Draws one line in the DC's font with the top-left corner of its cell at (x, y).
// Glyph coverage blends `colour` over what is there; nothing else is touched unless
// `background` is set. Every member has a default, so designated initializers may name
// any of them: DrawLine(dc, x, y, text, {.colour = c, .clip = &box}).
void DrawLine(HDC dc, int x, int y, std::string_view text, const TextPaint& paint);
// The same with a transparent background, e.g. DrawLine(dc, 4, 2, "&File", RGB(0, 0, 0), Prefix::Mnemonic).
void DrawLine(HDC dc, int x, int y, std::string_view text, COLORREF colour, Prefix prefix = Prefix::Plain,
              const RECT* clip = nullptr);

// The classic disabled look: the text in white one pixel right and down, then in grey
// (128, 128, 128) at (x, y).
void DrawGreyedLine(HDC dc, int x, int y, std::string_view text, Prefix prefix = Prefix::Plain,
                    const RECT* clip = nullptr);

// The character a single '&' marks, as written (so 'F' for "&File"); 0 when none.
char MnemonicOf(std::string_view text);

// The average width of the 52 Latin letters (rounded) and the line height of a font;
// dialog templates' units are quarters of x and eighths of y.
struct BaseUnits {
  int x = 0;
  int y = 0;
};
BaseUnits BaseUnitsOf(HFONT font);
BaseUnits DialogBaseUnits();  // of the stock dialog font (6 x 13)

// Dialog units to pixels, rounded to nearest as dialog templates are laid out.
int DialogXToPixels(int units, BaseUnits base);
int DialogYToPixels(int units, BaseUnits base);

}  // namespace brisvo::gdi
