// What window procedures received, in order, for tests to look through.
#pragma once

#include <vector>

#include "win32.h"

namespace brisvo::test {

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class MessageLog : public std::vector<Received> {
 public:
  void Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    push_back(Received{window, message, wParam, lParam});
  }

  // The entries with this message number, in order.
  std::vector<Received> Of(UINT message) const {
    std::vector<Received> found;
    for (const Received& entry : *this)
      if (entry.message == message) found.push_back(entry);
    return found;
  }

  std::vector<UINT> Numbers() const {
    std::vector<UINT> numbers;
    for (const Received& entry : *this) numbers.push_back(entry.message);
    return numbers;
  }
};

}  // namespace brisvo::test
