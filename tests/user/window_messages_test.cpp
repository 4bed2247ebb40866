// Windows and messages: creation order, nesting, destruction, the close box, the quit
// message, and calls on handles that name no window.
#include <cstring>

#include "common/large_blocks.h"
#include "support/mapping_state.h"
#include "user_fixture.h"

namespace brisvo::user::testing {
namespace {

using WindowMessagesTest = UserTest;

// What the WM_CREATE handler saw, kept in a global so the test can read it after CreateWindowExA
// returns.
struct CreationSeen {
  void* param = nullptr;
  std::string name;
  int cx = 0;
  bool clientKnown = false;
};
CreationSeen seenAtCreate;

// Copies the CREATESTRUCTA fields and checks that the client rectangle already has a width during
// WM_CREATE, then logs like LoggingProcedure.
LRESULT CALLBACK RecordingCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    seenAtCreate.param = creation->lpCreateParams;
    seenAtCreate.name = creation->lpszName;
    seenAtCreate.cx = creation->cx;
    RECT client;
    // True only if GetClientRect succeeds and the client is wider than zero.
    seenAtCreate.clientKnown = GetClientRect(window, &client) && client.right > 0;
  }
  return LoggingProcedure(window, message, wParam, lParam);
}

TEST_F(WindowMessagesTest, CreationSendsCreateThenSizeThenMoveBeforeReturning) {
  ASSERT_NE(RegisterTestClass("OrderClass", RecordingCreate), 0);
  int marker = 0;
  // &marker is the creation parameter that must come back in lpCreateParams.
  HWND window = CreateWindowExA(0, "OrderClass", "Title", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, &marker);
  ASSERT_NE(window, nullptr);
  const std::vector<UINT> expected{WM_CREATE, WM_SIZE, WM_MOVE};
  // The window is created without WS_VISIBLE, and the log holds exactly these three messages in
  // this order.
  EXPECT_EQ(LoggedNumbers(), expected);
  EXPECT_EQ(seenAtCreate.param, &marker);
  EXPECT_EQ(seenAtCreate.name, "Title");
  EXPECT_TRUE(seenAtCreate.clientKnown);

  // CW_USEDEFAULT: three quarters of the work area.
  RECT rect;
  ASSERT_TRUE(GetWindowRect(window, &rect));
  const RECT work = Screen().WorkArea();
  // Each side is three quarters of the work area's, rounded down: a work area 800 wide gives 600.
  EXPECT_EQ(rect.right - rect.left, (work.right - work.left) * 3 / 4);
  EXPECT_EQ(rect.bottom - rect.top, (work.bottom - work.top) * 3 / 4);
  EXPECT_EQ(seenAtCreate.cx, rect.right - rect.left);  // the size CW_USEDEFAULT gave

  RECT client;
  GetClientRect(window, &client);
  // at(0) fails the test if no WM_SIZE was logged.
  const LoggedMessage size = Logged(WM_SIZE).at(0);
  EXPECT_EQ(size.wParam, static_cast<WPARAM>(SIZE_RESTORED));
  // The low and high words of lParam are the client width and height.
  EXPECT_EQ(LOWORD(size.lParam), client.right);
  EXPECT_EQ(HIWORD(size.lParam), client.bottom);
  // Created hidden: nothing on screen yet.
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(Screen().Find(DisplayId(window))->visible);
}

// Answers WM_CREATE with -1, which the test expects to refuse the window.
LRESULT CALLBACK RefusingCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({window, message, wParam, lParam});
  if (message == WM_CREATE) return -1;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(WindowMessagesTest, CreateAnsweringMinusOneDestroysTheWindowAndReturnsNull) {
  ASSERT_NE(RegisterTestClass("RefuseClass", RefusingCreate), 0);
  HWND window = CreateWindowExA(0, "RefuseClass", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(window, nullptr);
  // The refused window still receives WM_DESTROY and WM_NCDESTROY before CreateWindowExA returns
  // null.
  const std::vector<UINT> expected{WM_CREATE, WM_DESTROY, WM_NCDESTROY};
  EXPECT_EQ(LoggedNumbers(), expected);
  // The handle the procedure saw no longer names a window.
  EXPECT_FALSE(IsWindow(Log().at(0).window));
  EXPECT_TRUE(TopLevelWindows().empty());
}

TEST_F(WindowMessagesTest, UnknownClassOrChildWithoutParentCreatesNothing) {
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr), nullptr);
  ASSERT_NE(RegisterTestClass("OrphanClass", LoggingProcedure), 0);
  EXPECT_EQ(CreateWindowExA(0, "OrphanClass", "", WS_CHILD, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr), nullptr);
  // Neither attempt delivered any message.
  EXPECT_TRUE(Log().empty());
}

// WM_USER sends WM_USER + 1 to the same window with wParam + 1 and adds one to the answer; WM_USER
// + 1 answers ten times wParam.
LRESULT CALLBACK SendsToItself(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({window, message, wParam, lParam});
  if (message == WM_USER) return SendMessageA(window, WM_USER + 1, wParam + 1, 0) + 1;
  if (message == WM_USER + 1) return static_cast<LRESULT>(wParam) * 10;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(WindowMessagesTest, AProcedureSendingToItselfRunsNestedAndGetsTheAnswer) {
  ASSERT_NE(RegisterTestClass("SelfClass", SendsToItself), 0);
  HWND window = CreateWindowExA(0, "SelfClass", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  Log().clear();
  // wParam 4 sends 5, which answers 50, and 50 + 1 = 51.
  EXPECT_EQ(SendMessageA(window, WM_USER, 4, 0), 51);
  const std::vector<UINT> expected{WM_USER, WM_USER + 1};
  EXPECT_EQ(LoggedNumbers(), expected);
}

// A parent that lays out its child in WM_SIZE, as a frame window does.
HWND layoutChild = nullptr;
// Creates its child in WM_CREATE and fits it to the client below a 10-pixel band in WM_SIZE;
// layoutChild is set only when the nested CreateWindowExA returns.
LRESULT CALLBACK LayoutParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({window, message, wParam, lParam});
  if (message == WM_CREATE) {
    layoutChild = CreateWindowExA(0, "LayoutChild", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window, nullptr, nullptr,
                                  nullptr);
    return 0;
  }
  if (message == WM_SIZE) {
    // FALSE: the child is moved without a repaint request.
    MoveWindow(layoutChild, 0, 10, LOWORD(lParam), HIWORD(lParam) - 10, FALSE);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(WindowMessagesTest, ChildSizedFromItsParentsSizeGetsItsOwnSizeNestedInside) {
  // The child class is registered first because the parent's WM_CREATE creates the child.
  ASSERT_NE(RegisterTestClass("LayoutChild", LoggingProcedure), 0);
  ASSERT_NE(RegisterTestClass("LayoutParent", LayoutParent), 0);
  HWND parent =
      CreateWindowExA(0, "LayoutParent", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  ASSERT_TRUE(IsWindow(layoutChild));
  EXPECT_EQ(GetParent(layoutChild), parent);

  // The child's own WM_SIZE comes while the parent's is still running: right after it.
  std::vector<std::pair<HWND, UINT>> order;
  for (const LoggedMessage& entry : Log())
    if (entry.message == WM_SIZE || entry.message == WM_CREATE) order.emplace_back(entry.window, entry.message);
  // The child's first WM_SIZE comes during its own creation; the last comes from the parent's
  // WM_SIZE handler calling MoveWindow.
  const std::vector<std::pair<HWND, UINT>> expected{
      {parent, WM_CREATE}, {layoutChild, WM_CREATE}, {layoutChild, WM_SIZE}, {parent, WM_SIZE}, {layoutChild, WM_SIZE}};
  EXPECT_EQ(order, expected);
  RECT client;
  GetClientRect(layoutChild, &client);
  EXPECT_EQ(client.right, 300);
  // The parent's 300 x 200 client less the 10-pixel band gives 300 x 190.
  EXPECT_EQ(client.bottom, 190);
  const LoggedMessage last = Logged(WM_SIZE).back();
  EXPECT_EQ(last.window, layoutChild);
  EXPECT_EQ(last.lParam, MAKELPARAM(300, 190));
}

TEST_F(WindowMessagesTest, DestroyingSendsDestroyParentFirstAndNcDestroyChildFirst) {
  ASSERT_NE(RegisterTestClass("TreeClass", LoggingProcedure), 0);
  HWND parent = CreateWindowExA(0, "TreeClass", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExA(0, "TreeClass", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  Log().clear();
  EXPECT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> order;
  for (const LoggedMessage& entry : Log()) order.emplace_back(entry.window, entry.message);
  // WM_DESTROY reaches the parent before the child; WM_NCDESTROY reaches the child before the
  // parent.
  const std::vector<std::pair<HWND, UINT>> expected{
      {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowMessagesTest, CallsOnNullOrDestroyedWindowsReturnZeroAndDoNothing) {
  ASSERT_NE(RegisterTestClass("GoneClass", LoggingProcedure), 0);
  HWND window = CreateWindowExA(0, "GoneClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr,
                                nullptr);
  ASSERT_TRUE(DestroyWindow(window));
  Log().clear();
  // The same checks run once for a null handle and once for a destroyed one.
  for (HWND handle : {static_cast<HWND>(nullptr), window}) {
    EXPECT_EQ(SendMessageA(handle, WM_USER, 1, 2), 0);
    EXPECT_EQ(DefWindowProcA(handle, WM_GETTEXTLENGTH, 0, 0), 0);
    MSG msg{handle, WM_USER, 0, 0, 0, {0, 0}};
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(DestroyWindow(handle));
    // Set to non-zero values, but only the FALSE result is checked.
    RECT rect{1, 2, 3, 4};
    EXPECT_FALSE(GetClientRect(handle, &rect));
    EXPECT_EQ(GetWindowLongA(handle, GWL_STYLE), 0);
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 5, 0};
    EXPECT_EQ(SetScrollInfo(handle, SB_VERT, &info, TRUE), 0);
    EXPECT_FALSE(GetScrollInfo(handle, SB_VERT, &info));
  }
  RECT rect{0, 0, 5, 5};
  EXPECT_FALSE(InvalidateRect(window, &rect, TRUE));
  EXPECT_EQ(GetDC(window), nullptr);
  EXPECT_FALSE(PostMessageA(window, WM_USER, 0, 0));
  // No call on either handle delivered any message to a procedure.
  EXPECT_TRUE(Log().empty());
}

TEST_F(WindowMessagesTest, CloseBoxPostsCloseWhichDestroysTheWindow) {
  ASSERT_NE(RegisterTestClass("CloseClass", LoggingProcedure), 0);
  HWND window = CreateWindowExA(0, "CloseClass", "Doc", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150, nullptr,
                                nullptr, nullptr, nullptr);
  const display::TopLevelId id = DisplayId(window);
  ASSERT_NE(id, 0u);
  Pump();
  Log().clear();
  // Stands in for the user pressing the title bar's close box.
  Screen().RequestClose(id);
  Pump();
  std::vector<UINT> seen;
  // Other logged messages are ignored; only the order of these three is checked.
  for (UINT message : LoggedNumbers())
    if (message == WM_CLOSE || message == WM_DESTROY || message == WM_NCDESTROY) seen.push_back(message);
  const std::vector<UINT> expected{WM_CLOSE, WM_DESTROY, WM_NCDESTROY};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(IsWindow(window));
  // The window is gone from the display as well.
  EXPECT_FALSE(Screen().Find(id).has_value());
}

TEST_F(WindowMessagesTest, CloseBoxOfADisabledWindowDoesNothing) {
  ASSERT_NE(RegisterTestClass("CloseClass", LoggingProcedure), 0);
  HWND window = CreateWindowExA(0, "CloseClass", "Doc", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150, nullptr,
                                nullptr, nullptr, nullptr);
  // Disabled, so the close request below must neither send WM_CLOSE nor destroy it.
  EnableWindow(window, FALSE);
  Pump();
  Log().clear();
  Screen().RequestClose(DisplayId(window));
  Pump();
  EXPECT_TRUE(Logged(WM_CLOSE).empty());
  EXPECT_TRUE(IsWindow(window));
}

TEST_F(WindowMessagesTest, QuitComesAfterPostedMessagesWithItsCode) {
  ASSERT_NE(RegisterTestClass("QuitClass", LoggingProcedure), 0);
  HWND window = CreateWindowExA(0, "QuitClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  PostMessageA(window, WM_USER, 7, 0);
  PostQuitMessage(3);
  MSG msg;
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  EXPECT_EQ(msg.wParam, 7u);
  // GetMessageA returns FALSE for WM_QUIT, still filling msg with the code given to
  // PostQuitMessage.
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(WindowMessagesTest, ATimerComesThroughTheQueueOnceItsTimeHasPassed) {
  ASSERT_NE(RegisterTestClass("TimerClass", LoggingProcedure), 0);
  HWND window = CreateWindowExA(0, "TimerClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const DWORD start = GetTickCount();
  // SetTimer with a window returns the id it was given.
  ASSERT_EQ(SetTimer(window, 7, 100, nullptr), 7u);
  PostMessageA(window, WM_USER, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));  // posted messages first
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(msg.hwnd, window);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_GE(GetTickCount() - start, 100u);  // the wait let the time pass
  EXPECT_TRUE(KillTimer(window, 7));
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));  // nothing left: the display quits
}

// A block a command released stays as it is for the next command to reuse, and is offered to
// the system once the loop waits for input; a message already queued comes first.
TEST_F(WindowMessagesTest, KeptPictureMemoryIsOfferedBackWhenTheLoopWaits) {
  // Starts with no kept blocks, so the counts below concern this block alone.
  platform::ReleaseKeptBlocks();
  constexpr std::size_t kBytes = std::size_t{16} << 20;
  void* block = platform::TakeLargeBlock(kBytes);
  ASSERT_NE(block, nullptr);
  // Every byte is written, so all pages of the 16 MiB block are touched before it is given back.
  std::memset(block, 0x77, kBytes);
  ASSERT_TRUE(platform::GiveBackLargeBlock(block));

  // A queued quit message is returned without waiting, so the block must not have been offered
  // yet.
  PostQuitMessage(0);
  MSG msg;
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(brisvo::testing::LazyFreeBytesAround(block), 0u) << "offered before the loop waited";

  std::uint64_t offeredWhileWaiting = 0;
  // Runs while the loop waits and records how much of the block has been offered by then.
  Screen().SetIdleHandler([&] {
    offeredWhileWaiting = brisvo::testing::LazyFreeBytesAround(block);
    return false;
  });
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  Screen().SetIdleHandler(nullptr);
  EXPECT_GT(offeredWhileWaiting, kBytes / 2);  // a few pages are counted late
  // Releases the block, so later tests start with none kept.
  platform::ReleaseKeptBlocks();
}

TEST_F(WindowMessagesTest, DisplayQuitEndsTheMessageLoop) {
  // With no script, the headless display reports Quit once nothing is left to wait for.
  MSG msg;
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(WindowMessagesTest, ClassesRegisterOnceByNameWhateverTheCase) {
  ATOM atom = RegisterTestClass("Brisvo Unique", LoggingProcedure);
  ASSERT_NE(atom, 0);
  WNDCLASSA again{};
  again.lpfnWndProc = LoggingProcedure;
  again.lpszClassName = "BRISVO UNIQUE";
  // Registering the same name in capitals fails, so names are compared without regard to case.
  EXPECT_EQ(RegisterClassA(&again), 0);
  HWND window = CreateWindowExA(0, MAKEINTRESOURCEA(atom), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
  ASSERT_NE(window, nullptr);
  char name[64];
  // The length copied is 13, without the terminator.
  EXPECT_EQ(GetClassNameA(window, name, sizeof name), 13);
  EXPECT_STREQ(name, "Brisvo Unique");
  // A 4-byte buffer takes three characters and the terminator.
  EXPECT_EQ(GetClassNameA(window, name, 4), 3);
  EXPECT_STREQ(name, "Bri");
}

TEST_F(WindowMessagesTest, ClassBackgroundBrushReadsAndChanges) {
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  ASSERT_NE(RegisterTestClass("BrushClass", LoggingProcedure, black), 0);
  HWND window = CreateWindowExA(0, "BrushClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30, nullptr, nullptr, nullptr,
                                nullptr);
  // The brush handle is compared as the DWORD that GetClassLongA returns.
  EXPECT_EQ(GetClassLongA(window, GCL_HBRBACKGROUND), static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(black)));
  HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
  const DWORD previous =
      SetClassLongA(window, GCL_HBRBACKGROUND, static_cast<LONG>(reinterpret_cast<std::uintptr_t>(green)));
  EXPECT_EQ(previous, static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(black)));
  EXPECT_EQ(GetClassLongA(window, GCL_HBRBACKGROUND), static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(green)));
  InvalidateRect(window, nullptr, TRUE);
  // UpdateWindow paints at once, before any Pump, and the new class brush erases the background.
  UpdateWindow(window);
  EXPECT_EQ(ScreenPixel(5, 5), RGB(0, 200, 0));

  // A system colour index + 1 names that colour.
  SetClassLongA(window, GCL_HBRBACKGROUND, COLOR_BTNFACE + 1);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  EXPECT_EQ(ScreenPixel(5, 5), RGB(192, 192, 192));
}

// Doubled and Tripled answer WM_USER with wParam times two or three, so the answer shows which
// procedure ran.
LRESULT CALLBACK Doubled(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return static_cast<LRESULT>(wParam) * 2;
  return DefWindowProcA(window, message, wParam, lParam);
}
LRESULT CALLBACK Tripled(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return static_cast<LRESULT>(wParam) * 3;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(WindowMessagesTest, WindowLongsKeepIdsUserDataExtraBytesAndProcedures) {
  ASSERT_NE(RegisterTestClass("LongParent", LoggingProcedure), 0);
  // Eight extra bytes: one LONG at offset 0 and one at offset 4.
  ASSERT_NE(RegisterTestClass("LongClass", Doubled, nullptr, 0, 8), 0);
  HWND parent = CreateWindowExA(0, "LongParent", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  // On a child window the HMENU argument is its id, 1234.
  HWND child = CreateWindowExA(0, "LongClass", "", WS_CHILD, 0, 0, 5, 5, parent, reinterpret_cast<HMENU>(1234),
                               reinterpret_cast<HINSTANCE>(0x10000), nullptr);
  EXPECT_EQ(GetWindowLongA(child, GWL_ID), 1234);
  EXPECT_EQ(GetWindowLongA(child, GWL_HINSTANCE), 0x10000);
  EXPECT_EQ(GetWindowLongA(child, 0), 0);
  // SetWindowLongA returns the previous value, zero for fresh extra bytes.
  EXPECT_EQ(SetWindowLongA(child, 0, -5), 0);
  EXPECT_EQ(SetWindowLongA(child, 4, 77), 0);
  EXPECT_EQ(GetWindowLongA(child, 0), -5);
  EXPECT_EQ(GetWindowLongA(child, 4), 77);
  // A LONG at offset 5 would run to byte 9, past the 8 extra bytes: it reads zero, and the write
  // below leaves offset 4 unchanged.
  EXPECT_EQ(GetWindowLongA(child, 5), 0);  // past the extra bytes
  EXPECT_EQ(SetWindowLongA(child, 5, 1), 0);
  EXPECT_EQ(GetWindowLongA(child, 4), 77);
  SetWindowLongA(child, GWL_USERDATA, 99);
  EXPECT_EQ(GetWindowLongA(child, GWL_USERDATA), 99);

  EXPECT_EQ(GetWindowLongA(child, GWL_STYLE) & static_cast<LONG>(WS_VISIBLE), 0);
  ShowWindow(child, SW_SHOW);
  EXPECT_NE(GetWindowLongA(child, GWL_STYLE) & static_cast<LONG>(WS_VISIBLE), 0);

  // A procedure read out can be put back and called through CallWindowProcA.
  const LONG original = GetWindowLongA(child, GWL_WNDPROC);
  ASSERT_NE(original, 0);
  HWND other = CreateWindowExA(0, "LongParent", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  RegisterTestClass("TripledClass", Tripled);
  HWND tripled = CreateWindowExA(0, "TripledClass", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  const LONG tripling = GetWindowLongA(tripled, GWL_WNDPROC);
  // Swapping procedures returns the old one; the child then answers 5 with 15.
  EXPECT_EQ(SetWindowLongA(child, GWL_WNDPROC, tripling), original);
  EXPECT_EQ(SendMessageA(child, WM_USER, 5, 0), 15);
  // LONG to DWORD to uintptr_t zero-extends the value rather than sign-extending it.
  const auto originalProcedure = reinterpret_cast<WNDPROC>(static_cast<std::uintptr_t>(static_cast<DWORD>(original)));
  // Calling the saved procedure still gives Doubled's answer, 10.
  EXPECT_EQ(CallWindowProcA(originalProcedure, child, WM_USER, 5, 0), 10);
  EXPECT_EQ(SetWindowLongA(child, GWL_WNDPROC, 12345), 0);  // not a procedure: refused
  // The refused value leaves Tripled in place.
  EXPECT_EQ(SendMessageA(child, WM_USER, 5, 0), 15);
  DestroyWindow(other);
}

TEST_F(WindowMessagesTest, WindowTextGoesToTheTitleBar) {
  ASSERT_NE(RegisterTestClass("TextClass", LoggingProcedure), 0);
  HWND window = CreateWindowExA(0, "TextClass", "First", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
  EXPECT_EQ(Screen().Find(DisplayId(window))->title, "First");
  Log().clear();
  // One WM_SETTEXT is sent and the display's title follows.
  EXPECT_TRUE(SetWindowTextA(window, "Brisvo Viewer - x"));
  EXPECT_EQ(Logged(WM_SETTEXT).size(), 1u);
  EXPECT_EQ(Screen().Find(DisplayId(window))->title, "Brisvo Viewer - x");
  char buffer[8];
  // An 8-byte buffer takes 7 characters and the terminator; the full length is 17.
  EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "Brisvo ");
  EXPECT_EQ(GetWindowTextLengthA(window), 17);
}

TEST_F(WindowMessagesTest, ShowMaximizedFillsTheWorkArea) {
  // Resets to an 800 x 600 screen, so the maximized size is known.
  brisvo::test::ResetPlatform(800, 600);
  ASSERT_NE(RegisterTestClass("MaxClass", LoggingProcedure), 0);
  HWND window = CreateWindowExA(0, "MaxClass", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
  Log().clear();
  // FALSE because the window was hidden before the call.
  EXPECT_FALSE(ShowWindow(window, SW_SHOWMAXIMIZED));
  RECT rect;
  GetWindowRect(window, &rect);
  const RECT work = Screen().WorkArea();
  EXPECT_EQ(rect.left, work.left);
  EXPECT_EQ(rect.top, work.top);
  EXPECT_EQ(rect.right, work.right);
  EXPECT_EQ(rect.bottom, work.bottom);
  ASSERT_FALSE(Logged(WM_SIZE).empty());
  EXPECT_EQ(Logged(WM_SIZE).back().wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
  // The maximized client is reported as the full 800 x 600.
  EXPECT_EQ(Logged(WM_SIZE).back().lParam, MAKELPARAM(800, 600));
  const auto shown = Screen().Find(DisplayId(window));
  EXPECT_TRUE(shown->visible);
  EXPECT_TRUE(shown->maximized);
  EXPECT_EQ(shown->bounds.right, 800);
  EXPECT_EQ(GetActiveWindow(), window);
}

TEST_F(WindowMessagesTest, TheDesktopResizingAWindowSendsWmSizeAndRepaintsIt) {
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  ASSERT_NE(RegisterTestClass("ResizeClass", LoggingProcedure, white), 0);
  HWND window = CreateWindowExA(0, "ResizeClass", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                nullptr, nullptr, nullptr);
  Pump();
  Log().clear();
  // The display resizes the window, as a user dragging its border would.
  Screen().ResizeWindow(DisplayId(window), 400, 300);
  Pump();
  ASSERT_FALSE(Logged(WM_SIZE).empty());
  EXPECT_EQ(Logged(WM_SIZE).back().lParam, MAKELPARAM(400, 300));
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, 400);
  EXPECT_EQ(rect.bottom - rect.top, 300);
  EXPECT_FALSE(Logged(WM_PAINT).empty());
  // The bottom-right pixel of the 400 x 300 window at (10, 10) is painted with the class's white
  // brush.
  EXPECT_EQ(ScreenPixel(10 + 399, 10 + 299), RGB(255, 255, 255));
  EXPECT_EQ(Screen().WindowImage(DisplayId(window)).width, 400);
}

}  // namespace
}  // namespace brisvo::user::testing
