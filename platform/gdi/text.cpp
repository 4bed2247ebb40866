// The text calls: the dialog fonts, TextOutA, GetTextExtentPoint32A and DrawTextA
// (alignment, line breaks and word wrapping over the one-line drawing).
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gdi/objects.h"
#include "gdi/text_layout.h"

namespace brisvo::gdi {

// Fonts here name no face: the face is chosen by weight when text is first measured,
// so creating a context never loads a font file.
HGDIOBJ StockGuiFont() {
  auto font = std::make_unique<Font>();
  font->stock = true;
  return AddObject(std::move(font));
}

HFONT StockBoldFont() {
  static const HFONT bold = [] {
    auto font = std::make_unique<Font>();
    font->stock = true;
    font->bold = true;
    return static_cast<HFONT>(AddObject(std::move(font)));
  }();
  return bold;
}

namespace {

std::string_view TextOf(LPCSTR text, int count) {
  if (!text) return {};
  return count < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(count));
}

struct Layout {
  std::vector<std::string_view> lines;
  LONG widest = 0;
};

bool IsBlank(char c) { return c == ' '; }

// Greedy word wrap of one paragraph: a line breaks at blanks, which are dropped at the
// break; a word wider than the whole width stands alone on its line (and is clipped).
void WrapParagraph(HFONT font, std::string_view paragraph, Prefix prefix, LONG maxWidth, Layout& layout) {
  auto width = [&](std::string_view s) { return static_cast<std::int64_t>(MeasureLine(font, s, prefix).cx); };
  std::size_t lineStart = 0, lineEnd = 0;  // the current line, without trailing blanks
  std::int64_t lineWidth = 0;
  bool lineHasWord = false;
  std::size_t i = 0;
  while (i < paragraph.size()) {
    std::size_t wordStart = i;
    while (wordStart < paragraph.size() && IsBlank(paragraph[wordStart])) ++wordStart;
    std::size_t wordEnd = wordStart;
    while (wordEnd < paragraph.size() && !IsBlank(paragraph[wordEnd])) ++wordEnd;
    if (wordStart == wordEnd) break;  // only blanks remain
    const std::int64_t gap = width(paragraph.substr(lineEnd, wordStart - lineEnd));
    const std::int64_t word = width(paragraph.substr(wordStart, wordEnd - wordStart));
    if (lineHasWord && lineWidth + gap + word > maxWidth) {
      layout.lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
      lineStart = wordStart;
      lineWidth = word;
    } else {
      lineWidth += gap + word;  // leading blanks of the paragraph are kept
    }
    lineEnd = wordEnd;
    lineHasWord = true;
    i = wordEnd;
  }
  // The last line keeps its trailing blanks, as they are part of the text.
  layout.lines.push_back(paragraph.substr(lineStart));
}

Layout LayOut(HFONT font, std::string_view text, UINT format, LONG maxWidth) {
  const Prefix prefix = (format & DT_NOPREFIX) ? Prefix::Plain : Prefix::Mnemonic;
  Layout layout;
  if (format & DT_SINGLELINE) {
    layout.lines.push_back(text);
  } else {
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      const bool last = end == std::string_view::npos;
      if (last) end = text.size();
      std::string_view paragraph = text.substr(start, end - start);
      if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
      // A rectangle with no width, as measuring callers pass, wraps nothing.
      if (maxWidth > 0) WrapParagraph(font, paragraph, prefix, maxWidth, layout);
      else layout.lines.push_back(paragraph);
      start = end + 1;
    }
  }
  for (std::string_view line : layout.lines) {
    const LONG w = MeasureLine(font, line, prefix).cx;
    if (w > layout.widest) layout.widest = w;
  }
  return layout;
}

// Rectangles may lie anywhere in the 32-bit plane, so positions are worked out wider.
LONG ClampToLong(std::int64_t v) {
  return static_cast<LONG>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

std::int64_t Extent(LONG from, LONG to) { return static_cast<std::int64_t>(to) - from; }

LONG AlignedX(const RECT& rect, LONG width, UINT format) {
  if (format & DT_CENTER) return ClampToLong(rect.left + (Extent(rect.left, rect.right) - width) / 2);
  if (format & DT_RIGHT) return ClampToLong(static_cast<std::int64_t>(rect.right) - width);
  return rect.left;
}

}  // namespace

}  // namespace brisvo::gdi

using namespace brisvo::gdi;

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
  if (!FindDC(dc) || !size || count < 0 || (!text && count > 0)) return FALSE;
  *size = MeasureLine(dc, TextOf(text, count));
  return TRUE;
}

BOOL TextOutA(HDC handle, int x, int y, LPCSTR text, int count) {
  const DeviceContext* dc = FindDC(handle);
  if (!dc || count < 0 || (!text && count > 0)) return FALSE;
  TextPaint paint;
  paint.colour = dc->textColour;
  if (dc->backgroundMode == OPAQUE) paint.background = dc->backgroundColour;
  DrawLine(handle, x, y, TextOf(text, count), paint);
  return TRUE;
}

// Returns the height of the text; with DT_VCENTER or DT_BOTTOM, the distance from
// the rectangle's top to the bottom of the text, as the platform reports it.
int DrawTextA(HDC handle, LPCSTR text, int count, LPRECT rect, UINT format) {
  const DeviceContext* dc = FindDC(handle);
  if (!dc || !text || !rect) return 0;
  const std::string_view all = TextOf(text, count);
  if (all.empty()) {
    if (format & DT_CALCRECT) {
      rect->right = rect->left;
      rect->bottom = rect->top;
    }
    return 0;
  }
  const HFONT font = dc->font;
  const LONG lineHeight = LineHeightOf(font);
  const Layout layout = LayOut(font, all, format, ClampToLong(Extent(rect->left, rect->right)));
  const LONG height = ClampToLong(static_cast<std::int64_t>(layout.lines.size()) * lineHeight);

  if (format & DT_CALCRECT) {
    rect->right = ClampToLong(static_cast<std::int64_t>(rect->left) + layout.widest);
    rect->bottom = ClampToLong(static_cast<std::int64_t>(rect->top) + height);
    return height;
  }

  LONG y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = ClampToLong(rect->top + (Extent(rect->top, rect->bottom) - height) / 2);
    else if (format & DT_BOTTOM) y = ClampToLong(static_cast<std::int64_t>(rect->bottom) - height);
  }
  const Prefix prefix = (format & DT_NOPREFIX) ? Prefix::Plain : Prefix::Mnemonic;
  const RECT bounds = *rect;  // text is clipped to the rectangle
  TextPaint paint;
  paint.colour = dc->textColour;
  paint.prefix = prefix;
  paint.clip = &bounds;
  if (dc->backgroundMode == OPAQUE) paint.background = dc->backgroundColour;
  std::int64_t lineTop = y;
  for (std::string_view line : layout.lines) {
    if (lineTop >= bounds.bottom) break;  // the rest is clipped away
    const LONG width = MeasureLine(font, line, prefix).cx;
    DrawLine(handle, AlignedX(bounds, width, format), ClampToLong(lineTop), line, paint);
    lineTop += lineHeight;
  }
  if ((format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE))
    return ClampToLong(Extent(rect->top, y) + height);
  return height;
}
