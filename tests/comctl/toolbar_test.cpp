/*
 * Tests the viewer toolbar that the fixture builds from ViewerTable: layout of its 37 entries, how
 * button pictures are drawn, click commands sent to the frame, pressed and disabled looks, the
 * tooltip's timing and its TTN_NEEDTEXTA requests, and the checks CreateToolbarEx makes on its
 * arguments. Input goes through the simulated screen, and Pump or RunFor then processes messages
 * and advances simulated time before snapshots are compared pixel by pixel. Commands and
 * notifications the frame receives collect in Frame().commands and Frame().notifications. Tooltip
 * tests rely on the delay constants from toolbar_internal.h and on how Frame().answer tells the
 * frame to reply.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "comctl/comctl_fixture.h"
#include "comctl/toolbar_internal.h"

namespace {

using namespace comctl_fixture;

constexpr Pixel kFace = 0xC0C0C0, kWhite = 0xFFFFFF, kShadow = 0x808080, kBlack = 0x000000;
// Entries abut, so positions follow from these widths: 17 buttons and 20 separators span 17*27 +
// 20*8 = 619 pixels.
constexpr int kButtonWidth = 27, kSeparatorWidth = 8;

class ToolbarTest : public ComctlTest {
 protected:
  void SetUp() override {
    ComctlTest::SetUp();
    toolbar = ViewerToolbar();
    ASSERT_NE(toolbar, nullptr);
    Show();
  }

  // Linear scan returning the first table index with that command, or -1 when the command has no
  // entry.
  int IndexOf(int command) const {
    const auto& table = ViewerTable();
    for (std::size_t i = 0; i < table.size(); ++i)
      if (table[i].command == command) return static_cast<int>(i);
    return -1;
  }
  // Where picture pixel (x, y) of entry `index`'s image shows on the screen, unpressed.
  POINT PicturePixel(int index, int x, int y) const {
    const RECT r = ItemRect(toolbar, index);
    return OnScreen(toolbar, POINT{r.left + (kButtonWidth - 20) / 2 + x, r.top + 3 + y});
  }
  void ClickEntry(int index) {
    const POINT p = CentreOnScreen(toolbar, index);
    screen->Click(p.x, p.y);
    Pump();
  }
  // Asserts the toolbar reports success, then pumps so the new look is painted before any
  // snapshot.
  void Enable(int command, bool on) {
    EXPECT_EQ(SendMessageA(toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(command), on ? 1 : 0), TRUE);
    Pump();
  }
  // Row-major copy of the given client rectangle from one snapshot; comparing two such vectors
  // checks every pixel of a button at once.
  std::vector<Pixel> Pixels(const RECT& clientRect) const {
    const brisvo::display::ScreenImage image = screen->Snapshot();
    const POINT origin = OnScreen(toolbar, POINT{clientRect.left, clientRect.top});
    std::vector<Pixel> pixels;
    for (int y = 0; y < clientRect.bottom - clientRect.top; ++y)
      for (int x = 0; x < clientRect.right - clientRect.left; ++x) pixels.push_back(image.At(origin.x + x, origin.y + y));
    return pixels;
  }
  // Null when the toolbar was created without TBSTYLE_TOOLTIPS, as the creation test shows.
  HWND Tip() const { return brisvo::comctl::ToolbarTooltipWindow(toolbar); }
  std::string TipText() const {
    char text[128] = {};
    GetWindowTextA(Tip(), text, sizeof text);
    return text;
  }
  // Moves the pointer to the entry's centre, then advances simulated time by rest milliseconds so
  // the hover timers can fire.
  void Hover(int index, DWORD rest) {
    const POINT p = CentreOnScreen(toolbar, index);
    screen->MouseMove(p.x, p.y);
    RunFor(rest);
  }

  HWND toolbar = nullptr;
};

TEST_F(ToolbarTest, SpansTheParentsTopAndLaysOutTheTableInOrder) {
  RECT bounds;
  GetWindowRect(toolbar, &bounds);
  RECT frameClient;
  GetClientRect(frame, &frameClient);
  const POINT origin = OnScreen(frame, POINT{0, 0});
  EXPECT_EQ(bounds.left, origin.x);
  EXPECT_EQ(bounds.top, origin.y);
  EXPECT_EQ(bounds.right - bounds.left, frameClient.right);
  EXPECT_EQ(bounds.bottom - bounds.top, 30);  // divider, 26-pixel buttons, margin
  EXPECT_EQ(GetDlgCtrlID(toolbar), 117);

  ASSERT_EQ(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 37);
  const RECT first = ItemRect(toolbar, 1);
  EXPECT_EQ(first.left, kSeparatorWidth);  // after the one leading separator
  EXPECT_EQ(first.top, 2);
  EXPECT_EQ(first.right, kSeparatorWidth + kButtonWidth);
  EXPECT_EQ(first.bottom, 28);
  // Every entry must start where the previous one ended; command 0 marks a separator and takes the
  // narrower width.
  int x = 0;
  for (int i = 0; i < 37; ++i) {
    const RECT r = ItemRect(toolbar, i);
    const int width = ViewerTable()[static_cast<std::size_t>(i)].command ? kButtonWidth : kSeparatorWidth;
    EXPECT_EQ(r.left, x) << "entry " << i;
    EXPECT_EQ(r.right, x + width) << "entry " << i;
    x += width;
  }
  EXPECT_EQ(x, 17 * kButtonWidth + 20 * kSeparatorWidth);
  RECT outside{};
  // Index 37 is one past the last entry and must be refused.
  EXPECT_EQ(SendMessageA(toolbar, TB_GETITEMRECT, 37, reinterpret_cast<LPARAM>(&outside)), FALSE);
}

TEST_F(ToolbarTest, ButtonsShowTheirPicturesOnARaisedFace) {
  // Rotate left, Flip and Rotate right show pictures 20, 21 and 19, in that order.
  for (const auto& [command, picture] : std::vector<std::pair<int, int>>{
           {40048, 20}, {40051, 21}, {40049, 19}, {40001, 0}, {40011, 8}, {40003, 13}}) {
    const int index = IndexOf(command);
    EXPECT_EQ(ScreenAt(PicturePixel(index, 10, 10)), PictureColour(picture)) << command;
    EXPECT_EQ(ScreenAt(PicturePixel(index, 1, 1)), kWhite) << command;
    EXPECT_EQ(ScreenAt(PicturePixel(index, 0, 10)), kFace) << command;  // the strip's grey
    const RECT r = ItemRect(toolbar, index);
    EXPECT_EQ(ScreenAt(OnScreen(toolbar, POINT{r.left, r.top})), kWhite);
    EXPECT_EQ(ScreenAt(OnScreen(toolbar, POINT{r.right - 1, r.bottom - 1})), kBlack);
  }
}

TEST_F(ToolbarTest, AClickSendsTheCommandWithTheToolbarAsSender) {
  for (int command : {40001, 40051, 40011}) {
    // Cleared before each click so exactly one record is expected; the high word of wParam is 0
    // and lParam is the toolbar's handle.
    Frame().commands.clear();
    ClickEntry(IndexOf(command));
    ASSERT_EQ(Frame().commands.size(), 1u) << command;
    EXPECT_EQ(Frame().commands[0].first, MAKEWPARAM(command, 0));
    EXPECT_EQ(Frame().commands[0].second, reinterpret_cast<LPARAM>(toolbar));
  }
  Frame().commands.clear();
  // Neither a separator nor the entry after 40016 may send a command.
  ClickEntry(0);  // a separator
  ClickEntry(IndexOf(40016) + 1);
  EXPECT_TRUE(Frame().commands.empty());
}

TEST_F(ToolbarTest, AButtonLooksPressedWhileHeldAndAReleaseElsewhereSendsNothing) {
  const int index = IndexOf(40004);
  const RECT r = ItemRect(toolbar, index);
  const POINT corner = OnScreen(toolbar, POINT{r.left, r.top});
  const POINT centre = CentreOnScreen(toolbar, index);
  // While held, the top-left corner turns shadow grey and the picture shifts one pixel down and
  // right, so picture pixel (11, 11) shows the picture colour and (4, 4) the face; the toolbar
  // takes capture.
  screen->MouseDown(centre.x, centre.y);
  Pump();
  EXPECT_EQ(ScreenAt(corner), kShadow);  // sunken
  EXPECT_EQ(ScreenAt(PicturePixel(index, 11, 11)), PictureColour(1));  // shifted one pixel
  EXPECT_EQ(ScreenAt(PicturePixel(index, 4, 4)), kFace);
  EXPECT_EQ(GetCapture(), toolbar);

  const POINT away = CentreOnScreen(toolbar, IndexOf(40003));
  // Off the button it is drawn raised again, and a release there sends no command but still drops
  // capture.
  screen->MouseMove(away.x, away.y);
  Pump();
  EXPECT_EQ(ScreenAt(corner), kWhite);  // raised again while the pointer is off it
  screen->MouseUp(away.x, away.y);
  Pump();
  EXPECT_TRUE(Frame().commands.empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ToolbarTest, ADisabledButtonIsGreyedAndSendsNothing) {
  const int index = IndexOf(40007);
  const RECT r = ItemRect(toolbar, index);
  // Baseline of the enabled button, used both to see the greyed change and to check that
  // re-enabling restores it exactly.
  const std::vector<Pixel> enabled = Pixels(r);

  Enable(40007, false);
  EXPECT_EQ(SendMessageA(toolbar, TB_ISBUTTONENABLED, 40007, 0), FALSE);
  EXPECT_NE(Pixels(r), enabled);
  // The picture's shape in grey with a white shadow; its white parts are gone.
  EXPECT_EQ(ScreenAt(PicturePixel(index, 10, 10)), kShadow);
  EXPECT_EQ(ScreenAt(PicturePixel(index, kSquareTo, kSquareTo)), kWhite);
  EXPECT_EQ(ScreenAt(PicturePixel(index, 1, 1)), kFace);
  EXPECT_EQ(ScreenAt(OnScreen(toolbar, POINT{r.left, r.top})), kWhite);  // still a raised button

  const std::vector<Pixel> greyed = Pixels(r);
  const POINT centre = CentreOnScreen(toolbar, index);
  // A press on a disabled button takes no capture and changes no pixel.
  screen->MouseDown(centre.x, centre.y);
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Pixels(r), greyed);  // it does not go down
  screen->MouseUp(centre.x, centre.y);
  Pump();
  EXPECT_TRUE(Frame().commands.empty());

  // Re-enabling must restore the very same pixels and let a click send the command again.
  Enable(40007, true);
  EXPECT_NE(SendMessageA(toolbar, TB_ISBUTTONENABLED, 40007, 0), FALSE);
  EXPECT_EQ(Pixels(r), enabled);
  ClickEntry(index);
  ASSERT_EQ(Frame().commands.size(), 1u);
  EXPECT_EQ(LOWORD(Frame().commands[0].first), 40007);
}

TEST_F(ToolbarTest, EnablingAnUnknownCommandReportsFailure) {
  EXPECT_EQ(SendMessageA(toolbar, TB_ENABLEBUTTON, 40005, 0), FALSE);  // Save As has no button
  EXPECT_EQ(SendMessageA(toolbar, TB_ENABLEBUTTON, 0, 0), FALSE);      // nor do separators
  EXPECT_EQ(SendMessageA(toolbar, TB_ISBUTTONENABLED, 40005, 0), FALSE);
}

TEST_F(ToolbarTest, DisablingAHeldButtonReleasesItWithoutACommand) {
  // Disabling the button under a held press must drop capture at once, so the later release sends
  // nothing.
  const POINT centre = CentreOnScreen(toolbar, IndexOf(40008));
  screen->MouseDown(centre.x, centre.y);
  Pump();
  ASSERT_EQ(GetCapture(), toolbar);
  Enable(40008, false);
  EXPECT_EQ(GetCapture(), nullptr);
  screen->MouseUp(centre.x, centre.y);
  Pump();
  EXPECT_TRUE(Frame().commands.empty());
}

// ---- Tooltips ----

TEST_F(ToolbarTest, RestingOnEachButtonAsksTheParentAndShowsItsAnswer) {
  // For each button: one request per hover, with code TTN_NEEDTEXTA (also pinned to its numeric
  // value), the command as id and the tip window as sender; the tip then shows the frame's answer.
  ASSERT_NE(Tip(), nullptr);
  for (std::size_t i = 0; i < ViewerTable().size(); ++i) {
    const int command = ViewerTable()[i].command;
    if (!command) continue;
    Frame().notifications.clear();
    Hover(static_cast<int>(i), brisvo::comctl::kTooltipInitialDelay + 150);
    ASSERT_EQ(Frame().notifications.size(), 1u) << command;
    const Notified& asked = Frame().notifications[0];
    EXPECT_EQ(asked.code, TTN_NEEDTEXTA);
    EXPECT_EQ(static_cast<int>(asked.code), -520);
    EXPECT_EQ(asked.id, static_cast<UINT_PTR>(command));
    EXPECT_EQ(asked.from, Tip());
    EXPECT_TRUE(IsWindowVisible(Tip())) << command;
    EXPECT_EQ(TipText(), TipOf(command));
    // Away from the toolbar the tip goes.
    screen->MouseMove(kFrameX + 300, kFrameY + 300);
    // Leaving hides the tip within 200 ms; a further initial delay passes before the next button
    // is tried.
    RunFor(200);
    EXPECT_FALSE(IsWindowVisible(Tip())) << command;
    RunFor(brisvo::comctl::kTooltipInitialDelay);
  }
}

// The whole way through the program's own loop: the wait for input ends when the hover
// timer comes due, and the script sees the tip while the program waits again.
TEST_F(ToolbarTest, TheMessageLoopBringsTheTipUpWhileTheProgramWaits) {
  const POINT p = CentreOnScreen(toolbar, IndexOf(40018));
  const DWORD start = screen->Now();
  std::string seen;
  DWORD seenAt = 0;
  brisvo::test::StepRunner runner;
  // The steps run while the program sits in the real message loop below, which ends only when
  // GetMessageA returns 0.
  runner.Start({[&] { screen->MouseMove(p.x, p.y); },
                brisvo::test::Step("the tip shows", [&] {
                  if (!IsWindowVisible(Tip())) return false;
                  seen = TipText();
                  seenAt = screen->Now();
                  return true;
                })},
               18);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(seen, "Background");
  // The tip must appear at least 500 ms after the move, i.e. only after the rest delay, and within
  // a second.
  EXPECT_GE(seenAt - start, 500u);
  EXPECT_LT(seenAt - start, 1000u);
  ASSERT_EQ(Frame().notifications.size(), 1u);
  EXPECT_EQ(Frame().notifications[0].id, 40018u);
}

TEST_F(ToolbarTest, DisabledButtonsHaveTipsToo) {
  // Disabled buttons still ask for and show a tip.
  Enable(40009, false);
  Hover(IndexOf(40009), 700);
  EXPECT_TRUE(IsWindowVisible(Tip()));
  EXPECT_EQ(TipText(), "Paste (Ctrl + P)");
}

TEST_F(ToolbarTest, TheTipWaitsForThePointerToRestHalfASecond) {
  const int index = IndexOf(40014);
  // 400 ms is below the rest delay, so no request yet; a 2-pixel move restarts the wait, so 400 ms
  // later there is still none, and 150 more (550 since the move) bring it up.
  Hover(index, 400);
  EXPECT_TRUE(Frame().notifications.empty());
  // Moving within the button starts the wait again.
  const POINT p = CentreOnScreen(toolbar, index);
  screen->MouseMove(p.x + 2, p.y);
  RunFor(400);
  EXPECT_TRUE(Frame().notifications.empty());
  EXPECT_FALSE(IsWindowVisible(Tip()));
  RunFor(150);
  EXPECT_EQ(Frame().notifications.size(), 1u);
  EXPECT_TRUE(IsWindowVisible(Tip()));
  EXPECT_EQ(TipText(), "Zoom More");
}

TEST_F(ToolbarTest, TheTipIsAYellowBoxBelowThePointerThatTakesNothingFromTheFrame) {
  SetFocus(frame);
  const POINT p = CentreOnScreen(toolbar, IndexOf(40018));
  Hover(IndexOf(40018), 700);
  ASSERT_TRUE(IsWindowVisible(Tip()));
  // The tip must not take activation or focus from the frame.
  EXPECT_EQ(GetActiveWindow(), frame);
  EXPECT_EQ(GetFocus(), frame);
  RECT box;
  GetWindowRect(Tip(), &box);
  // Its top lies below the pointer but at most 24 pixels below, and it is wider than 40 pixels.
  EXPECT_GT(box.top, p.y);
  EXPECT_LE(box.top, p.y + 24);
  EXPECT_GT(box.right - box.left, 40);
  const brisvo::display::ScreenImage image = screen->Snapshot();
  // Black corners form the border; the pixel inside the bottom-left corner is the box's fill
  // colour.
  EXPECT_EQ(image.At(box.left, box.top), kBlack);
  EXPECT_EQ(image.At(box.right - 1, box.bottom - 1), kBlack);
  EXPECT_EQ(image.At(box.left + 1, box.bottom - 2), 0xFFFFE1u);
  int dark = 0;
  for (int y = box.top + 1; y < box.bottom - 1; ++y)
    for (int x = box.left + 1; x < box.right - 1; ++x) dark += (image.At(x, y) & 0xFFFFFF) < 0x404040;
  EXPECT_GT(dark, 20);  // the text
}

// Once one tip is up, sliding slowly along the toolbar shows each button's tip as soon
// as the pointer reaches it, and none over the gaps between the clusters.
TEST_F(ToolbarTest, SlidingAlongTheToolbarShowsEachButtonsTipAtOnce) {
  // One tip must be up first; after that each 3-pixel, 30 ms step must show the tip of the button
  // under the pointer without a fresh rest, and none over separators.
  Hover(IndexOf(40001), brisvo::comctl::kTooltipInitialDelay + 100);
  ASSERT_TRUE(IsWindowVisible(Tip()));
  const POINT first = CentreOnScreen(toolbar, IndexOf(40001));
  const RECT last = ItemRect(toolbar, static_cast<int>(ViewerTable().size()) - 1);
  const int endX = OnScreen(toolbar, POINT{last.right - 1, 0}).x;
  std::vector<std::string> seen;
  // Steps of 3 pixels are narrower than any entry, so every button and separator is visited.
  for (int x = first.x; x <= endX; x += 3) {
    screen->MouseMove(x, first.y);
    RunFor(30);  // a slow slide: far less than the wait for a first tip
    POINT inToolbar{x, first.y};
    ScreenToClient(toolbar, &inToolbar);
    int under = -1;
    for (std::size_t i = 0; i < ViewerTable().size(); ++i) {
      const RECT r = ItemRect(toolbar, static_cast<int>(i));
      if (ViewerTable()[i].command && inToolbar.x >= r.left && inToolbar.x < r.right) under = static_cast<int>(i);
    }
    if (under < 0) {
      EXPECT_FALSE(IsWindowVisible(Tip())) << "over a gap at x " << x;
      continue;
    }
    ASSERT_TRUE(IsWindowVisible(Tip())) << "no tip on button " << under << " at x " << x;
    const std::string text = TipText();
    EXPECT_EQ(text, TipOf(ViewerTable()[static_cast<std::size_t>(under)].command));
    // Runs of the same text collapse to one, so seen must list every button's tip once, in table
    // order.
    if (seen.empty() || seen.back() != text) seen.push_back(text);
  }
  std::vector<std::string> expected;
  for (const TableEntry& entry : ViewerTable())
    if (entry.command) expected.push_back(TipOf(entry.command));
  EXPECT_EQ(seen, expected);
}

TEST_F(ToolbarTest, LeavingTheToolbarHidesTheTipAtOnceAndTheNextOneWaitsAgain) {
  Hover(IndexOf(40018), brisvo::comctl::kTooltipInitialDelay + 100);
  ASSERT_TRUE(IsWindowVisible(Tip()));
  // Into the frame below the toolbar; after one watch period the tip is hidden and no timer of any
  // window remains pending.
  screen->MouseMove(kFrameX + 300, kFrameY + 300);  // into the frame below the toolbar
  RunFor(brisvo::comctl::kTooltipWatchPeriod + 10);
  EXPECT_FALSE(IsWindowVisible(Tip()));
  EXPECT_EQ(brisvo::user::MillisecondsToNextTimer(nullptr), -1);  // nothing left ticking
  // Back on another button: the first tip waits for the pointer to rest again.
  Hover(IndexOf(40019), brisvo::comctl::kTooltipInitialDelay - 100);
  EXPECT_FALSE(IsWindowVisible(Tip()));
  RunFor(200);
  EXPECT_TRUE(IsWindowVisible(Tip()));
  EXPECT_EQ(TipText(), "Negative (Shift+N)");
}

// Clicks outside the toolbar, between hovers, take nothing from the next hover.
TEST_F(ToolbarTest, EveryHoverShowsItsTipWhateverHappenedBetween) {
  // Alternates two buttons over four rounds with a click in the frame between hovers.
  for (int round = 0; round < 4; ++round) {
    const int command = round % 2 ? 40018 : 40001;
    Hover(IndexOf(command), brisvo::comctl::kTooltipInitialDelay + 100);
    EXPECT_TRUE(IsWindowVisible(Tip())) << "round " << round;
    EXPECT_EQ(TipText(), TipOf(command));
    screen->MouseMove(kFrameX + 300, kFrameY + 300);
    RunFor(100);
    EXPECT_FALSE(IsWindowVisible(Tip())) << "round " << round;
    screen->Click(kFrameX + 300, kFrameY + 300);
    RunFor(100);
  }
  // A tip that went by itself, then the pointer away and back: it shows again.
  Hover(IndexOf(40001), brisvo::comctl::kTooltipInitialDelay + 100);
  // After the tip hides by itself, leaving and returning must bring it up again.
  RunFor(brisvo::comctl::kTooltipShowTime + 200);
  ASSERT_FALSE(IsWindowVisible(Tip()));
  screen->MouseMove(kFrameX + 300, kFrameY + 300);
  RunFor(100);
  Hover(IndexOf(40001), brisvo::comctl::kTooltipInitialDelay + 100);
  EXPECT_TRUE(IsWindowVisible(Tip()));
}

TEST_F(ToolbarTest, PressingAButtonHidesTheTipAndTheNextWaitsForARest) {
  Hover(IndexOf(40001), brisvo::comctl::kTooltipInitialDelay + 100);
  ASSERT_TRUE(IsWindowVisible(Tip()));
  const POINT p = CentreOnScreen(toolbar, IndexOf(40001));
  // A press hides the tip, and after release the next button's tip waits a full rest.
  screen->MouseDown(p.x, p.y, 1);
  Pump();
  EXPECT_FALSE(IsWindowVisible(Tip()));
  screen->MouseUp(p.x, p.y, 1);
  Pump();
  Hover(IndexOf(40018), 100);
  EXPECT_FALSE(IsWindowVisible(Tip()));
  RunFor(brisvo::comctl::kTooltipInitialDelay);
  EXPECT_TRUE(IsWindowVisible(Tip()));
}

TEST_F(ToolbarTest, AClickHidesTheTipAndItStaysAwayUntilThePointerLeaves) {
  const int index = IndexOf(40001);
  Hover(index, 700);
  ASSERT_TRUE(IsWindowVisible(Tip()));
  ClickEntry(index);
  EXPECT_FALSE(IsWindowVisible(Tip()));
  // After a click the tip stays hidden while the pointer stays on the button; moving over the
  // leading separator and back shows it again.
  RunFor(1500);
  EXPECT_FALSE(IsWindowVisible(Tip()));
  Hover(0, 100);  // the separator before it
  Hover(index, 700);
  EXPECT_TRUE(IsWindowVisible(Tip()));
}

TEST_F(ToolbarTest, ATipGoesByItselfAfterAWhile) {
  Hover(IndexOf(40032), 700);
  ASSERT_TRUE(IsWindowVisible(Tip()));
  // The tip hides by itself after its show time; once the pointer leaves, no timer remains.
  RunFor(brisvo::comctl::kTooltipShowTime + 200);
  EXPECT_FALSE(IsWindowVisible(Tip()));
  screen->MouseMove(kFrameX + 300, kFrameY + 300);
  RunFor(brisvo::comctl::kTooltipWatchPeriod + 10);
  EXPECT_EQ(brisvo::user::MillisecondsToNextTimer(nullptr), -1);  // nothing left ticking once the pointer left
}

TEST_F(ToolbarTest, NoTipWhileTheFrameIsNotActive) {
  // A second top-level frame becomes active, and then hovering the toolbar of the first frame
  // shows no tip.
  HWND other = CreateWindowExA(0, "ComctlFrame", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 500, 200, 150,
                               nullptr, nullptr, Module(), nullptr);
  Pump();
  ASSERT_EQ(GetActiveWindow(), other);
  Hover(IndexOf(40001), 700);
  EXPECT_FALSE(IsWindowVisible(Tip()));
}

TEST_F(ToolbarTest, TheParentMayAnswerInTheRecordOrWithAStringResource) {
  // Notifications are not cleared, so after three hovers the count is 3; with Answer::Nothing the
  // request is still sent but no tip shows.
  Frame().answer = Answer::CopyIntoRecord;
  Hover(IndexOf(40051), 700);
  EXPECT_EQ(TipText(), "Flip (Ctrl+F)");
  screen->MouseMove(kFrameX + 300, kFrameY + 300);
  RunFor(1000);

  Frame().answer = Answer::ResourceId;
  Hover(IndexOf(40048), 700);
  EXPECT_EQ(TipText(), "Rotate Left (Ctrl+L)");
  screen->MouseMove(kFrameX + 300, kFrameY + 300);
  RunFor(1000);

  Frame().answer = Answer::Nothing;
  Hover(IndexOf(40049), 700);
  EXPECT_EQ(Frame().notifications.size(), 3u);
  EXPECT_FALSE(IsWindowVisible(Tip()));
}

TEST_F(ToolbarTest, DestroyingTheToolbarTakesItsTipAndTimersAlong) {
  Hover(IndexOf(40001), 700);
  const HWND tip = Tip();
  ASSERT_TRUE(IsWindowVisible(tip));
  // Destroying the toolbar must destroy its tip window and kill every pending timer.
  DestroyWindow(toolbar);
  EXPECT_FALSE(IsWindow(tip));
  EXPECT_EQ(brisvo::user::MillisecondsToNextTimer(nullptr), -1);
}

// ---- Creation ----

TEST_F(ComctlTest, ToolbarCreationChecksItsArguments) {
  const std::vector<TBBUTTON> buttons = ViewerButtons();
  const int count = static_cast<int>(buttons.size());
  // Rejected in turn: no parent, a null table with a nonzero count, a negative count, and a record
  // size of 4.
  EXPECT_EQ(CreateToolbarEx(nullptr, WS_CHILD, 1, 24, Module(), kStripId, buttons.data(), count, 20, 20, 20, 20,
                            sizeof(TBBUTTON)),
            nullptr);
  EXPECT_EQ(CreateToolbarEx(frame, WS_CHILD, 1, 24, Module(), kStripId, nullptr, 3, 20, 20, 20, 20, sizeof(TBBUTTON)),
            nullptr);
  EXPECT_EQ(CreateToolbarEx(frame, WS_CHILD, 1, 24, Module(), kStripId, buttons.data(), -1, 20, 20, 20, 20,
                            sizeof(TBBUTTON)),
            nullptr);
  EXPECT_EQ(CreateToolbarEx(frame, WS_CHILD, 1, 24, Module(), kStripId, buttons.data(), count, 20, 20, 20, 20, 4),
            nullptr);
  // The classic 20-byte record size reads the same table.
  HWND classic = CreateToolbarEx(frame, WS_CHILD, 1, 24, Module(), kStripId, buttons.data(), count, 20, 20, 20, 20, 20);
  ASSERT_NE(classic, nullptr);
  EXPECT_EQ(SendMessageA(classic, TB_BUTTONCOUNT, 0, 0), 37);
  // Without TBSTYLE_TOOLTIPS there is no tip; a missing strip leaves blank buttons.
  EXPECT_EQ(brisvo::comctl::ToolbarTooltipWindow(classic), nullptr);
  // Strip ID 999 still yields a toolbar, with blank buttons.
  HWND blank = CreateToolbarEx(frame, WS_CHILD | WS_VISIBLE, 2, 24, Module(), 999, buttons.data(), count, 20, 20, 20,
                               20, sizeof(TBBUTTON));
  EXPECT_NE(blank, nullptr);
}

}  // namespace
