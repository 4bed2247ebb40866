// The message queue: posting, sending, retrieving and dispatching messages.
//
// One GUI thread runs the whole program, so there is one queue for the process.
// GetMessageA returns, in this order: posted messages (input is posted as it is read
// from the display), WM_QUIT once asked for, the waiting WM_MOUSEMOVE, WM_PAINT for
// windows with something to paint (parents before children), WM_TIMER for a timer that
// is due; with nothing left, every top-level window's damage is presented and the display
// is asked for the next event, waiting no longer than the next timer.
//
// Mouse moves are coalesced: one waits at most, and before it goes out every event the
// display already holds is read, so a fast pointer costs one move per look at the queue
// rather than one per motion event. A click or release flushes the waiting move into the
// queue first, so it still follows the moves that came before it.
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "common/large_blocks.h"
#include "user/timers.h"
#include "user/window.h"
#include "user/window_manager.h"
#include "win32/kernel.h"

namespace brisvo::user {
namespace {

struct MessageQueue {
  std::deque<MSG> posted;
  std::optional<MSG> mouseMove;  // the one move waiting, at the latest position
  bool quitPending = false;
  int quitCode = 0;
  int dispatchDepth = 0;
  std::vector<std::unique_ptr<Window>> destroyed;
};

MessageQueue& Queue() { return ModuleState<MessageQueue>(); }

// Records of windows destroyed during dispatches go once no dispatch is running.
void ReleaseDestroyedRecords() {
  MessageQueue& queue = Queue();
  if (queue.dispatchDepth == 0 && !queue.destroyed.empty()) {
    std::vector<std::unique_ptr<Window>> released;
    released.swap(queue.destroyed);
    released.clear();
  }
}

bool InRange(UINT message, UINT filterMin, UINT filterMax) {
  if (filterMin == 0 && filterMax == 0) return true;
  return message >= filterMin && message <= filterMax;
}

bool ForWindow(HWND target, HWND filter) {
  if (!filter) return true;
  return IsSelfOrDescendant(target, filter);
}

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  msg.pt = LastPointerPosition();
  return msg;
}

void FlushMouseMove() {
  MessageQueue& queue = Queue();
  if (!queue.mouseMove) return;
  queue.posted.push_back(*queue.mouseMove);
  queue.mouseMove.reset();
}

// Reads what the display holds already, so that the waiting move carries the latest
// position. True when something else came in (a posted message, the quit) or the move
// was flushed: the caller looks at the queue again.
bool TakeWaitingDisplayEvents() {
  MessageQueue& queue = Queue();
  display::Event event;
  while (display::CurrentDisplay().WaitEvent(event, 0)) {
    HandleDisplayEvent(event);
    if (!queue.posted.empty() || queue.quitPending || !queue.mouseMove) return true;
  }
  return false;
}

// Looks for the next message; with `wait`, blocks on the display until there is one.
bool NextMessage(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove, bool wait) {
  MessageQueue& queue = Queue();
  for (;;) {
    ReleaseDestroyedRecords();
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
      if (!InRange(it->message, filterMin, filterMax)) continue;
      if (it->hwnd && !ForWindow(it->hwnd, filter)) continue;
      if (filter && !it->hwnd) continue;
      *msg = *it;
      if (remove) queue.posted.erase(it);
      return true;
    }
    if (queue.quitPending) {
      *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
      if (remove) queue.quitPending = false;
      return true;
    }
    if (queue.mouseMove && InRange(WM_MOUSEMOVE, filterMin, filterMax) && ForWindow(queue.mouseMove->hwnd, filter)) {
      if (TakeWaitingDisplayEvents()) continue;
      *msg = *queue.mouseMove;
      if (remove) queue.mouseMove.reset();
      return true;
    }
    if (InRange(WM_PAINT, filterMin, filterMax)) {
      if (HWND window = NextWindowToPaint(filter)) {
        *msg = MakeMessage(window, WM_PAINT, 0, 0);
        return true;
      }
    }
    if (InRange(WM_TIMER, filterMin, filterMax) && TakeDueTimer(filter, remove, msg)) return true;
    PresentAll();
    // Memory a command kept for its own reuse is offered back while the program waits.
    if (wait) platform::OfferKeptBlocks();
    const int untilTimer = InRange(WM_TIMER, filterMin, filterMax) ? MillisecondsToNextTimer(filter) : -1;
    display::Event event;
    if (display::CurrentDisplay().WaitEvent(event, wait ? untilTimer : 0)) {
      HandleDisplayEvent(event);
      continue;
    }
    if (!wait) return false;
    if (untilTimer >= 0) continue;  // a timer has come due
    // A display that cannot wait any more has nothing left to give: end the loops.
    PostQuitMessage(0);
  }
}

}  // namespace

int DispatchDepth() { return Queue().dispatchDepth; }

// Input the display still holds is the display's own and stays there.
void ResetMessageQueue() {
  MessageQueue& queue = Queue();
  queue.posted.clear();
  queue.mouseMove.reset();
  queue.quitPending = false;
  queue.quitCode = 0;
  ReleaseDestroyedRecords();  // kept while a dispatch up the stack may still use them
}

void KeepDestroyedRecord(std::unique_ptr<Window> record) {
  if (record) Queue().destroyed.push_back(std::move(record));
}

void PostMouseMove(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!FindWindowRecord(window)) return;
  Queue().mouseMove = MakeMessage(window, WM_MOUSEMOVE, wParam, lParam);
}

void PostMouseInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FlushMouseMove();
  PostMessageA(window, message, wParam, lParam);
}

LRESULT CallProcedure(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  procedure = ProcedureFromToken(procedure);
  if (!procedure) return 0;
  MessageQueue& queue = Queue();
  ++queue.dispatchDepth;
  LRESULT result = procedure(window, message, wParam, lParam);
  --queue.dispatchDepth;
  return result;
}

bool IsMessageQueued(HWND window, UINT message, WPARAM wParam) {
  for (const MSG& msg : Queue().posted)
    if (msg.hwnd == window && msg.message == message && msg.wParam == wParam) return true;
  return false;
}

void RunModalLoop(HWND dialog, const std::function<bool()>& done) {
  while (!done()) {
    if (!PumpOneMessage(dialog, true)) return;
  }
}

bool PumpOneMessage(HWND modalDialog, bool wait) {
  MSG msg{};
  if (wait) {
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
  } else {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return true;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
  }
  if (modalDialog && FindWindowRecord(modalDialog) && DialogHandleKey(modalDialog, msg)) return true;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  return true;
}

}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg) return FALSE;
  NextMessage(msg, window, filterMin, filterMax, true, true);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  if (!msg) return FALSE;
  return NextMessage(msg, window, filterMin, filterMax, (remove & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  return TranslateKeyMessage(*msg) ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  Window* window = FindWindowRecord(msg->hwnd);
  if (!window) return 0;
  if (msg->message == WM_TIMER && ScrollBarRepeatTimer(msg->hwnd, msg->wParam)) return 0;
  return CallProcedure(window->procedure, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = FindWindowRecord(handle);
  if (!window) return 0;
  return CallProcedure(window->procedure, handle, message, wParam, lParam);
}

BOOL PostMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (handle && !FindWindowRecord(handle)) return FALSE;
  Queue().posted.push_back(MakeMessage(handle, message, wParam, lParam));
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  MessageQueue& queue = Queue();
  queue.quitPending = true;
  queue.quitCode = exitCode;
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallProcedure(procedure, window, message, wParam, lParam);
}
