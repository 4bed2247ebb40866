/*
 * Converts between the program's single-byte Latin-1 text and SDL's UTF-8. Each Latin-1 byte is
 * one code point, so encoding splits it into one or two bytes, and decoding keeps only code points
 * up to 0xFF.
 */
#include "display/sdl/text_encoding.h"

namespace brisvo::display {

std::string Utf8FromLatin1(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else {
      // A byte of 0x80 or more becomes two bytes: 0xE9 gives 0xC3 (0xC0 | 3), then 0xA9 (0x80 |
      // 0x29).
      out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return out;
}

std::string Latin1FromUtf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // A continuation byte or an unknown lead byte gives 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      ++i;  // a stray byte
      continue;
    }
    bool wellFormed = true;
    for (std::size_t k = 1; k < length; ++k) wellFormed &= (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (wellFormed && length == 1) out.push_back(static_cast<char>(lead));
    if (wellFormed && length == 2) {
      const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      // Overlong two-byte forms below 0x80 are dropped, and three- and four-byte sequences always
      // lie beyond 0xFF.
      if (code >= 0x80 && code <= 0xFF) out.push_back(static_cast<char>(code));
    }
    // After a bad continuation byte only the lead is skipped, so that byte is tried again as a
    // lead.
    i += wellFormed ? length : 1;
  }
  return out;
}

}  // namespace brisvo::display
