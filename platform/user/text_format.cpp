// wsprintfA: the platform's small formatter.
//
// Forms: %s %c %d %i %u %x %X %%, with the flags '-' and '0', a width, a precision for
// %s, and an 'l' or 'h' size prefix (LONG is 32 bits here, so 'l' changes nothing). Each
// conversion takes its argument at the type the program passes (int, unsigned int,
// const char*). The result is cut at 1024 bytes including the terminating zero, as the
// platform documents; the return value counts the characters written.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "win32/user.h"

namespace {

constexpr int kLimit = 1024;

struct Output {
  char* buffer;
  int length = 0;

  void Put(const char* text, int count) {
    for (int i = 0; i < count && length < kLimit - 1; ++i) buffer[length++] = text[i];
  }
  void Pad(char fill, int count) {
    for (int i = 0; i < count && length < kLimit - 1; ++i) buffer[length++] = fill;
  }
};

}  // namespace

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  if (!format) return 0;
  Output out{buffer};
  va_list args;
  va_start(args, format);
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      out.Put(p, 1);
      continue;
    }
    const char* start = p++;
    bool left = false;
    bool zero = false;
    for (;; ++p) {
      if (*p == '-') left = true;
      else if (*p == '0') zero = true;
      else break;
    }
    int width = 0;
    while (*p >= '0' && *p <= '9' && width < kLimit) width = width * 10 + (*p++ - '0');
    int precision = -1;
    if (*p == '.') {
      ++p;
      precision = 0;
      while (*p >= '0' && *p <= '9' && precision < kLimit) precision = precision * 10 + (*p++ - '0');
    }
    while (*p == 'l' || *p == 'h') ++p;

    char digits[32];
    const char* text = digits;
    int count = 0;
    bool numeric = true;
    switch (*p) {
      case 'd':
      case 'i': count = std::snprintf(digits, sizeof digits, "%d", va_arg(args, int)); break;
      case 'u': count = std::snprintf(digits, sizeof digits, "%u", va_arg(args, unsigned int)); break;
      case 'x': count = std::snprintf(digits, sizeof digits, "%x", va_arg(args, unsigned int)); break;
      case 'X': count = std::snprintf(digits, sizeof digits, "%X", va_arg(args, unsigned int)); break;
      case 'c':
        digits[0] = static_cast<char>(va_arg(args, int));
        count = 1;
        numeric = false;
        break;
      case 's': {
        const char* string = va_arg(args, const char*);
        text = string ? string : "(null)";
        count = static_cast<int>(precision >= 0 ? strnlen(text, static_cast<std::size_t>(precision)) : std::strlen(text));
        numeric = false;
        break;
      }
      case '%':
        out.Put("%", 1);
        continue;
      default:
        // Not a form this formatter knows: written as it stands.
        if (*p == '\0') --p;
        out.Put(start, static_cast<int>(p - start + 1));
        continue;
    }
    const int padding = width > count ? width - count : 0;
    if (left) {
      out.Put(text, count);
      out.Pad(' ', padding);
    } else if (zero && numeric) {
      // Zeros go after a sign.
      if (count > 0 && text[0] == '-') {
        out.Put(text, 1);
        out.Pad('0', padding);
        out.Put(text + 1, count - 1);
      } else {
        out.Pad('0', padding);
        out.Put(text, count);
      }
    } else {
      out.Pad(' ', padding);
      out.Put(text, count);
    }
  }
  va_end(args);
  buffer[out.length] = '\0';
  return out.length;
}
