// Zoom More, Zoom Less, Actual Size and Stretch through the whole program: the sizes they
// give, the pixels shown and saved, the commands they leave on, and a copy too large for memory.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bmpfile/packed_dib.h"
#include "gdi/objects.h"
#include "zoom_view.h"

namespace view_fixture {
namespace {

// Each value equals its menu id, so the tables below can hold these short names and pass them
// straight to Command() and to the button and menu lookups.
enum Command { MORE = IDM_ZOOM_MORE, LESS = IDM_ZOOM_LESS, ACTUAL = IDM_ACTUAL_SIZE, STRETCH = IDM_STRETCH };

// Builds readable step labels and trace names; any id outside the four zoom commands gives "?".
const char* NameOf(int command) {
  switch (command) {
    case MORE: return "Zoom More";
    case LESS: return "Zoom Less";
    case ACTUAL: return "Actual Size";
    case STRETCH: return "Stretch";
    default: return "?";
  }
}

// On the fixture's 1024 x 768 screen.
constexpr ViewSize kStretched{1024 - 15, 768 - 135};

// One command and the view size it must leave.
struct ZoomStep {
  int command;
  ViewSize shown;  // the view's size afterwards
};

// A picture size and the commands given, in order, once that picture is open.
struct ZoomSequence {
  const char* name;
  int width, height;
  std::vector<ZoomStep> steps;
};

// Sizes follow base plus a step moving in 50s, the same on both axes: 300 x 200 goes to 350 x 250
// and 400 x 300, then back down to 250 x 150. At 120 x 60 a Less gives 70 x 10; the next would
// reach a height of -40, so the size stays. A side may reach 0 (50 x 300 gives 0 x 250). After
// Stretch, Zoom More continues from the earlier step (350 x 250 to 400 x 300), while Actual Size
// restarts it.
const ZoomSequence kSequences[] = {
    {"ThreeHundredByTwoHundredUpAndDown",
     300,
     200,
     {{MORE, {350, 250}}, {MORE, {400, 300}}, {LESS, {350, 250}}, {LESS, {300, 200}}, {LESS, {250, 150}}}},
    {"LessBelowFiftyIsRefused", 120, 60, {{LESS, {70, 10}}, {LESS, {70, 10}}, {MORE, {120, 60}}}},
    {"ShrinkingToAnEmptyWidthAndBack", 50, 300, {{LESS, {0, 250}}, {MORE, {50, 300}}}},
    {"StretchLeavesTheZoomStateAlone", 300, 200, {{MORE, {350, 250}}, {STRETCH, kStretched}, {MORE, {400, 300}}}},
    {"ActualSizeRestartsFromTheImage",
     300,
     200,
     {{MORE, {350, 250}}, {MORE, {400, 300}}, {ACTUAL, {300, 200}}, {LESS, {250, 150}}, {ACTUAL, {300, 200}},
      {STRETCH, kStretched}, {LESS, {250, 150}}}},
    {"DirectionChangesFoldTheStep",
     100,
     100,
     {{LESS, {50, 50}}, {MORE, {100, 100}}, {MORE, {150, 150}}, {LESS, {100, 100}}, {LESS, {50, 50}},
      {LESS, {0, 0}}, {LESS, {0, 0}}, {MORE, {50, 50}}}},
};

// Runs the same checks once per entry of kSequences.
class ZoomSequenceTest : public ViewerTest, public ::testing::WithParamInterface<ZoomSequence> {};

// After every command: the view's size, the working bitmap's size, the corners of the scaled
// picture, the screen against the working copy, and the zoom state's arithmetic.
TEST_P(ZoomSequenceTest, EachCommandShowsTheExpectedSize) {
  const ZoomSequence& sequence = GetParam();
  // Only the width and height come from the sequence; the other fields are the same for every
  // entry.
  const Picture picture{sequence.width, sequence.height, 24, HeaderKind::Info, false, 3};
  const std::string path = Make("p.bmp", picture);
  // The picture is opened through the program's own Open dialog before any zoom command is given.
  std::vector<Step> steps{Open(path), Choose("Open", path)};
  int index = 0;
  for (const ZoomStep& step : sequence.steps) {
    // The running number makes a failure name the step's position, since one command can appear
    // several times in a sequence.
    const std::string label = std::to_string(++index) + ": " + NameOf(step.command);
    steps.push_back(Command(label, step.command));
    // The check runs later, inside RunScript, so it holds copies of this iteration's step, label
    // and picture rather than the loop's reference.
    steps.push_back(Do("after " + label, [this, step, label, picture] {
      SCOPED_TRACE(label);
      EXPECT_EQ(ShownSize(), step.shown);
      // A view with a zero side has no working bitmap, and the helper then reports -1 x -1; for
      // example 0 x 250 expects -1 x -1.
      const bool empty = step.shown.width == 0 || step.shown.height == 0;
      EXPECT_EQ(WorkingBitmapSize(), (empty ? ViewSize{-1, -1} : step.shown));
      // The working DC stays even when there is no bitmap to select into it.
      EXPECT_NE(view.workingDC, nullptr);
      // Save writes saveBitmap, so keeping it equal to the working bitmap is what makes Save write
      // the picture as shown.
      EXPECT_EQ(view.saveBitmap, view.workingBitmap);
      // Enlarging repeats source pixels, so the corners are the picture's own (shrinking
      // combines several; a Stretch here scales the zoomed copy's top-left part).
      const bool enlarged = step.shown.width >= picture.width && step.shown.height >= picture.height;
      // Corners are checked only when both sides grew, e.g. 350 x 250 from 300 x 200, where the
      // first and last source pixels land in the corners.
      if (enlarged && step.command != STRETCH) {
        EXPECT_EQ(WorkingPixel(0, 0), picture.At(0, 0));
        EXPECT_EQ(WorkingPixel(step.shown.width - 1, step.shown.height - 1),
                  picture.At(picture.width - 1, picture.height - 1));
      }
      // Outside Stretch the shown size is the base plus the step on each axis: with a base of 300
      // x 200 and a step of 100 the view is 400 x 300; a shrink gives a negative step such as -50.
      if (step.command != STRETCH) {
        EXPECT_EQ(ShownSize(), (ViewSize{view.zoomBaseWidth + view.zoomStep, view.zoomBaseHeight + view.zoomStep}));
      }
      EXPECT_EQ(view.zoomStep % 50, 0);
      // The screen must show the working copy at the scroll bars' offset, with no stray pixels.
      EXPECT_EQ(ScreenMismatches(*screen), 0);
      // Actual Size must restore the picture pixel for pixel, not just its size.
      if (step.command == ACTUAL) {
        EXPECT_EQ(BitmapMismatches(view.workingBitmap, picture), 0);
      }
      // The base copy is the source of every zoom and never changes.
      EXPECT_EQ(BitmapMismatches(view.baseBitmap, picture), 0);
    }));
  }
  // Steps run in order; the commands and checks above only run here.
  RunScript(std::move(steps));
}

// Each instance is named after its sequence, so a failure names the sequence.
INSTANTIATE_TEST_SUITE_P(Sequences, ZoomSequenceTest, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Availability ----

const int kZoomWithdraws[] = {IDM_CUT,  IDM_COPY,  IDM_PASTE,        IDM_SELECTION,   IDM_STRETCH, IDM_ROTATE_LEFT,
                              IDM_FLIP, IDM_RED,   IDM_DIAGONAL_CROSS, IDM_ROTATE_RIGHT};
// Commands that stay on while a zoom or Stretch is in effect, both in the menu and, through
// ExpectZoomGroup, on the toolbar.
const int kZoomKeeps[] = {IDM_CLOSE, IDM_SAVE, IDM_SAVE_AS, IDM_FILE_INFO, IDM_ZOOM_MORE, IDM_ZOOM_LESS,
                          IDM_ACTUAL_SIZE, IDM_NEGATIVE};

// Checks the state after a zoom or Stretch; the trace names the moment and each failure prints the
// offending id.
void ExpectZoomGroup(const std::string& when) {
  SCOPED_TRACE(when);
  for (int id : kZoomWithdraws) EXPECT_FALSE(MenuOn(id)) << id;
  for (int id : kZoomKeeps) EXPECT_TRUE(MenuOn(id)) << id;
  // The toolbar is checked only for the buttons this suite gives commands through.
  EXPECT_FALSE(ButtonOn(IDM_STRETCH));
  EXPECT_FALSE(ButtonOn(IDM_ROTATE_LEFT));
  EXPECT_TRUE(ButtonOn(IDM_ZOOM_MORE));
  EXPECT_TRUE(ButtonOn(IDM_ZOOM_LESS));
}

// Checks the state after a load or Actual Size: the image commands come back on, while Cut, Copy
// and Paste stay off.
void ExpectImageGroup(const std::string& when) {
  SCOPED_TRACE(when);
  for (int id : {IDM_STRETCH, IDM_SELECTION, IDM_ROTATE_LEFT, IDM_FLIP, IDM_RED, IDM_ZOOM_MORE, IDM_ACTUAL_SIZE})
    EXPECT_TRUE(MenuOn(id)) << id;
  for (int id : {IDM_CUT, IDM_COPY, IDM_PASTE}) EXPECT_FALSE(MenuOn(id)) << id;
  EXPECT_TRUE(ButtonOn(IDM_STRETCH));
  EXPECT_TRUE(ButtonOn(IDM_ACTUAL_SIZE));
}

using ZoomAvailabilityTest = ViewerTest;

TEST_F(ZoomAvailabilityTest, ZoomAndStretchWithdrawTheImageCommandsUntilActualSize) {
  // At 120 x 60 a first Zoom Less gives 70 x 10 and a second one is refused, which the later steps
  // rely on.
  const Picture picture{120, 60, 24, HeaderKind::Info, false, 4};
  const std::string path = Make("p.bmp", picture);
  RunScript({Open(path), Choose("Open", path), Do("loaded", [] { ExpectImageGroup("after the load"); }),
             Command("Zoom More", MORE), Do("zoomed", [] { ExpectZoomGroup("after Zoom More"); }),
             Command("Actual Size", ACTUAL), Do("actual", [] { ExpectImageGroup("after Actual Size"); }),
             Command("Stretch", STRETCH), Do("stretched", [] {
               ExpectZoomGroup("after Stretch");
               // Stretch hides both scroll bars.
               EXPECT_FALSE(BarShown(SB_VERT));
               EXPECT_FALSE(BarShown(SB_HORZ));
             }),
             // Stretch is off: its key does nothing more.
             Key("Alt+S again", 'S', brisvo::display::kAlt), Do("still stretched", [] {
               // With Stretch withdrawn, Alt+S changes nothing, so the size stays the stretched
               // one.
               EXPECT_EQ(ShownSize(), kStretched);
             }),
             Command("Actual Size", ACTUAL), Command("Zoom Less", LESS), Command("refused Zoom Less", LESS),
             Do("refused", [] {
               EXPECT_EQ(ShownSize(), (ViewSize{70, 10}));
               ExpectZoomGroup("after a refused Zoom Less");
             }),
             Command("Actual Size", ACTUAL), Do("actual", [] { ExpectImageGroup("after Actual Size again"); })});
}

// A 40 x 45 picture cannot lose 50 on either side, so the very first Zoom Less is refused.
TEST_F(ZoomAvailabilityTest, ARefusedZoomLessStillAppliesTheZoomGroup) {
  const Picture picture{40, 45, 24, HeaderKind::Info, false, 5};
  const std::string path = Make("p.bmp", picture);
  RunScript({Open(path), Choose("Open", path), Command("Zoom Less", LESS), Do("refused", [this, picture] {
               // Nothing about the picture changes, yet the zoom group of commands is still
               // applied.
               EXPECT_EQ(ShownSize(), (ViewSize{40, 45}));
               EXPECT_EQ(view.zoomStep, 0);
               EXPECT_EQ(view.zoomOut, 0) << "a refused Zoom Less sets no flag";
               EXPECT_EQ(BitmapMismatches(view.workingBitmap, picture), 0);
               ExpectZoomGroup("after the refused Zoom Less");
             })});
}

// ---- The ways to give the commands ----

enum class Way { Key, Toolbar, Menu };

struct CommandWay {
  const char* name;
  int command;
  Way way;
  ViewSize shown;  // from 300 x 200 after one Zoom More (so Actual Size and Zoom Less show)
};

// Starting from 350 x 250: More adds 50 to give 400 x 300, while Less and Actual Size both give
// 300 x 200.
const CommandWay kWays[] = {
    {"NumpadPlus", MORE, Way::Key, {400, 300}},
    {"NumpadMinus", LESS, Way::Key, {300, 200}},
    {"AltA", ACTUAL, Way::Key, {300, 200}},
    {"ZoomMoreButton", MORE, Way::Toolbar, {400, 300}},
    {"ZoomLessButton", LESS, Way::Toolbar, {300, 200}},
    {"ActualSizeButton", ACTUAL, Way::Toolbar, {300, 200}},
    {"ZoomMoreMenu", MORE, Way::Menu, {400, 300}},
    {"ZoomLessMenu", LESS, Way::Menu, {300, 200}},
    {"ActualSizeMenu", ACTUAL, Way::Menu, {300, 200}},
};

// Gives a command the way a user would, by key, toolbar click or menu letters, rather than sending
// it directly as Command() does.
class CommandWayTest : public ViewerTest, public ::testing::WithParamInterface<CommandWay> {
 protected:
  Step Give(int command, Way way) {
    return Do(NameOf(command), [this, command, way] {
      switch (way) {
        case Way::Key:
          // The numeric keypad's plus and minus keys.
          if (command == MORE) screen->PressKey(VK_ADD);
          if (command == LESS) screen->PressKey(VK_SUBTRACT);
          if (command == ACTUAL) screen->PressKey('A', brisvo::display::kAlt);
          if (command == STRETCH) screen->PressKey('S', brisvo::display::kAlt);
          break;
        case Way::Toolbar: {
          // The button's rectangle is found by its toolbar position and turned into screen
          // coordinates; only the four zoom ids have a position.
          const POINT centre = ToolbarButtonCentre(command);
          screen->Click(centre.x, centre.y);
          break;
        }
        case Way::Menu: {
          // Image, Zoom, then the item's letter.
          const char item = command == MORE ? 'M' : command == LESS ? 'L' : command == ACTUAL ? 'A' : 'S';
          screen->PressKey('I', brisvo::display::kAlt);
          screen->PressKey('Z');
          screen->PressKey(item);
          break;
        }
      }
    });
  }
};

TEST_P(CommandWayTest, GivesTheCommand) {
  const CommandWay& way = GetParam();
  const Picture picture{300, 200, 24, HeaderKind::Info, false, 6};
  const std::string path = Make("p.bmp", picture);
  // Filled inside the script and checked after RunScript has returned.
  ViewSize shown{};
  RunScript({Open(path), Choose("Open", path), Command("Zoom More", MORE), Give(way.command, way.way),
             Do("look", [&] { shown = ShownSize(); })});
  EXPECT_EQ(shown, way.shown);
}

INSTANTIATE_TEST_SUITE_P(Ways, CommandWayTest, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

struct StretchWay {
  const char* name;
  Way way;
};

// Reuses Give from CommandWayTest without being parameterized.
class StretchWayTest : public CommandWayTest {};

TEST_F(StretchWayTest, AltSTheButtonAndTheMenuStretch) {
  const Picture picture{300, 200, 24, HeaderKind::Info, false, 7};
  const std::string path = Make("p.bmp", picture);
  std::vector<Step> steps{Open(path), Choose("Open", path)};
  // Actual Size after each Stretch turns Stretch back on; otherwise the next way would find it
  // withdrawn.
  for (Way way : {Way::Key, Way::Toolbar, Way::Menu}) {
    steps.push_back(Give(STRETCH, way));
    steps.push_back(Do("stretched", [way] {
      EXPECT_EQ(ShownSize(), kStretched) << static_cast<int>(way);
    }));
    steps.push_back(Command("Actual Size", ACTUAL));
  }
  RunScript(std::move(steps));
}

// ---- Stretch ----

struct StretchCase {
  const char* name;
  int width, height;
};

// A picture smaller than the screen, one wider, and one larger on both sides: all three must give
// the same stretched size.
const StretchCase kStretchCases[] = {
    {"SmallPicture", 40, 30},
    {"WidePicture", 1500, 90},
    {"LargerThanTheScreen", 1300, 900},
};

class StretchSizeTest : public ViewerTest, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchSizeTest, TheScreenSizeLessItsMarginsWithBothBarsHidden) {
  const Picture picture{GetParam().width, GetParam().height, 24, HeaderKind::Info, false, 8};
  const std::string path = Make("p.bmp", picture);
  RunScript({Open(path), Choose("Open", path), Command("Stretch", STRETCH), Do("stretched", [this, picture] {
               EXPECT_EQ(ShownSize(), kStretched);
               // The working copy itself is rebuilt at the stretched size.
               EXPECT_EQ(WorkingBitmapSize(), kStretched);
               EXPECT_EQ((ViewSize{view.stretchWidth, view.stretchHeight}), kStretched);
               EXPECT_FALSE(BarShown(SB_VERT));
               EXPECT_FALSE(BarShown(SB_HORZ));
               EXPECT_EQ(view.stretchDC, nullptr) << "the scratch copy goes at the end";
               EXPECT_EQ(view.stretchBitmap, nullptr);
               // Stretching from the picture as loaded keeps its top-left pixel in the corner.
               EXPECT_EQ(WorkingPixel(0, 0), picture.At(0, 0));
               EXPECT_EQ(ScreenMismatches(*screen), 0);
               // The zoom state is that of the picture as loaded.
               EXPECT_EQ(view.zoomStep, 0);
               EXPECT_EQ((ViewSize{view.zoomBaseWidth, view.zoomBaseHeight}), (ViewSize{picture.width, picture.height}));
             })});
}

// In a window smaller than the stretched picture the refresh shows the bars; Stretch hides them.
TEST_F(StretchSizeTest, BothBarsHiddenInASmallWindow) {
  // The 200 x 150 picture is opened in a 600 x 400 frame, narrower than the stretched size.
  const Picture picture{200, 150, 24, HeaderKind::Info, false, 16};
  const std::string path = Make("p.bmp", picture);
  RunScript({Open(path), Choose("Open", path), Do("make the window small", [] {
               // SW_RESTORE takes the frame out of a maximized or minimized state, so that
               // MoveWindow can set the smaller size.
               ShowWindow(view.frameWindow, SW_RESTORE);
               MoveWindow(view.frameWindow, 10, 10, 600, 400, TRUE);
             }),
             Command("Stretch", STRETCH), Do("stretched", [this] {
               RECT client;
               GetClientRect(view.viewWindow, &client);
               // The client area is narrower than the stretched picture, so only Stretch's own
               // handling keeps the bars hidden.
               EXPECT_LT(client.right, kStretched.width);
               EXPECT_EQ(ShownSize(), kStretched);
               EXPECT_FALSE(BarShown(SB_VERT));
               EXPECT_FALSE(BarShown(SB_HORZ));
               EXPECT_EQ(ScreenMismatches(*screen), 0);
             })});
}

INSTANTIATE_TEST_SUITE_P(Pictures, StretchSizeTest, ::testing::ValuesIn(kStretchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Save writes what is shown ----

// The pixels of a saved 24-bit file, top row first; empty when it cannot be read.
std::vector<Pixel> SavedPixels(const std::string& path, ViewSize* size) {
  std::vector<Pixel> pixels;
  // The packed DIB is freed at the end; on a failed read the vector comes back empty and size is
  // left untouched.
  BYTE* dib = ReadBmpFile(path.c_str());
  if (!dib) return pixels;
  PACKED_DIB_VALUES values;
  GetPackedDibValues(dib, &values);
  *size = ViewSize{values.width, values.height};
  // Rows are padded to four bytes: a width of 250 gives 750 bytes, and (6000 + 31) / 32 * 4 = 752.
  const std::size_t rowBytes = (static_cast<std::size_t>(values.width) * 24 + 31) / 32 * 4;
  for (LONG y = 0; y < values.height; ++y) {
    // Rows are read from the end of the bits, since this reading takes the file's rows as stored
    // bottom row first.
    const BYTE* row = values.bits + rowBytes * static_cast<std::size_t>(values.height - 1 - y);
    for (LONG x = 0; x < values.width; ++x)
      pixels.push_back(static_cast<Pixel>(row[3 * x + 2]) << 16 | static_cast<Pixel>(row[3 * x + 1]) << 8 | row[3 * x]);
  }
  std::free(dib);
  return pixels;
}

struct SaveCase {
  const char* name;
  int command;
  ViewSize written;
};

// From 300 x 200, Zoom More gives 350 x 250, Zoom Less gives 250 x 150, and Stretch gives the
// screen size less its margins.
const SaveCase kSaveCases[] = {
    {"AfterZoomMore", MORE, {350, 250}},
    {"AfterZoomLess", LESS, {250, 150}},
    {"AfterStretch", STRETCH, kStretched},
};

class SaveShownTest : public ViewerTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveShownTest, SaveWritesThePictureAsShown) {
  const Picture picture{300, 200, 24, HeaderKind::Info, false, 9};
  const std::string path = Make("p.bmp", picture);
  const std::string out = Path("out.bmp");
  std::vector<Pixel> shown;
  RunScript({Open(path), Choose("Open", path), Command(NameOf(GetParam().command), GetParam().command),
             Do("note the working copy", [&] {
               const ViewSize size = WorkingBitmapSize();
               for (int y = 0; y < size.height; ++y)
                 for (int x = 0; x < size.width; ++x) shown.push_back(WorkingPixel(x, y));
             }),
             Key("Ctrl+S", 'S', kControl), Choose("Save As", out)});
  ViewSize written{};
  const std::vector<Pixel> saved = SavedPixels(out, &written);
  EXPECT_EQ(written, GetParam().written);
  // Stops before comparing the pixels when the counts differ.
  ASSERT_EQ(saved.size(), shown.size());
  EXPECT_TRUE(saved == shown) << "the file holds the picture as shown";
}

INSTANTIATE_TEST_SUITE_P(Commands, SaveShownTest, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A copy too large for memory ----

struct MemoryCase {
  const char* name;
  std::vector<int> before;  // commands given first
  int command;
  int failingCreation;  // how many bitmap creations succeed before the one that fails
};

// With 0 the command's first bitmap creation fails; StretchWorkingCopy lets one creation succeed
// so that a later one in Stretch fails.
const MemoryCase kMemoryCases[] = {
    {"ZoomMore", {}, MORE, 0},
    {"ZoomLess", {}, LESS, 0},
    {"ActualSizeAfterZoomMore", {MORE}, ACTUAL, 0},
    {"StretchScratchCopy", {}, STRETCH, 0},
    {"StretchWorkingCopy", {}, STRETCH, 1},
    {"ZoomMoreAfterStretch", {STRETCH}, MORE, 0},
};

class NotEnoughMemoryTest : public ViewerTest, public ::testing::WithParamInterface<MemoryCase> {
 protected:
  // Turns the failure off, as the test itself does, so a failing case cannot leave it armed for
  // the next test.
  void TearDown() override {
    brisvo::gdi::FailBitmapCreationForTests(-1);
    ViewerTest::TearDown();
  }
};

// Everything the failed command could have touched, noted before it and compared after.
struct Observed {
  HDC workingDC;
  HBITMAP workingBitmap;
  ViewSize shown;
  LONG zoomBaseWidth, zoomBaseHeight, zoomStep, zoomIn, zoomOut;
  std::vector<bool> menu, buttons;
  int vertical, horizontal;
  // The defaulted comparison covers every field, including the menu and button vectors.
  bool operator==(const Observed&) const = default;
};

const int kWatched[] = {IDM_ZOOM_MORE, IDM_ZOOM_LESS, IDM_ACTUAL_SIZE, IDM_STRETCH, IDM_ROTATE_LEFT, IDM_SELECTION,
                        IDM_NEGATIVE};

Observed Observe() {
  Observed o{view.workingDC,   view.workingBitmap, ShownSize(), view.zoomBaseWidth, view.zoomBaseHeight,
             view.zoomStep,    view.zoomIn,        view.zoomOut, {},                {},
             GetScrollPos(view.viewWindow, SB_VERT), GetScrollPos(view.viewWindow, SB_HORZ)};
  // Menu and button states are pushed in kWatched's order, so the vectors line up by position when
  // compared.
  for (int id : kWatched) {
    o.menu.push_back(MenuOn(id));
    o.buttons.push_back(ButtonOn(id));
  }
  return o;
}

TEST_P(NotEnoughMemoryTest, TheCommandIsReportedAndNothingChanges) {
  const MemoryCase& memoryCase = GetParam();
  const Picture picture{300, 200, 24, HeaderKind::Info, false, 10};
  const std::string path = Make("p.bmp", picture);
  Observed before{}, after{};
  SeenBox box;
  // Start at -1 so that a check that never ran cannot pass as zero.
  int wrongBefore = -1, wrongAfter = -1;
  std::vector<Step> steps{Open(path), Choose("Open", path)};
  for (int command : memoryCase.before) steps.push_back(Command(NameOf(command), command));
  steps.push_back(Do("note the state", [&] {
    before = Observe();
    wrongBefore = ScreenMismatches(*screen);
    // Armed last, so opening the file and the earlier commands create their bitmaps normally.
    brisvo::gdi::FailBitmapCreationForTests(memoryCase.failingCreation);
  }));
  steps.push_back(Command(NameOf(memoryCase.command), memoryCase.command));
  // Dismisses the warning box with Enter and records what it showed in box.
  steps.push_back(AnswerBox("Brisvo Viewer", &box, VK_RETURN));
  steps.push_back(Do("after", [&] {
    // Turned off before observing and before the retry below.
    brisvo::gdi::FailBitmapCreationForTests(-1);
    after = Observe();
    wrongAfter = ScreenMismatches(*screen);
    // No scratch copy is left behind, even after the failure.
    EXPECT_EQ(view.stretchDC, nullptr);
    EXPECT_EQ(view.stretchBitmap, nullptr);
  }));
  // The program goes on: the same command works once memory is there again.
  steps.push_back(Command(NameOf(memoryCase.command), memoryCase.command));
  // The retry creates a new working bitmap, so its handle differs from the one noted before.
  steps.push_back(Do("works again", [&] { EXPECT_NE(view.workingBitmap, before.workingBitmap); }));
  RunScript(std::move(steps));
  EXPECT_TRUE(box.seen);
  EXPECT_EQ(box.text, "Not enough memory to show the picture at this size");
  // The box records the icon bits shifted down by four, so the warning icon is compared in that
  // form.
  EXPECT_EQ(box.icon, static_cast<int>(MB_ICONWARNING >> 4));
  // The failed command must leave every observed field exactly as it was.
  EXPECT_TRUE(after == before) << "the picture, sizes, zoom state and commands are as they were";
  EXPECT_EQ(wrongBefore, 0);
  EXPECT_EQ(wrongAfter, 0);
}

INSTANTIATE_TEST_SUITE_P(Creations, NotEnoughMemoryTest, ::testing::ValuesIn(kMemoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace view_fixture
