// Scroll bars: the clamping and hiding rules, the WM_SIZE that follows a bar appearing,
// and the request codes that clicks and thumb drags send.
#include <functional>
#include <string>

#include "user/timers.h"
#include "user_fixture.h"

namespace brisvo::user::testing {
namespace {

using ScrollBarsTest = UserTest;

HWND ScrollingPopup(int width, int height, DWORD bars = WS_VSCROLL | WS_HSCROLL) {
  RegisterTestClass("ScrollClass", LoggingProcedure, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return CreateWindowExA(0, "ScrollClass", "", WS_POPUP | WS_VISIBLE | bars, 0, 0, width, height, nullptr, nullptr,
                         nullptr, nullptr);
}

SCROLLINFO Read(HWND window, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window, bar, &info);
  return info;
}

TEST_F(ScrollBarsTest, PositionStaysWithinMinToMaxLessPageLessOneAndTheBarHidesWhenThatIsNoMore) {
  struct Case {
    int min, max;
    UINT page;
    int requested;
    int expected;
    bool shown;
  };
  const Case cases[] = {
      {0, 1000, 400, 500, 500, true},   // a view of 1000 in a client of 400
      {0, 1000, 400, 900, 601, true},   // ... stops at 601
      {0, 1000, 400, 601, 601, true},
      {0, 1000, 400, -5, 0, true},
      {0, 300, 200, 150, 101, true},    // 300 in 200: up to 101
      {0, 1000, 1000, 10, 1, true},     // one position left to scroll
      {0, 1000, 1001, 10, 0, false},    // the upper end reaches 0: hidden
      {0, 300, 400, 50, 0, false},      // the client is larger than the view
      {0, 0, 400, 0, 0, false},         // no picture
      {0, 100, 0, 150, 100, true},      // page 0: up to max
      {0, 0, 0, 0, 0, false},
      {10, 20, 5, 0, 10, true},         // below min
      {10, 20, 5, 30, 16, true},
  };
  HWND window = ScrollingPopup(200, 150);
  for (const Case& c : cases) {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.requested, 0};
    EXPECT_EQ(SetScrollInfo(window, SB_VERT, &info, TRUE), c.expected) << c.max << "/" << c.page << "/" << c.requested;
    const SCROLLINFO read = Read(window, SB_VERT);
    EXPECT_EQ(read.nPos, c.expected);
    EXPECT_EQ(read.nMin, c.min);
    EXPECT_EQ(read.nMax, c.max);
    EXPECT_EQ(FindWindowRecord(window)->vertical.shown, c.shown) << c.max << "/" << c.page;
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, c.shown ? 184 : 200);
  }
}

TEST_F(ScrollBarsTest, PositionAloneKeepsWithinTheRangeAndSetScrollPosReturnsTheOldOne) {
  HWND window = ScrollingPopup(200, 150);
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 1000, 400, 0, 0};
  SetScrollInfo(window, SB_HORZ, &info, TRUE);
  EXPECT_EQ(SetScrollPos(window, SB_HORZ, 250, TRUE), 0);
  EXPECT_EQ(GetScrollPos(window, SB_HORZ), 250);
  EXPECT_EQ(SetScrollPos(window, SB_HORZ, 5000, TRUE), 250);
  EXPECT_EQ(GetScrollPos(window, SB_HORZ), 601);
  EXPECT_TRUE(SetScrollRange(window, SB_HORZ, 0, 500, TRUE));
  int min = -1, max = -1;
  EXPECT_TRUE(GetScrollRange(window, SB_HORZ, &min, &max));
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 500);
  EXPECT_EQ(GetScrollPos(window, SB_HORZ), 101);  // the new range clamps it
}

TEST_F(ScrollBarsTest, AHiddenBarKeepsItsPosition) {
  HWND window = ScrollingPopup(200, 150);
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1000, 134, 300, 0};
  SetScrollInfo(window, SB_VERT, &info, TRUE);
  ASSERT_TRUE(FindWindowRecord(window)->vertical.shown);
  Log().clear();
  ShowScrollBar(window, SB_BOTH, FALSE);
  EXPECT_FALSE(FindWindowRecord(window)->vertical.shown);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), 300);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 150);
  ASSERT_EQ(Logged(WM_SIZE).size(), 1u);
  EXPECT_EQ(Logged(WM_SIZE)[0].lParam, MAKELPARAM(200, 150));
  // Shown again by a range that scrolls, where it was.
  SCROLLINFO range{sizeof range, SIF_RANGE | SIF_PAGE, 0, 1000, 150, 0, 0};
  SetScrollInfo(window, SB_VERT, &range, TRUE);
  EXPECT_TRUE(FindWindowRecord(window)->vertical.shown);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), 300);
}

// A view as the program writes it: WM_SIZE sets both ranges from the size it is given.
int viewWidth = 0;
int viewHeight = 0;
std::vector<std::pair<int, int>> sizesSeen;
int sizeDepth = 0;
int deepestSize = 0;
LRESULT CALLBACK RangeSettingView(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    sizesSeen.emplace_back(LOWORD(lParam), HIWORD(lParam));
    ++sizeDepth;
    deepestSize = std::max(deepestSize, sizeDepth);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, viewHeight, HIWORD(lParam), 0, 0};
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    info.nMax = viewWidth;
    info.nPage = LOWORD(lParam);
    SetScrollInfo(window, SB_HORZ, &info, TRUE);
    --sizeDepth;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(ScrollBarsTest, ABarAppearingFromInsideWmSizeSendsANestedWmSize) {
  RegisterTestClass("RangeView", RangeSettingView);
  viewWidth = 0;
  viewHeight = 0;
  HWND view = CreateWindowExA(0, "RangeView", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 200, 300,
                              nullptr, nullptr, nullptr, nullptr);
  ShowScrollBar(view, SB_BOTH, FALSE);
  viewWidth = 150;
  viewHeight = 1000;
  sizesSeen.clear();
  deepestSize = 0;
  RECT client;
  GetClientRect(view, &client);
  SendMessageA(view, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
  // The vertical bar appears (1000 > 300), which narrows the client: WM_SIZE again, nested.
  ASSERT_GE(sizesSeen.size(), 2u);
  EXPECT_EQ(sizesSeen[0], std::make_pair(200, 300));
  EXPECT_EQ(sizesSeen[1], std::make_pair(184, 300));
  EXPECT_EQ(deepestSize, 2);
  GetClientRect(view, &client);
  EXPECT_EQ(client.right, 184);
  EXPECT_EQ(client.bottom, 300);
  EXPECT_TRUE(FindWindowRecord(view)->vertical.shown);
  EXPECT_FALSE(FindWindowRecord(view)->horizontal.shown);  // 150 fits in 184

  // A wider view then needs both bars; the sizes settle with both shown.
  viewWidth = 190;
  sizesSeen.clear();
  SendMessageA(view, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
  GetClientRect(view, &client);
  EXPECT_EQ(client.right, 184);
  EXPECT_EQ(client.bottom, 284);
  EXPECT_TRUE(FindWindowRecord(view)->horizontal.shown);
  EXPECT_EQ(sizesSeen.back(), std::make_pair(184, 284));
}

// A view that scrolls as the program does: request code to position, clamped by the bar.
std::vector<std::pair<WORD, int>> scrollRequests;  // code, SIF_TRACKPOS during the message
std::vector<WORD> thumbWords;
LRESULT CALLBACK ScrollingView(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL || message == WM_HSCROLL) {
    const int bar = message == WM_VSCROLL ? SB_VERT : SB_HORZ;
    EXPECT_EQ(lParam, 0);
    SCROLLINFO info = Read(window, bar);
    scrollRequests.emplace_back(LOWORD(wParam), info.nTrackPos);
    thumbWords.push_back(HIWORD(wParam));
    int position = info.nPos;
    switch (LOWORD(wParam)) {
      case SB_LINEUP: position -= 1; break;
      case SB_LINEDOWN: position += 1; break;
      case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
      case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
      default: return 0;  // the thumb moves the position only when the program says so
    }
    SCROLLINFO set{sizeof set, SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(window, bar, &set, TRUE);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A scroll step moves one bar's thumb: that bar alone is drawn again and presented, and the
// screen then shows what a whole frame drawn afresh at that position shows.
struct OneBarCase {
  const char* name;
  int bar;
};

class OneBarRedraw : public ScrollBarsTest, public ::testing::WithParamInterface<OneBarCase> {};

TEST_P(OneBarRedraw, MovingOneThumbPresentsThatBarAlone) {
  const int bar = GetParam().bar;
  RegisterTestClass("ScrollClass", LoggingProcedure, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  auto popup = [](int left) {
    HWND window = CreateWindowExA(0, "ScrollClass", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, left, 0, 300,
                                  200, nullptr, nullptr, nullptr, nullptr);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 100, 0, 0};
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    SetScrollInfo(window, SB_HORZ, &info, TRUE);
    return window;
  };
  HWND stepped = popup(0);
  HWND fresh = popup(400);
  SetScrollPos(fresh, bar, 250, TRUE);
  Pump();

  const std::int64_t before = Screen().PresentedPixelCount();
  SetScrollPos(stepped, bar, 250, TRUE);
  Pump();
  RECT client{};
  GetClientRect(stepped, &client);
  const std::int64_t barPixels = bar == SB_VERT ? std::int64_t{kScrollBarSize} * client.bottom
                                                : std::int64_t{client.right} * kScrollBarSize;
  EXPECT_EQ(Screen().PresentedPixelCount() - before, barPixels);

  const display::ScreenImage screen = Screen().Snapshot();
  EXPECT_EQ(brisvo::test::CountMismatches(screen, POINT{0, 0}, 300, 200,
                                          [&screen](int x, int y) { return screen.At(400 + x, y); }),
            0);
}

INSTANTIATE_TEST_SUITE_P(EachBar, OneBarRedraw,
                         ::testing::Values(OneBarCase{"Vertical", SB_VERT}, OneBarCase{"Horizontal", SB_HORZ}),
                         [](const ::testing::TestParamInfo<OneBarCase>& info) { return std::string(info.param.name); });

class ScrollClicks : public ScrollBarsTest {
 protected:
  void SetUp() override {
    ScrollBarsTest::SetUp();
    scrollRequests.clear();
    thumbWords.clear();
    RegisterTestClass("ScrollingView", ScrollingView, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // At (100, 100): the vertical bar is x 284..299, y 100..499 on the screen.
    view = CreateWindowExA(0, "ScrollingView", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 100, 100, 200, 400, nullptr,
                           nullptr, nullptr, nullptr);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1000, 400, 500, 0};
    SetScrollInfo(view, SB_VERT, &info, TRUE);
    Pump();
  }
  void Click(int x, int y) {
    Screen().Click(x, y);
    Pump();
  }
  std::vector<WORD> Codes() const {
    std::vector<WORD> codes;
    for (const auto& request : scrollRequests) codes.push_back(request.first);
    return codes;
  }
  HWND view = nullptr;
};

TEST_F(ScrollClicks, ArrowsAndPageAreasSendTheirCodesThenEndScroll) {
  Click(290, 105);  // top arrow
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 499);
  Click(290, 495);  // bottom arrow
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 500);
  Click(290, 480);  // below the thumb (which sits in the lower part at 500 of 601)
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 601);  // a page-down from 500 stops at 601
  Click(290, 495);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 601);  // a line-down at 601 goes nowhere
  Click(290, 120);  // above the thumb
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 201);
  const std::vector<WORD> expected{SB_LINEUP,   SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEDOWN,
                                   SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEUP,   SB_ENDSCROLL};
  EXPECT_EQ(Codes(), expected);
}

TEST_F(ScrollClicks, DraggingTheThumbTracksAndEndsWithThePosition) {
  // Track 368 pixels (400 - two arrows); thumb 368 * 400 / 1001 = 147; room 221 for 0..601.
  SetScrollPos(view, SB_VERT, 0, TRUE);
  Pump();
  const int thumbTop = 116;
  Screen().MouseDown(290, thumbTop + 10);
  Screen().MouseMove(290, thumbTop + 10 + 50);
  Screen().MouseMove(290, thumbTop + 10 + 5000);  // far below the bar: the end
  Screen().MouseUp(290, thumbTop + 10 + 5000);
  Pump();
  const std::vector<WORD> expected{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL};
  ASSERT_EQ(Codes(), expected);
  const int fifty = (50 * 601 + 110) / 221;
  EXPECT_EQ(scrollRequests[0].second, fifty);
  EXPECT_EQ(thumbWords[0], fifty);
  EXPECT_EQ(scrollRequests[1].second, 601);
  EXPECT_EQ(scrollRequests[2].second, 601);
  EXPECT_EQ(thumbWords[2], 601);
  // The bar leaves the position to the program.
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
  EXPECT_EQ(Read(view, SB_VERT).nTrackPos, 0);
}

TEST_F(ScrollClicks, TrackPositionBeyondSixteenBitsComesThroughScrollInfo) {
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100000, 10, 0, 0};
  SetScrollInfo(view, SB_VERT, &info, TRUE);
  Pump();
  // The thumb is at its smallest (8 pixels) at the top of the track.
  Screen().MouseDown(290, 116 + 3);
  Screen().MouseMove(290, 480);
  Screen().MouseUp(290, 480);
  Pump();
  ASSERT_GE(scrollRequests.size(), 3u);
  const auto& position = scrollRequests[scrollRequests.size() - 2];
  EXPECT_EQ(position.first, SB_THUMBPOSITION);
  EXPECT_EQ(position.second, 99991);
  EXPECT_EQ(thumbWords[thumbWords.size() - 2], static_cast<WORD>(99991 & 0xFFFF));
}

TEST_F(ScrollClicks, AHiddenBarTakesNoClicks) {
  ShowScrollBar(view, SB_VERT, FALSE);
  Pump();
  Click(290, 105);
  EXPECT_TRUE(scrollRequests.empty());
}

// Holding a part down: requests as they come, with the virtual time of each.
struct TimedRequest {
  WORD code;
  DWORD at;
  LPARAM from;
};
std::vector<TimedRequest> timedRequests;
LRESULT CALLBACK RepeatingView(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL) {
    timedRequests.push_back({LOWORD(wParam), GetTickCount(), lParam});
    // A control's requests come to its parent; the parent moves the control's position.
    const HWND target = lParam ? reinterpret_cast<HWND>(lParam) : window;
    const int bar = lParam ? SB_CTL : SB_VERT;
    SCROLLINFO info = Read(target, bar);
    int position = info.nPos;
    switch (LOWORD(wParam)) {
      case SB_LINEUP: position -= 1; break;
      case SB_LINEDOWN: position += 1; break;
      case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
      case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
      default: return 0;
    }
    SCROLLINFO set{sizeof set, SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(target, bar, &set, TRUE);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class HeldScrollBar : public ScrollBarsTest {
 protected:
  struct Step {
    DWORD at;  // virtual milliseconds from the start
    std::function<void()> inject;
  };

  void SetUp() override {
    ScrollBarsTest::SetUp();
    timedRequests.clear();
    RegisterTestClass("RepeatingView", RepeatingView, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // At (100, 100): the vertical bar is x 284..299, y 100..499; its arrows 16 pixels long.
    view = CreateWindowExA(0, "RepeatingView", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 100, 100, 200, 400, nullptr,
                           nullptr, nullptr, nullptr);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1000, 400, 500, 0};
    SetScrollInfo(view, SB_VERT, &info, TRUE);
    Pump();
  }

  // Runs the program's own loop: each step is injected once its time has come while the
  // loop waits; the run ends at `end`. Time passes as the loop waits for its timers.
  void Run(std::vector<Step> steps, DWORD end) {
    start = GetTickCount();
    std::size_t next = 0;
    Screen().SetIdleHandler([&] {
      const DWORD elapsed = GetTickCount() - start;
      if (next < steps.size() && steps[next].at <= elapsed) {
        steps[next++].inject();
        return true;
      }
      if (next == steps.size() && elapsed >= end) return false;
      // With no timer to wait for, the script lets the time pass itself.
      if (MillisecondsToNextTimer(nullptr) < 0) {
        const DWORD until = next < steps.size() ? steps[next].at : end;
        Sleep(until - elapsed);
      }
      return true;
    });
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Screen().SetIdleHandler(nullptr);  // the steps go out of scope here
  }

  std::vector<TimedRequest> RequestsWith(WORD code) const {
    std::vector<TimedRequest> found;
    for (const TimedRequest& request : timedRequests)
      if (request.code == code) found.push_back(request);
    return found;
  }

  HWND view = nullptr;
  DWORD start = 0;
};

TEST_F(HeldScrollBar, AHeldArrowRepeatsAfterAPauseThenSteadilyAndTheReleaseEndsIt) {
  Run({{0, [] { Screen().MouseDown(290, 495); }}, {1000, [] { Screen().MouseUp(290, 495); }}}, 1500);
  const std::vector<TimedRequest> lines = RequestsWith(SB_LINEDOWN);
  // The press, then one at 400 ms and every 50 ms up to the release at 1000 ms.
  ASSERT_GT(lines.size(), 5u);
  EXPECT_GE(lines.size(), 13u);
  EXPECT_LE(lines.size(), 15u);
  EXPECT_EQ(lines[0].at, start);  // the press itself, at once
  const DWORD pause = lines[1].at - lines[0].at;
  EXPECT_GE(pause, 380u);
  EXPECT_LE(pause, 420u);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const DWORD gap = lines[i].at - lines[i - 1].at;
    EXPECT_GE(gap, 40u) << i;
    EXPECT_LE(gap, 60u) << i;
  }
  // One SB_ENDSCROLL, at the release, last; nothing after it.
  ASSERT_EQ(RequestsWith(SB_ENDSCROLL).size(), 1u);
  EXPECT_EQ(timedRequests.back().code, SB_ENDSCROLL);
  EXPECT_GE(timedRequests.back().at - start, 1000u);
  EXPECT_GE(GetTickCount() - start, 1500u);  // half a second more passed after the release
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 500 + static_cast<int>(lines.size()));
  EXPECT_EQ(MillisecondsToNextTimer(nullptr), -1);  // no repeat timer left behind
  EXPECT_FALSE(ScrollBarTrackingActive());
}

TEST_F(HeldScrollBar, RepeatsHoldWhileThePointerIsOffThePartAndGoOnWhenItComesBack) {
  Run({{0, [] { Screen().MouseDown(290, 495); }},
       {600, [] { Screen().MouseMove(200, 300); }},   // into the client area
       {1200, [] { Screen().MouseMove(290, 300); }},  // onto the bar, but not the arrow
       {1800, [] { Screen().MouseMove(291, 490); }},  // back on the arrow
       {2200, [] { Screen().MouseUp(291, 490); }}},
      2300);
  std::size_t beforeLeaving = 0, whileAway = 0, afterReturning = 0;
  for (const TimedRequest& request : RequestsWith(SB_LINEDOWN)) {
    const DWORD elapsed = request.at - start;
    if (elapsed <= 600) ++beforeLeaving;
    else if (elapsed < 1800) ++whileAway;
    else ++afterReturning;
  }
  EXPECT_GE(beforeLeaving, 4u);  // the press, then repeats from 400 ms
  EXPECT_EQ(whileAway, 0u);
  EXPECT_GE(afterReturning, 5u);
  EXPECT_EQ(RequestsWith(SB_ENDSCROLL).size(), 1u);
  EXPECT_EQ(timedRequests.back().code, SB_ENDSCROLL);
}

TEST_F(HeldScrollBar, AHeldPageAreaRepeatsUntilTheThumbReachesThePointer) {
  // Page 100 of 0..1000: a thumb of 368 * 100 / 1001 = 36 pixels, 332 of room for 0..901.
  SCROLLINFO info{sizeof info, SIF_PAGE | SIF_POS, 0, 0, 100, 0, 0};
  SetScrollInfo(view, SB_VERT, &info, TRUE);
  Pump();
  // Pressed at 370 pixels into the bar: the thumb (16 + 332 * pos / 901) covers it from 900.
  Run({{0, [] { Screen().MouseDown(290, 470); }}, {2000, [] { Screen().MouseUp(290, 470); }}}, 2100);
  const std::vector<TimedRequest> pages = RequestsWith(SB_PAGEDOWN);
  ASSERT_EQ(pages.size(), 9u);  // 0 -> 100 on the press, then eight repeats up to 900
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 900);
  EXPECT_LE(pages.back().at - start, 400u + 7 * 60u);
  EXPECT_TRUE(RequestsWith(SB_LINEDOWN).empty());
  ASSERT_EQ(RequestsWith(SB_ENDSCROLL).size(), 1u);
  EXPECT_EQ(timedRequests.back().code, SB_ENDSCROLL);
  EXPECT_EQ(timedRequests.size(), 10u);
}

TEST_F(HeldScrollBar, AHeldArrowOfAScrollBarControlRepeatsToItsParent) {
  ShowScrollBar(view, SB_VERT, FALSE);
  // A vertical control at (10, 10) of the client: on the screen x 110..125, y 110..309.
  HWND control = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 16, 200, view,
                                 nullptr, nullptr, nullptr);
  ASSERT_NE(control, nullptr);
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
  SetScrollInfo(control, SB_CTL, &info, TRUE);
  Pump();
  Run({{0, [] { Screen().MouseDown(117, 112); }}, {1000, [] { Screen().MouseUp(117, 112); }}}, 1100);
  const std::vector<TimedRequest> lines = RequestsWith(SB_LINEUP);
  ASSERT_GT(lines.size(), 5u);
  EXPECT_GE(lines[1].at - lines[0].at, 380u);
  for (const TimedRequest& request : timedRequests) EXPECT_EQ(request.from, reinterpret_cast<LPARAM>(control));
  EXPECT_EQ(GetScrollPos(control, SB_CTL), 50 - static_cast<int>(lines.size()));
  ASSERT_EQ(RequestsWith(SB_ENDSCROLL).size(), 1u);
  EXPECT_EQ(timedRequests.back().code, SB_ENDSCROLL);
  EXPECT_EQ(MillisecondsToNextTimer(nullptr), -1);
}

}  // namespace
}  // namespace brisvo::user::testing
