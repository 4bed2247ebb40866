// The program's resource tables, read as tables and loaded through a registered module:
// the menu tree and its texts, the accelerator table, the tooltip strings and the dialog
// templates, and the dialogs, menus, keys and pictures the platform builds from them.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "display/headless/headless_display.h"
#include "resources/commands.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "support/platform_reset.h"
#include "user/controls/controls.h"
#include "user/menu.h"
#include "win32.h"

namespace {

// Registers the program's resource module on the first call only, through a function-local static,
// and hands back that same handle on every later call. All tests therefore load from one
// registration, even after the platform is reset.
HINSTANCE Instance() {
  static const HINSTANCE instance = RegisterResourceModule(ProgramResources());
  return instance;
}

// Wraps an integer resource id as the pointer-typed name that the A-suffixed loaders take, through
// the standard MAKEINTRESOURCEA macro.
LPCSTR Name(int id) { return MAKEINTRESOURCEA(id); }

// ---- Menu 102 ----

// The tree, one line per item, indented two spaces per level: a popup as [text], a
// separator as ---, a command as its number.
const std::vector<std::string> kMenuOutline = {
    "[&File]",
    "  40001", "  40003", "  ---", "  40004", "  40005", "  ---", "  40006",
    "[&Edit]",
    "  40007", "  40008", "  40009", "  ---", "  40035",
    "[&View]",
    "  40011",
    "[&Image]",
    "  40012", "  40013", "  ---",
    "  [&Zoom]",
    "    40014", "    40015", "    ---", "    40016", "    40032",
    "  ---",
    "  [&Rotate           ]",
    "    40048", "    40049",
    "  ---", "  40051",
    "[&Color]",
    "  40018", "  ---",
    "  [&Effects]",
    "    40019", "    ---", "    40036", "    40037", "    40038", "    40039", "    40040", "    40041",
    "[&Pattern]",
    "  40042", "  40043", "  ---", "  40044", "  40045", "  ---", "  40046", "  40047",
    "[&Help]",
    "  40024", "  ---", "  40052", "  ---", "  40025", "  ---", "  40026",
};

// One expected menu item: the command it sends and its exact item text, including the spaces and
// accelerator hint inside the string.
struct MenuText {
  UINT id;
  const char* text;
};

// Every command with a menu item, and its text exactly.
const MenuText kMenuTexts[] = {
    {40001, "&Open          Ctrl + O"},
    {40003, "&Close       "},
    {40004, "&Save           Ctrl + S"},
    {40005, "Save &As"},
    {40006, "&Exit            Ctrl + Q"},
    {40007, "Cu&t             Ctrl + X"},
    {40008, "&Copy          Ctrl + C"},
    {40009, "&Paste         Ctrl + P"},
    {40011, "&FileInfo        Shift + I"},
    {40012, "&Next              Rightarrow ->"},
    {40013, "&Previous        Leftarrow <-"},
    {40014, "&More              Numpad +"},
    {40015, "&Less               Numpad -"},
    {40016, "&Actual Size     Alt + A"},
    {40018, "&Background"},
    {40019, "&Negative               Shift + N"},
    {40024, "&Contents                           F1"},
    {40025, "&About"},
    {40026, "C&redits"},
    {40032, "&Stretch           Alt + S"},
    {40035, "&Selection   Ctrl + L"},
    {40036, "&Red                       Shift + R"},
    {40037, "&Green                    Shift + G"},
    {40038, "&Blue                      Shift + B"},
    {40039, "&Yellow                   Shift + Y"},
    {40040, "&Cyan                     Shift + C"},
    {40041, "&Magenta               Shift + M"},
    {40042, "&Lines"},
    {40043, "&Columns"},
    {40044, "&Backward Diagonal"},
    {40045, "&Forward Dioganal"},
    {40046, "&Cross"},
    {40047, "&Diagonal Cross"},
    {40048, "&Left                   Alt + L"},
    {40049, "&Right                 Alt + R"},
    {40051, "&Flip                      Ctrl + F"},
    {40052, "&Keyboard Shortcuts          Shift +K"},
};

// Keys with no menu item.
const UINT kCommandsWithoutItems[] = {40010, 40020, 40021, 40022, 40023};

// Filled by either Outline overload, so that the raw table walk and the built-menu walk can be
// checked against the same outline and the same texts.
struct MenuContents {
  std::vector<std::string> outline;
  std::map<UINT, std::vector<std::string>> texts;  // command -> the texts of its items
  // Counts grayed items at every depth, whatever their kind, so a grayed popup or separator is
  // counted too.
  int greyedItems = 0;
};

// Walks the table items depth-first and appends one line per item in the kMenuOutline format.
// Because the recursion into a popup's children happens right after the popup's bracket line, its
// contents follow it directly at depth + 1. The grayed count runs before the kind is checked, so
// every kind of item counts.
void Outline(const MENU_TEMPLATE_ITEM* items, std::size_t count, int depth, MenuContents& out) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  for (std::size_t i = 0; i < count; ++i) {
    const MENU_TEMPLATE_ITEM& item = items[i];
    if (item.flags & MF_GRAYED) ++out.greyedItems;
    if (item.flags & MF_SEPARATOR) {
      // A separator in the table must carry id 0.
      EXPECT_EQ(item.id, 0u);
      out.outline.push_back(indent + "---");
    } else if (item.flags & MF_POPUP) {
      EXPECT_EQ(item.id, 0u) << item.text;
      // An ASSERT inside this void helper returns only from the current call, so the caller keeps
      // walking while the test is already marked failed.
      ASSERT_NE(item.children, nullptr) << item.text;
      out.outline.push_back(indent + "[" + item.text + "]");
      Outline(item.children, item.childCount, depth + 1, out);
    } else {
      ASSERT_NE(item.text, nullptr) << item.id;
      out.outline.push_back(indent + std::to_string(item.id));
      // Texts are kept as a vector per id, so a command that appears twice collects two texts;
      // ExpectCommandTexts then reports it.
      out.texts[item.id].push_back(item.text);
    }
  }
}

// The same walk as the table overload, but over the menu the platform built, read through
// brisvo::user::FindMenu. Child menus are fetched with GetSubMenu by position i, so the item
// vector's order must match the handle's positions.
void Outline(HMENU handle, int depth, MenuContents& out) {
  const brisvo::user::Menu* menu = brisvo::user::FindMenu(handle);
  ASSERT_NE(menu, nullptr);
  // The public item count and the internal item list must agree, or the positions passed to
  // GetSubMenu would not line up with the items.
  ASSERT_EQ(GetMenuItemCount(handle), static_cast<int>(menu->items.size()));
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    const brisvo::user::MenuItem& item = menu->items[i];
    if (item.IsGrayed()) ++out.greyedItems;
    if (item.IsSeparator()) {
      out.outline.push_back(indent + "---");
    } else if (item.IsPopup()) {
      // Only popups are checked for id 0 here; separators in the built menu are not.
      EXPECT_EQ(item.id, 0u) << item.text;
      const HMENU popup = GetSubMenu(handle, static_cast<int>(i));
      ASSERT_NE(popup, nullptr) << item.text;
      out.outline.push_back(indent + "[" + item.text + "]");
      Outline(popup, depth + 1, out);
    } else {
      out.outline.push_back(indent + std::to_string(item.id));
      out.texts[item.id].push_back(item.text);
    }
  }
}

// Checks the collected texts against kMenuTexts in both directions. The map size must equal the
// table size, so no command outside kMenuTexts slips in. Each listed command has exactly one item
// with its exact text. The key-only commands have none, and nothing is grayed.
void ExpectCommandTexts(const MenuContents& contents) {
  // The map counts distinct command ids, so together with the per-id checks below no extra command
  // can be present.
  EXPECT_EQ(contents.texts.size(), std::size(kMenuTexts));
  for (const MenuText& expected : kMenuTexts) {
    SCOPED_TRACE(expected.id);
    const auto found = contents.texts.find(expected.id);
    ASSERT_NE(found, contents.texts.end());
    ASSERT_EQ(found->second.size(), 1u) << "one item per command";
    EXPECT_EQ(found->second[0], expected.text);
  }
  // The key-only commands must never gain a menu item.
  for (UINT id : kCommandsWithoutItems) EXPECT_EQ(contents.texts.count(id), 0u) << id;
  EXPECT_EQ(contents.greyedItems, 0) << "availability is set at run time";
}

// Searches the module's menu tables linearly by id and returns nullptr when none matches.
const MENU_RESOURCE* FindMenuTable(int id) {
  const RESOURCE_MODULE* module = ProgramResources();
  for (std::size_t i = 0; i < module->menuCount; ++i)
    if (module->menus[i].id == id) return &module->menus[i];
  return nullptr;
}

// Checks the raw table: the module holds a single menu whose tree, flattened by Outline, matches
// kMenuOutline line for line.
TEST(MenuTable, TheTreeHasEveryPopupItemAndSeparatorInOrder) {
  const MENU_RESOURCE* menu = FindMenuTable(IDR_MAIN_MENU);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(ProgramResources()->menuCount, 1u);
  MenuContents contents;
  Outline(menu->items, menu->count, 0, contents);
  EXPECT_EQ(contents.outline, kMenuOutline);
}

TEST(MenuTable, EveryCommandWithAnItemHasItsExactText) {
  const MENU_RESOURCE* menu = FindMenuTable(IDR_MAIN_MENU);
  ASSERT_NE(menu, nullptr);
  MenuContents contents;
  Outline(menu->items, menu->count, 0, contents);
  ExpectCommandTexts(contents);
}

// Loads the menu through the registered module and expects the same tree and texts as the raw
// table.
TEST(MenuTable, LoadMenuBuildsTheSameTree) {
  const HMENU menu = LoadMenuA(Instance(), Name(IDR_MAIN_MENU));
  ASSERT_NE(menu, nullptr);
  MenuContents contents;
  Outline(menu, 0, contents);
  EXPECT_EQ(contents.outline, kMenuOutline);
  ExpectCommandTexts(contents);
  // A state of 0 by command means the item exists, is enabled and is unchecked.
  for (const MenuText& item : kMenuTexts) EXPECT_EQ(GetMenuState(menu, item.id, MF_BYCOMMAND), 0u) << item.id;
  // GetMenuState returns 0xFFFFFFFF for an id the menu does not hold, which shows that the
  // key-only commands have no item.
  for (UINT id : kCommandsWithoutItems) EXPECT_EQ(GetMenuState(menu, id, MF_BYCOMMAND), 0xFFFFFFFFu) << id;
  EXPECT_TRUE(DestroyMenu(menu));
  // Asking for a menu under another resource id returns nothing, so the menu table is the only one
  // the loader finds.
  EXPECT_EQ(LoadMenuA(Instance(), Name(IDR_ACCELERATORS)), nullptr) << "only one menu";
}

// ---- Accelerator table 103 ----

struct AcceleratorRow {
  int number;  // 1-based place in the table
  // A character code such as 'A', or a virtual-key code written as a number.
  WORD key;
  // Any combination of FSHIFT, FCONTROL and FALT, or 0 for an unmodified key.
  BYTE modifiers;
  WORD command;
};

// Every entry in stored order, so row.number - 1 indexes the loaded table directly.
const AcceleratorRow kAcceleratorRows[] = {
    {1, 'A', FALT, 40016},     {2, 'B', FSHIFT, 40038},   {3, 'C', FCONTROL, 40008}, {4, 'C', FSHIFT, 40040},
    {5, 'F', 0, 40051},        {6, 'G', FSHIFT, 40037},   {7, 'H', FSHIFT, 40021},   {8, 'I', FSHIFT, 40011},
    {9, 'K', FSHIFT, 40052},   {10, 'L', FCONTROL, 40035}, {11, 'L', FALT, 40048},   {12, 'L', FSHIFT, 40022},
    {13, 'M', FSHIFT, 40041},  {14, 'N', FSHIFT, 40019},  {15, 'N', FSHIFT, 40019},  {16, 'O', FCONTROL, 40001},
    {17, 'P', FCONTROL, 40009}, {18, 'Q', FCONTROL, 40006}, {19, 'R', FALT, 40049},  {20, 'R', FSHIFT, 40036},
    {21, 'S', FCONTROL, 40004}, {22, 'S', FALT, 40032},   {23, 'S', FSHIFT, 40023},  {24, 'T', FCONTROL, 40010},
    {25, 'T', FSHIFT, 40020},  {26, 0x6B, 0, 40014},      {27, 0x70, 0, 40024},      {28, 0x25, 0, 40013},
    {29, 0x27, 0, 40012},      {30, 0x6D, 0, 40015},      {31, 'X', FCONTROL, 40007}, {32, 'Y', FSHIFT, 40039},
};

// Checks the raw accelerator table entry by entry against kAcceleratorRows.
TEST(AcceleratorTable, ThirtyTwoEntriesInOrderWithTheEndMarkOnTheLastOnly) {
  const RESOURCE_MODULE* module = ProgramResources();
  ASSERT_EQ(module->acceleratorCount, 1u);
  const ACCELERATOR_RESOURCE& table = module->accelerators[0];
  EXPECT_EQ(table.id, IDR_ACCELERATORS);
  ASSERT_EQ(table.count, 32u);
  for (const AcceleratorRow& row : kAcceleratorRows) {
    SCOPED_TRACE(row.number);
    const ACCEL& entry = table.entries[row.number - 1];
    // Only the last entry carries 0x80 as its end mark. For example, row 31 must read FVIRTKEY |
    // FNOINVERT | FCONTROL, while row 32 must read FVIRTKEY | FNOINVERT | FSHIFT | 0x80.
    const BYTE endMark = row.number == 32 ? 0x80 : 0;
    // Every entry must be a virtual-key entry with FNOINVERT set, whatever its modifiers.
    EXPECT_EQ(entry.fVirt, FVIRTKEY | FNOINVERT | row.modifiers | endMark);
    EXPECT_EQ(entry.key, row.key);
    EXPECT_EQ(entry.cmd, row.command);
  }
  // Checks that the fourteenth and fifteenth entries are stored identically in every field.
  const ACCEL& fourteenth = table.entries[13];
  const ACCEL& fifteenth = table.entries[14];
  EXPECT_EQ(fourteenth.fVirt, fifteenth.fVirt);
  EXPECT_EQ(fourteenth.key, fifteenth.key);
  EXPECT_EQ(fourteenth.cmd, fifteenth.cmd);
}

// A function-local static shared between the window procedure, which is a free function with no
// access to the fixture, and the fixture. SetUp, Type and TearDown each clear it.
std::vector<WPARAM>& ReceivedCommands() {
  static std::vector<WPARAM> commands;
  return commands;
}

// Records the wParam of each WM_COMMAND and returns 0; every other message goes to DefWindowProcA,
// so the frame still behaves like a normal window.
LRESULT CALLBACK RecordCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    ReceivedCommands().push_back(wParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A shown frame carrying menu 102, on a fresh headless screen, whose loop applies the
// loaded accelerator table as the viewer's loop does.
class LoadedAccelerators : public ::testing::Test {
 protected:
  // Builds the frame in order: it resets the platform, registers the class, loads the menu and the
  // accelerators, then creates and shows the window. A failure at any step stops the setup.
  void SetUp() override {
    // ResetPlatform hands back the fresh headless screen that Type sends keys to.
    screen = &brisvo::test::ResetPlatform();
    const ATOM atom = [] {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = RecordCommands;
      windowClass.hInstance = Instance();
      windowClass.lpszClassName = "ResourceTablesFrame";
      return RegisterClassA(&windowClass);
    }();
    ASSERT_NE(atom, 0);
    menu = LoadMenuA(Instance(), Name(IDR_MAIN_MENU));
    ASSERT_NE(menu, nullptr);
    accelerators = LoadAcceleratorsA(Instance(), Name(IDR_ACCELERATORS));
    ASSERT_NE(accelerators, nullptr);
    // Passing the loaded menu as the hMenu argument makes it the frame's menu bar, so accelerator
    // commands go to a window that has the menu.
    frame = CreateWindowExA(0, "ResourceTablesFrame", "Keys", WS_OVERLAPPEDWINDOW, 20, 20, 500, 300, nullptr, menu,
                            Instance(), nullptr);
    ASSERT_NE(frame, nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    // Drains the messages caused by showing and painting the frame, then clears the record, so a
    // test sees only the commands caused by its own keys.
    Pump();
    ReceivedCommands().clear();
  }

  // Closes every window left open and empties the shared record, so no command carries over into
  // the next test.
  void TearDown() override {
    brisvo::test::CloseEverything();
    ReceivedCommands().clear();
  }

  // Empties the queue without blocking and stops at WM_QUIT. TranslateAcceleratorA runs first, so
  // a key that matches the table becomes a WM_COMMAND and is never also translated or dispatched
  // as a plain key.
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      if (TranslateAcceleratorA(frame, accelerators, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  // Types `key` with `modifiers` (accelerator flags) held, as a keyboard does, and
  // returns the commands the frame received.
  std::vector<WPARAM> Type(WORD key, BYTE modifiers) {
    using namespace brisvo::display;
    // Maps each accelerator flag to the headless modifier bit and the virtual key that is pressed
    // for it.
    const std::pair<BYTE, std::pair<std::uint32_t, int>> modifierKeys[] = {
        {FSHIFT, {kShift, VK_SHIFT}}, {FCONTROL, {kControl, VK_CONTROL}}, {FALT, {kAlt, VK_MENU}}};
    ReceivedCommands().clear();
    std::uint32_t held = 0;
    // Modifiers go down in Shift, Ctrl, Alt order, and each KeyDown sees a mask that already
    // includes its own bit. For FSHIFT | FCONTROL that is KeyDown(VK_SHIFT, kShift), then
    // KeyDown(VK_CONTROL, kShift | kControl).
    for (const auto& [flag, keyOf] : modifierKeys)
      if (modifiers & flag) screen->KeyDown(keyOf.second, held |= keyOf.first);
    // The main key is pressed with the full modifier mask held.
    screen->PressKey(key, held);
    for (const auto& [flag, keyOf] : modifierKeys)
      if (modifiers & flag) screen->KeyUp(keyOf.second, held &= ~keyOf.first);
    // Commands reach RecordCommands only when the queue is pumped, so the record is read after
    // Pump.
    Pump();
    return ReceivedCommands();
  }

  // Not owned by the fixture: it is the display returned by ResetPlatform.
  brisvo::display::HeadlessDisplay* screen = nullptr;
  HMENU menu = nullptr;
  HACCEL accelerators = nullptr;
  HWND frame = nullptr;
};

// Types every row's key combination and expects exactly one command for each.
TEST_F(LoadedAccelerators, EveryEntrysKeySendsItsCommand) {
  for (const AcceleratorRow& row : kAcceleratorRows) {
    SCOPED_TRACE(row.number);
    const std::vector<WPARAM> commands = Type(row.key, row.modifiers);
    ASSERT_EQ(commands.size(), 1u);
    // The high word 1 in wParam marks a command sent by an accelerator rather than by a menu item.
    EXPECT_EQ(commands[0], MAKEWPARAM(row.command, 1));
    // Rows held with Alt press and release VK_MENU, and that must not leave the menu bar tracking.
    EXPECT_EQ(brisvo::user::CurrentMenuTracking().window, nullptr) << "no menu opened";
  }
}

// Combinations absent from the table, including near misses of real entries, must produce no
// command at all.
TEST_F(LoadedAccelerators, KeysWithoutAnEntrySendNothing) {
  const std::pair<WORD, BYTE> keys[] = {
      {'F', FCONTROL},  // Flip's menu text names Ctrl + F; its key is plain F
      {'N', 0},         {'S', 0}, {'I', FCONTROL}, {'Y', 0}, {'Z', FCONTROL}, {VK_ADD, FSHIFT}, {VK_F1, FSHIFT},
  };
  for (const auto& [key, modifiers] : keys) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(Type(key, modifiers).empty());
  }
}

// ---- String table ----

struct Tooltip {
  UINT id;
  const char* text;
};

// Every string the table must hold, keyed by the command whose tooltip it is.
const Tooltip kTooltips[] = {
    {40001, "Open ( Ctrl+O)"},
    {40003, "Close"},
    {40004, "Save (Ctrl+S)"},
    {40007, "Cut (Ctrl+X)"},
    {40008, "Copy (Ctrl+C)"},
    {40009, "Paste (Ctrl + P)"},
    {40011, "File Information (Shift+I)"},
    {40014, "Zoom More"},
    {40015, "Zoom Less"},
    {40016, "Actual Size (Alt+A)"},
    {40018, "Background"},
    {40019, "Negative (Shift+N)"},
    {40032, "Stretch (Alt+S)"},
    {40035, "Selection (Ctrl+L)"},
    {40048, "Rotate Left (Alt+L)"},
    {40049, "Rotate Right (Alt+R)"},
    {40051, "Flip (Ctrl+F)"},
};

// Checks the raw string table: the count must match, and each id may appear only once.
TEST(StringTable, HoldsTheSeventeenTooltipsExactly) {
  const RESOURCE_MODULE* module = ProgramResources();
  ASSERT_EQ(module->stringCount, std::size(kTooltips));
  std::map<UINT, std::string> table;
  for (std::size_t i = 0; i < module->stringCount; ++i) {
    ASSERT_NE(module->strings[i].text, nullptr);
    // emplace reports false for an id that is already present, which catches duplicate strings.
    EXPECT_TRUE(table.emplace(module->strings[i].id, module->strings[i].text).second) << "one string per id";
  }
  // operator[] inserts an empty string for an id the table lacks, so a missing tooltip fails as a
  // mismatch against empty.
  for (const Tooltip& tooltip : kTooltips) EXPECT_EQ(table[tooltip.id], tooltip.text) << tooltip.id;
}

TEST(StringTable, LoadStringGivesEachTooltipAndNothingForOtherCommands) {
  for (const Tooltip& tooltip : kTooltips) {
    char buffer[64];
    // LoadStringA returns the copied length without the terminator. Every tooltip fits in 64
    // bytes.
    const int length = LoadStringA(Instance(), tooltip.id, buffer, sizeof buffer);
    EXPECT_EQ(length, static_cast<int>(std::string(tooltip.text).size())) << tooltip.id;
    EXPECT_STREQ(buffer, tooltip.text);
  }
  // These commands have menu items but no tooltip.
  for (UINT id : {40005u, 40006u, 40010u, 40012u, 40024u, 40052u}) {
    // The buffer starts non-empty, so the check below proves the call wrote an empty string rather
    // than leaving the buffer as it was.
    char buffer[64] = "unchanged";
    EXPECT_EQ(LoadStringA(Instance(), id, buffer, sizeof buffer), 0) << id;
    EXPECT_STREQ(buffer, "") << id;
  }
}

// ---- Dialog templates ----

struct Control {
  // -1 for controls the dialog never addresses by id.
  int id;
  std::string className;
  DWORD style;
  std::string text;
  short x, y, cx, cy;
  // The bitmap id shown by a picture control, or 0 for any other control.
  int imageId;
};

constexpr DWORD kLabel = 0x50000000;         // child, visible, left-aligned text
constexpr DWORD kBar = 0x50010000;           // child, visible, tab stop, horizontal
// kBar and kButton share one value; the class name is what tells a scroll bar from a button in the
// comparisons.
constexpr DWORD kButton = 0x50010000;        // child, visible, tab stop, push button
constexpr DWORD kDefaultButton = 0x50010001;
constexpr DWORD kGroupBox = 0x50000007;
constexpr DWORD kPicture = 0x5000000E;

// An unaddressed label, with id -1.
Control L(std::string text, short x, short y, short cx, short cy) {
  return {-1, "STATIC", kLabel, std::move(text), x, y, cx, cy, 0};
}
// A label with its own id, so it can be reached through GetDlgItem.
Control V(int id, std::string text, short x, short y, short cx, short cy) {
  return {id, "STATIC", kLabel, std::move(text), x, y, cx, cy, 0};
}
Control Bar(int id, short x, short y, short cx, short cy) { return {id, "SCROLLBAR", kBar, "", x, y, cx, cy, 0}; }
Control Push(int id, std::string text, short x, short y, short cx, short cy) {
  return {id, "BUTTON", kButton, std::move(text), x, y, cx, cy, 0};
}
Control DefPush(int id, std::string text, short x, short y, short cx, short cy) {
  return {id, "BUTTON", kDefaultButton, std::move(text), x, y, cx, cy, 0};
}
// A group box: a BUTTON-class control with id -1.
Control Group(std::string text, short x, short y, short cx, short cy) {
  return {-1, "BUTTON", kGroupBox, std::move(text), x, y, cx, cy, 0};
}
// A picture control with empty text, showing the bitmap given as its first argument.
Control Pic(int bitmap, short x, short y, short cx, short cy) { return {-1, "STATIC", kPicture, "", x, y, cx, cy, bitmap}; }

struct Dialog {
  int id;
  DWORD style;
  DWORD exStyle;
  short cx, cy;
  std::string caption;
  std::vector<Control> controls;
};

// Builds the runs of spaces inside captions and labels; for example, Spaces(38) puts 38 spaces
// between the two halves of the Background Color caption.
std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Built once and shared by both parameterized tests and by the count check in DialogTable. Each
// dialog's controls are listed in template order, because both tests compare by index.
const std::vector<Dialog>& ExpectedDialogs() {
  static const std::vector<Dialog> dialogs = {
      {144, 0x80000AC4, 0x200, 371, 214, "", {Pic(143, 7, 7, 357, 211)}},
      {107, 0x80C808C0, 0x20200, 235, 98, "Background Color" + Spaces(38) + "Brisvo Viewer",
       {
           L("Red", 7, 28, 16, 8),
           Bar(1007, 39, 25, 156, 10),
           V(1011, "", 207, 31, 12, 10),
           L("Green", 7, 43, 19, 8),
           Bar(1008, 39, 41, 156, 10),
           V(1010, "", 207, 46, 12, 10),
           L("Blue", 7, 59, 16, 8),
           Bar(1009, 40, 58, 156, 10),
           V(1012, "", 207, 59, 12, 10),
           L("Min", 39, 7, 13, 8),
           L("Max", 181, 7, 14, 9),
           Push(1013, "&OK", 91, 75, 50, 14),
       }},
      {130, 0x80C808C0, 0x280, 197, 133, "File Information" + Spaces(29) + "Brisvo Viewer",
       {
           DefPush(1037, "OK", 67, 104, 50, 14),
           L("Name" + Spaces(19) + ":", 18, 23, 63, 9),
           Group("Image Properties", 7, 7, 183, 119),
           L("Size" + Spaces(22) + ":", 18, 39, 63, 9),
           L("Width" + Spaces(19) + ":", 18, 54, 60, 8),
           L("Height" + Spaces(18) + ":", 18, 70, 60, 8),
           L("Bit Count" + Spaces(14) + ":", 18, 87, 60, 8),
           V(1038, "Static", 81, 23, 103, 8),
           V(1034, "Static", 81, 38, 40, 8),
           V(1039, "Static", 81, 54, 39, 8),
           V(1035, "Static", 81, 70, 39, 8),
           V(1036, "Static", 81, 88, 35, 8),
           L("bytes", 123, 39, 21, 8),
           L("Pixels", 123, 54, 21, 9),
           L("Pixels", 123, 70, 21, 10),
           L("bits/pixel", 123, 86, 39, 10),
       }},
      {131, 0x80C808C0, 0x20200, 317, 225, "Keyboard Shortcuts" + Spaces(64) + "Brisvo Viewer",
       {
           DefPush(1040, "OK", 128, 199, 54, 19),
           Group("Keyboard Shortcuts" + Spaces(12) + "Page 1", 7, 7, 140, 188),
           Group("Keyboard Shortcuts" + Spaces(14) + "Page 2", 171, 7, 139, 188),
           L("Actual Size", 16, 23, 74, 8),
           L("Alt + A", 97, 23, 37, 8),
           L("Blue ( color effect )", 16, 36, 64, 8),
           L("Shift + B", 97, 36, 35, 8),
           L("Copy", 16, 50, 51, 8),
           L("Ctrl + C", 97, 50, 41, 9),
           L("Cut", 16, 62, 39, 8),
           L("Ctrl + X", 97, 62, 35, 9),
           L("Cyan ( color effect )", 16, 74, 64, 8),
           L("Shift + C", 97, 74, 36, 9),
           L("Exit", 16, 87, 34, 8),
           L("Ctrl + Q", 97, 88, 36, 9),
           L("File Info", 16, 99, 54, 8),
           L(" Ctrl + I ", 95, 100, 36, 8),
           L("Flip", 16, 111, 46, 8),
           L("Ctrl + F", 97, 113, 32, 8),
           L("Green (color effect )", 16, 123, 77, 8),
           L("Shift + G", 97, 126, 38, 8),
           L("Help", 16, 136, 57, 8),
           L("F1", 97, 137, 28, 8),
           L("Keyboard Shortcuts", 16, 148, 70, 8),
           L("Shift + K ", 97, 148, 28, 8),
           L("Magenta ( color effect)", 16, 161, 75, 8),
           L("Shift + M", 97, 162, 33, 8),
           L("Negative", 15, 174, 69, 8),
           L("Shift + N", 97, 175, 30, 8),
           L("Next Image", 175, 21, 41, 8),
           L("Right ->", 258, 20, 27, 8),
           L("Open", 176, 32, 42, 9),
           L("Ctrl + O", 258, 33, 27, 10),
           L("Paste", 176, 44, 44, 9),
           L("Ctrl + P", 258, 46, 26, 10),
           L("Previous Image", 176, 56, 54, 9),
           L("Left <-", 258, 57, 24, 10),
           L("Red ( color effect )", 176, 68, 77, 9),
           L("Shift + R", 258, 71, 30, 10),
           L("Rotate Left", 176, 80, 62, 9),
           L("Alt + L", 258, 82, 30, 10),
           L("Rotate Right", 176, 92, 68, 9),
           L("Alt + R", 258, 91, 28, 10),
           L("Save", 176, 104, 43, 9),
           L("Ctrl + S ", 258, 105, 27, 10),
           L("Selection", 176, 116, 45, 9),
           L("Ctrl + L", 258, 118, 32, 8),
           L("Stretch", 176, 128, 64, 9),
           L("Alt + S", 258, 129, 31, 8),
           L("Yellow ( color effect )", 176, 140, 71, 9),
           L("Shift + Y", 258, 140, 32, 9),
           L("Zoom Less", 176, 152, 68, 9),
           L("Numpad -", 258, 152, 33, 10),
           L("Zoom More", 176, 164, 56, 9),
           L("Numpad +", 258, 164, 33, 10),
       }},
      {142, 0x80800840, 0x200, 328, 198, "", {DefPush(1047, "OK", 289, 15, 19, 17), Pic(148, 6, 7, 312, 183)}},
      {133, 0x80800A40, 0x200, 321, 196, "", {Push(1046, "ok", 278, 6, 25, 19), Pic(151, 7, 6, 307, 183)}},
  };
  return dialogs;
}

// Names a dialog in test output.
void PrintTo(const Dialog& dialog, std::ostream* os) { *os << "dialog " << dialog.id; }

// Runs each test below once per entry of ExpectedDialogs.
class DialogTemplates : public ::testing::TestWithParam<Dialog> {};

// Compares the stored template field by field. Position must be 0,0, the font and point size are
// the same for every dialog, and no control carries an extended style.
TEST_P(DialogTemplates, TemplateMatchesControlByControl) {
  const Dialog& expected = GetParam();
  const DIALOG_TEMPLATE* found = FindDialogTemplate(Instance(), Name(expected.id));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->id, expected.id);
  EXPECT_EQ(found->style, expected.style);
  EXPECT_EQ(found->exStyle, expected.exStyle);
  EXPECT_EQ(found->x, 0);
  EXPECT_EQ(found->y, 0);
  EXPECT_EQ(found->cx, expected.cx);
  EXPECT_EQ(found->cy, expected.cy);
  ASSERT_NE(found->caption, nullptr);
  EXPECT_EQ(std::string(found->caption), expected.caption);
  ASSERT_NE(found->fontName, nullptr);
  EXPECT_STREQ(found->fontName, "MS Sans Serif");
  EXPECT_EQ(found->pointSize, 8);
  // An ASSERT is used here so that the loop cannot index past the end of expected.controls.
  ASSERT_EQ(found->count, expected.controls.size());
  for (std::size_t i = 0; i < found->count; ++i) {
    SCOPED_TRACE("control " + std::to_string(i));
    const DIALOG_ITEM_TEMPLATE& item = found->items[i];
    const Control& want = expected.controls[i];
    EXPECT_EQ(item.id, want.id);
    ASSERT_NE(item.className, nullptr);
    EXPECT_EQ(std::string(item.className), want.className);
    EXPECT_EQ(item.style, want.style);
    EXPECT_EQ(item.exStyle, 0u);
    ASSERT_NE(item.text, nullptr);
    EXPECT_EQ(std::string(item.text), want.text);
    EXPECT_EQ(item.x, want.x);
    EXPECT_EQ(item.y, want.y);
    EXPECT_EQ(item.cx, want.cx);
    EXPECT_EQ(item.cy, want.cy);
    EXPECT_EQ(item.imageId, want.imageId);
  }
}

// Returns TRUE only for WM_INITDIALOG and FALSE for everything else, so the platform's default
// dialog handling does the rest.
INT_PTR CALLBACK InspectOnly(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The buffer is zeroed, so a failed call yields an empty string. Texts longer than 255 characters
// come back cut short.
std::string TextOf(HWND window) {
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

std::string ClassOf(HWND window) {
  char buffer[64] = {};
  GetClassNameA(window, buffer, sizeof buffer);
  return buffer;
}

// The pixel sizes of the three bitmaps that dialogs show, the same as those checked in Pictures;
// any other id gives 0 by 0.
SIZE BitmapSize(int id) {
  switch (id) {
    case 143: return {535, 321};
    case 148: return {467, 298};
    case 151: return {455, 296};
    default: return {0, 0};
  }
}

// The platform builds each dialog from the module: every control exists in template
// order with its id, class and text, and each picture control shows its bitmap.
TEST_P(DialogTemplates, CreateDialogBuildsEveryControl) {
  const Dialog& expected = GetParam();
  // Each dialog is built on a freshly reset display.
  brisvo::display::ResetHeadless();
  const HWND dialog = CreateDialogParamA(Instance(), Name(expected.id), nullptr, InspectOnly, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog), expected.caption);
  const std::vector<HWND> controls = brisvo::user::DialogControls(dialog);
  ASSERT_EQ(controls.size(), expected.controls.size());
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE("control " + std::to_string(i));
    const Control& want = expected.controls[i];
    // GetDlgCtrlID returns -1 for the unaddressed controls.
    EXPECT_EQ(GetDlgCtrlID(controls[i]), want.id);
    EXPECT_EQ(ClassOf(controls[i]), want.className);
    EXPECT_EQ(TextOf(controls[i]), want.text);
    // GetDlgItem is checked only for controls with their own id, because several controls share
    // -1.
    if (want.id != -1) {
      EXPECT_EQ(GetDlgItem(dialog, want.id), controls[i]);
    }
    // A picture control's client area is sized to its bitmap, not to its template size. In dialog
    // 144 the template gives 357 by 211, but the client is 535 by 321.
    if (want.imageId) {
      RECT client{};
      GetClientRect(controls[i], &client);
      EXPECT_EQ(client.right, BitmapSize(want.imageId).cx);
      EXPECT_EQ(client.bottom, BitmapSize(want.imageId).cy);
    }
  }
  DestroyWindow(dialog);
}

// Names each case by its dialog id, for example
// Program/DialogTemplates.TemplateMatchesControlByControl/144.
INSTANTIATE_TEST_SUITE_P(Program, DialogTemplates, ::testing::ValuesIn(ExpectedDialogs()),
                         [](const ::testing::TestParamInfo<Dialog>& info) { return std::to_string(info.param.id); });

// The module must hold as many templates as ExpectedDialogs lists, each must be findable, and the
// menu's id must find no dialog.
TEST(DialogTable, HoldsExactlyTheSixTemplates) {
  const RESOURCE_MODULE* module = ProgramResources();
  ASSERT_EQ(module->dialogCount, ExpectedDialogs().size());
  for (const Dialog& dialog : ExpectedDialogs()) EXPECT_NE(FindDialogTemplate(Instance(), Name(dialog.id)), nullptr);
  EXPECT_EQ(FindDialogTemplate(Instance(), Name(IDR_MAIN_MENU)), nullptr);
}

// ---- Pictures ----

TEST(Pictures, BitmapsAndIconLoadAtTheirSizes) {
  brisvo::display::ResetHeadless();
  struct Picture {
    int id;
    int width;
    int height;
  };
  // Bitmap 117 is the only one here that no dialog template uses.
  for (const Picture& picture : {Picture{117, 480, 20}, Picture{143, 535, 321}, Picture{148, 467, 298},
                                 Picture{151, 455, 296}}) {
    SCOPED_TRACE(picture.id);
    const HBITMAP bitmap = LoadBitmapA(Instance(), Name(picture.id));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    // GetObjectA returns the number of bytes it wrote, so anything other than the full BITMAP size
    // means the object was not read.
    ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, picture.width);
    EXPECT_EQ(info.bmHeight, picture.height);
    DeleteObject(bitmap);
  }
  EXPECT_NE(LoadIconA(Instance(), Name(147)), nullptr);
  // The counts confirm that the module holds no pictures beyond these four bitmaps and one icon.
  EXPECT_EQ(ProgramResources()->bitmapCount, 4u);
  EXPECT_EQ(ProgramResources()->iconCount, 1u);
}

}  // namespace
