// The program's texts are single-byte (Latin-1); SDL speaks UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace brisvo::display {

std::string Utf8FromLatin1(std::string_view text);

// Characters beyond Latin-1 (and malformed sequences) are left out.
std::string Latin1FromUtf8(std::string_view text);

}  // namespace brisvo::display
