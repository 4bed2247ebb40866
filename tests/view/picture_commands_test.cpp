// Rotate Left, Rotate Right, Flip, Negative, the tints and the patterns through the whole
// program: what the working and base copies hold afterwards, what the screen shows, what
// Save writes, and what the turns leave of sizes and scroll ranges.
#include <algorithm>
#include <array>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

#include "expected_picture.h"
#include "gdi/objects.h"
#include "gdi/pixel_memory.h"
#include "viewer_fixture.h"
#include "zoom_view.h"

namespace view_fixture {
namespace {

using brisvo::display::kAlt;
using brisvo::display::kShift;

// Left half white, to show a tint's or a pattern's own colour; right half every channel
// changing, to show that only the brush's bits survive.
Pixel HalfWhite(int x, int y) {
  if (x < 24) return kWhite;
  return static_cast<Pixel>((x * 37 + y * 11) & 0xFF) << 16 | static_cast<Pixel>((x * 5 + y * 29) & 0xFF) << 8 |
         static_cast<Pixel>((x * 13 + y * 7 + 128) & 0xFF);
}

class PictureCommandsTest : public ViewerTest {
 protected:
  void TearDown() override {
    brisvo::gdi::FailBitmapCreationForTests(-1);
    ViewerTest::TearDown();
  }

  // The screen shows `expected` from the working-copy point (left, top) on, and the
  // background past it.
  int ScreenDifferences(const Expected& expected, int left = 0, int top = 0) const {
    return brisvo::test::ClientMismatches(view.viewWindow, [&](int x, int y) {
      const int px = x + left, py = y + top;
      return px < expected.width && py < expected.height ? expected.at(px, py) : Pixel{0};
    });
  }

  // Everything the commands may leave behind, checked against the working and base copies
  // the user should now have.
  void ExpectHolding(const std::string& when, const Expected& working, const Expected& base) const {
    SCOPED_TRACE(when);
    EXPECT_EQ(BitmapDifferences(view.workingBitmap, working), 0);
    EXPECT_EQ(BitmapDifferences(view.baseBitmap, base), 0);
    EXPECT_EQ(ScreenDifferences(working), 0);
    EXPECT_EQ(view.viewWidth, working.width);
    EXPECT_EQ(view.viewHeight, working.height);
    EXPECT_EQ(view.imageWidth, base.width);
    EXPECT_EQ(view.imageHeight, base.height);
    EXPECT_EQ(view.zoomBaseWidth, base.width);
    EXPECT_EQ(view.zoomBaseHeight, base.height);
    EXPECT_EQ(ScrollMaximum(SB_HORZ), working.width);
    EXPECT_EQ(ScrollMaximum(SB_VERT), working.height);
    EXPECT_EQ(view.saveBitmap, view.workingBitmap);
    EXPECT_EQ(view.modified, 0) << "no turn or colour effect marks the picture modified";
    EXPECT_EQ(view.scratchBrush, nullptr);
    for (int id : {IDM_ROTATE_LEFT, IDM_FLIP, IDM_NEGATIVE, IDM_RED, IDM_LINES, IDM_SAVE})
      EXPECT_TRUE(MenuItemOn(id)) << id;
    EXPECT_FALSE(MenuItemOn(IDM_PASTE));
  }
};

// ---- Sequences of turns, tints and Negative, given by their keys ----

enum class Op { Left, Right, Flip, Negative, Red, Green, Blue };

struct OP_KEY {
  int key;
  std::uint32_t modifiers;
};

OP_KEY KeyOf(Op op) {
  switch (op) {
    case Op::Left: return {'L', kAlt};
    case Op::Right: return {'R', kAlt};
    case Op::Flip: return {'F', 0};
    case Op::Negative: return {'N', kShift};
    case Op::Red: return {'R', kShift};
    case Op::Green: return {'G', kShift};
    case Op::Blue: return {'B', kShift};
  }
  return {0, 0};
}

// What the user should have after `op`: turns and Negative change both copies, a turn
// rebuilds the working copy from the base copy, a tint is the base copy ANDed with its colour.
void Apply(Op op, Expected& working, Expected& base) {
  switch (op) {
    case Op::Left: base = working = TurnedLeft(base); break;
    case Op::Right: base = working = TurnedRight(base); break;
    case Op::Flip: base = working = Flipped(base); break;
    case Op::Negative:
      base = Inverted(base);
      working = Inverted(working);
      break;
    case Op::Red: working = Masked(base, 0xFF0000); break;
    case Op::Green: working = Masked(base, 0x00FF00); break;
    case Op::Blue: working = Masked(base, 0x0000FF); break;
  }
}

struct SEQUENCE_CASE {
  const char* name;
  int width, height;
  std::vector<Op> ops;
  bool backToStart;  // the start picture itself must come back
};

void PrintTo(const SEQUENCE_CASE& c, std::ostream* out) { *out << c.name; }

class SequenceTest : public PictureCommandsTest, public ::testing::WithParamInterface<SEQUENCE_CASE> {};

// After every step the copies, screen, sizes and ranges are checked; at the end Save must
// write exactly what is shown.
TEST_P(SequenceTest, CopiesScreenSizesAndSavedFileFollowTheCommands) {
  const SEQUENCE_CASE& c = GetParam();
  const Picture picture{c.width, c.height, 24, HeaderKind::Info, false, 0, HalfWhite};
  const std::string path = Make("start.bmp", picture);
  const std::string out = Path("saved.bmp");
  auto working = std::make_shared<Expected>(Of(picture));
  auto base = std::make_shared<Expected>(Of(picture));

  std::vector<Step> steps{Open(path), Choose("Open", path)};
  int index = 0;
  for (Op op : c.ops) {
    const OP_KEY key = KeyOf(op);
    const std::string name = "step " + std::to_string(++index);
    steps.push_back(Key(name, key.key, key.modifiers));
    steps.push_back(Do("after " + name, [this, op, name, working, base] {
      Apply(op, *working, *base);
      ExpectHolding(name, *working, *base);
    }));
  }
  steps.push_back(Key("Ctrl+S", 'S', brisvo::display::kControl));
  steps.push_back(Choose("Save As", out));
  RunScript(std::move(steps));

  EXPECT_EQ(SavedDifferences(ReadSaved(out), *working), 0) << "Save writes the picture as shown";
  if (c.backToStart) {
    EXPECT_EQ(SavedDifferences(ReadSaved(out), Of(picture)), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Turns, SequenceTest,
    ::testing::Values(SEQUENCE_CASE{"OnePixelLeft", 1, 1, {Op::Left}, true},
                      SEQUENCE_CASE{"OnePixelRight", 1, 1, {Op::Right}, true},
                      SEQUENCE_CASE{"OnePixelFlip", 1, 1, {Op::Flip}, true},
                      SEQUENCE_CASE{"WideTurnedLeft", 300, 200, {Op::Left}, false},
                      SEQUENCE_CASE{"WideTurnedRight", 300, 200, {Op::Right}, false},
                      SEQUENCE_CASE{"WideFlipped", 300, 200, {Op::Flip}, false},
                      SEQUENCE_CASE{"OddSizeRightThenFlip", 37, 5, {Op::Right, Op::Flip}, false},
                      SEQUENCE_CASE{"TwoLeftsMakeAHalfTurn", 41, 29, {Op::Left, Op::Left}, false},
                      SEQUENCE_CASE{"FourLeftsGiveTheStartBack", 53, 31, {Op::Left, Op::Left, Op::Left, Op::Left}, true},
                      SEQUENCE_CASE{"FourRightsGiveTheStartBack", 53, 31, {Op::Right, Op::Right, Op::Right, Op::Right},
                                    true},
                      SEQUENCE_CASE{"LeftThenRightGivesTheStartBack", 53, 31, {Op::Left, Op::Right}, true},
                      SEQUENCE_CASE{"TwoFlipsGiveTheStartBack", 53, 31, {Op::Flip, Op::Flip}, true}),
    [](const ::testing::TestParamInfo<SEQUENCE_CASE>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Effects, SequenceTest,
    ::testing::Values(SEQUENCE_CASE{"RedThenGreenIsGreenNotBlack", 48, 20, {Op::Red, Op::Green}, false},
                      SEQUENCE_CASE{"RedThenFlipLosesTheTint", 48, 20, {Op::Red, Op::Flip}, false},
                      SEQUENCE_CASE{"RedThenLeftLosesTheTint", 48, 20, {Op::Red, Op::Left}, false},
                      SEQUENCE_CASE{"NegativeThenFlipKeepsTheNegative", 48, 20, {Op::Negative, Op::Flip}, false},
                      SEQUENCE_CASE{"NegativeThenRightKeepsTheNegative", 48, 20, {Op::Negative, Op::Right}, false},
                      SEQUENCE_CASE{"NegativeTwiceGivesTheStartBack", 48, 20, {Op::Negative, Op::Negative}, true},
                      SEQUENCE_CASE{"RedThenNegativeShowsCyanOverBlack", 48, 20, {Op::Red, Op::Negative}, false},
                      SEQUENCE_CASE{"RedNegativeGreenShowsBlackOnWhite", 48, 20, {Op::Red, Op::Negative, Op::Green},
                                    false},
                      SEQUENCE_CASE{"SaveAfterBlue", 48, 20, {Op::Blue}, false},
                      SEQUENCE_CASE{"SaveAfterBlueThenFlip", 48, 20, {Op::Blue, Op::Flip}, false},
                      SEQUENCE_CASE{"SaveAfterLeft", 48, 20, {Op::Left}, false}),
    [](const ::testing::TestParamInfo<SEQUENCE_CASE>& info) { return std::string(info.param.name); });

// The model above could share a fault with the program; the Part's named colours pin it.
TEST_F(PictureCommandsTest, RedThenNegativeShowsCyanWhereThePictureWasWhiteAndGreenThenBlack) {
  const Picture picture{48, 20, 24, HeaderKind::Info, false, 0, HalfWhite};
  const std::string path = Make("start.bmp", picture);
  Pixel afterRedWorking = 1, afterNegativeWorking = 1, afterNegativeBase = 1, afterGreenWorking = 1;
  auto at = [](HBITMAP bitmap) { return brisvo::gdi::FindBitmap(bitmap)->Pixels()[0]; };
  RunScript({Open(path), Choose("Open", path), Key("Shift+R", 'R', kShift),
             Do("red", [&] { afterRedWorking = at(view.workingBitmap); }), Key("Shift+N", 'N', kShift),
             Do("negative", [&] {
               afterNegativeWorking = at(view.workingBitmap);
               afterNegativeBase = at(view.baseBitmap);
             }),
             Key("Shift+G", 'G', kShift), Do("green", [&] { afterGreenWorking = at(view.workingBitmap); })});
  EXPECT_EQ(afterRedWorking, 0xFF0000u) << "white under Red is pure red";
  EXPECT_EQ(afterNegativeWorking, 0x00FFFFu) << "cyan";
  EXPECT_EQ(afterNegativeBase, 0x000000u) << "the base copy holds the inverted white";
  EXPECT_EQ(afterGreenWorking, 0x000000u);
}

// ---- Each tint and pattern on its own ----

// Lines of a hatch, each given by the quantity that is constant along it, taken modulo 8.
enum Direction { Rows, Columns, Falling, Rising };

int AlongLine(Direction direction, int x, int y) {
  switch (direction) {
    case Rows: return y & 7;
    case Columns: return x & 7;
    case Falling: return (x - y) & 7;  // "\": down as x grows
    case Rising: return (x + y) & 7;   // "/": up as x grows
  }
  return 0;
}

struct EFFECT_CASE {
  const char* name;
  int id;
  Pixel colour;                       // 0x00RRGGBB
  std::vector<Direction> directions;  // empty for a tint: every pixel is ANDed with the colour
};

void PrintTo(const EFFECT_CASE& c, std::ostream* out) { *out << c.name; }

class EffectTest : public PictureCommandsTest, public ::testing::WithParamInterface<EFFECT_CASE> {};

// Whether some choice of one line per direction inside the 8 x 8 cell gives exactly the
// `onLine` pixels of the white half.
bool FindLines(const EFFECT_CASE& c, const std::function<bool(int, int)>& onLine, std::array<int, 2>* offsets) {
  const int choices = c.directions.size() == 2 ? 64 : 8;
  for (int choice = 0; choice < choices; ++choice) {
    const std::array<int, 2> tried{choice & 7, choice >> 3};
    bool fits = true;
    for (int y = 0; y < 40 && fits; ++y)
      for (int x = 0; x < 24 && fits; ++x) {
        bool expected = false;
        for (std::size_t d = 0; d < c.directions.size(); ++d)
          expected = expected || AlongLine(c.directions[d], x, y) == tried[d];
        fits = expected == onLine(x, y);
      }
    if (fits) {
      *offsets = tried;
      return true;
    }
  }
  return false;
}

// A tint keeps the brush's channels of every pixel. A pattern's line pixels on white show
// its colour, one line of each of its directions crosses every 8 x 8 cell from the working
// copy's corner on, and every pixel is the base copy's ANDed with the brush there.
TEST_P(EffectTest, WorkingCopyIsTheBaseCopyAndTheBrush) {
  const EFFECT_CASE& c = GetParam();
  const Picture picture{48, 40, 24, HeaderKind::Info, false, 0, HalfWhite};
  const std::string path = Make("start.bmp", picture);
  bool linesFound = c.directions.empty();
  RunScript({Open(path), Choose("Open", path), Command("the effect", c.id), Do("after", [&] {
               brisvo::gdi::Bitmap* bitmap = brisvo::gdi::FindBitmap(view.workingBitmap);
               ASSERT_NE(bitmap, nullptr);
               auto onLine = [bitmap](int x, int y) {
                 return bitmap->Pixels()[static_cast<std::size_t>(y) * 48 + static_cast<std::size_t>(x)] != kWhite;
               };
               std::array<int, 2> offsets{0, 0};
               if (!c.directions.empty()) linesFound = FindLines(c, onLine, &offsets);
               if (!linesFound) return;
               const std::vector<Direction> directions = c.directions;
               const Pixel colour = c.colour;
               const Expected working{48, 40, [picture, directions, offsets, colour](int x, int y) {
                                        bool line = directions.empty();
                                        for (std::size_t d = 0; d < directions.size(); ++d)
                                          line = line || AlongLine(directions[d], x, y) == offsets[d];
                                        return picture.At(x, y) & (line ? colour : kWhite);
                                      }};
               ExpectHolding("after the effect", working, Of(picture));
             })});
  EXPECT_TRUE(linesFound) << "the lines on white are not one of each direction in every 8 x 8 cell";
}

INSTANTIATE_TEST_SUITE_P(
    Brushes, EffectTest,
    ::testing::Values(EFFECT_CASE{"Red", IDM_RED, 0xFF0000, {}}, EFFECT_CASE{"Green", IDM_GREEN, 0x00FF00, {}},
                      EFFECT_CASE{"Blue", IDM_BLUE, 0x0000FF, {}}, EFFECT_CASE{"Yellow", IDM_YELLOW, 0xFFFF00, {}},
                      EFFECT_CASE{"Cyan", IDM_CYAN, 0x00FFFF, {}}, EFFECT_CASE{"Magenta", IDM_MAGENTA, 0xFF00FF, {}},
                      EFFECT_CASE{"LinesOrange", IDM_LINES, 0xDC960A, {Rows}},
                      EFFECT_CASE{"ColumnsGreen", IDM_COLUMNS, 0x00FF00, {Columns}},
                      EFFECT_CASE{"BackwardDiagonalViolet", IDM_BACKWARD_DIAGONAL, 0xDC00FF, {Rising}},
                      EFFECT_CASE{"ForwardDiagonalRed", IDM_FORWARD_DIAGONAL, 0xF01818, {Falling}},
                      EFFECT_CASE{"CrossNearBlack", IDM_CROSS, 0x0C170A, {Rows, Columns}},
                      EFFECT_CASE{"DiagonalCrossBrightGreen", IDM_DIAGONAL_CROSS, 0x01EC22, {Falling, Rising}}),
    [](const ::testing::TestParamInfo<EFFECT_CASE>& info) { return std::string(info.param.name); });

// ---- Scroll state, memory, the save prompt, no picture ----

// Scrolled to the far right of a 1500 x 1200 picture, a left turn (1200 wide) keeps the
// position only as far as the new range allows; the screen shows the turned picture there.
TEST_F(PictureCommandsTest, AFarRightScrollPositionIsClampedIntoTheTurnedRange) {
  const Picture picture{1500, 1200, 24, HeaderKind::Info, false, 3};
  const std::string path = Make("big.bmp", picture);
  LONG before = -1, after = -1, expectedAfter = -2, vertical = -1;
  int wrong = -1;
  RunScript({Open(path), Choose("Open", path), Do("scroll to the far right", [&] {
               SCROLLINFO info{};
               info.cbSize = sizeof info;
               info.fMask = SIF_POS;
               info.nPos = 100000;
               SetScrollInfo(view.viewWindow, SB_HORZ, &info, TRUE);
               before = ScrollPosition(SB_HORZ);
               InvalidateRect(view.viewWindow, nullptr, TRUE);
             }),
             Key("Alt+L", 'L', kAlt), Do("after the turn", [&] {
               after = ScrollPosition(SB_HORZ);
               vertical = ScrollPosition(SB_VERT);
               expectedAfter = 1200 + 1 - view.clientWidth;
               wrong = ScreenDifferences(TurnedLeft(Of(picture)), after, vertical);
             })});
  EXPECT_GT(before, 1200 + 1 - view.clientWidth) << "the start position lies past the turned range";
  EXPECT_EQ(after, expectedAfter);
  EXPECT_EQ(vertical, 0);
  EXPECT_EQ(wrong, 0);
}

// A picture whose copies are large blocks turns in the memory of its two copies: each turned
// copy has its block when first drawn, after the copy it replaces has released its own.
TEST_F(PictureCommandsTest, ALargePictureTurnsInItsTwoCopiesMemory) {
  const Picture picture{2100, 1100, 24, HeaderKind::Info, false, 0, HalfWhite};
  const std::string path = Make("large.bmp", picture);
  std::array<Pixel*, 2> blocksBefore{}, blocksAfter{};
  std::uint64_t heldBefore = 0, heldAfter = 0;
  auto blocks = [] {
    return std::array<Pixel*, 2>{brisvo::gdi::FindBitmap(view.workingBitmap)->Pixels(),
                                 brisvo::gdi::FindBitmap(view.baseBitmap)->Pixels()};
  };
  RunScript({Open(path), Choose("Open", path), Do("shown", [&] {
               blocksBefore = blocks();
               heldBefore = brisvo::gdi::PixelMemoryHeld();
             }),
             Key("Alt+L", 'L', kAlt), Do("turned", [&] {
               blocksAfter = blocks();
               heldAfter = brisvo::gdi::PixelMemoryHeld();
               ExpectHolding("turned", TurnedLeft(Of(picture)), TurnedLeft(Of(picture)));
             })});
  EXPECT_EQ(heldAfter, heldBefore);
  std::sort(blocksBefore.begin(), blocksBefore.end());
  std::sort(blocksAfter.begin(), blocksAfter.end());
  EXPECT_EQ(blocksAfter, blocksBefore) << "the turned copies sit in the blocks the copies released";
}

// The turn makes two bitmaps; whichever cannot be had, nothing changes and the user is told.
class RotationMemoryTest : public PictureCommandsTest, public ::testing::WithParamInterface<int> {};

TEST_P(RotationMemoryTest, ARotationWithoutMemoryChangesNothingAndSaysSo) {
  const Picture picture{300, 200, 24, HeaderKind::Info, false, 0, HalfWhite};
  const std::string path = Make("start.bmp", picture);
  const int successesFirst = GetParam();
  SeenBox box;
  HBITMAP workingBefore = nullptr, baseBefore = nullptr;
  LONG horizontalBefore = -1;
  RunScript({Open(path), Choose("Open", path), Key("Shift+R", 'R', kShift), Do("scroll and arm the failure", [&] {
               SCROLLINFO info{};
               info.cbSize = sizeof info;
               info.fMask = SIF_POS;
               info.nPos = 40;
               SetScrollInfo(view.viewWindow, SB_VERT, &info, TRUE);
               horizontalBefore = ScrollPosition(SB_HORZ);
               workingBefore = view.workingBitmap;
               baseBefore = view.baseBitmap;
               brisvo::gdi::FailBitmapCreationForTests(successesFirst);
             }),
             Key("Alt+R", 'R', kAlt), AnswerBox("Brisvo Viewer", &box, VK_RETURN), Do("after", [&] {
               brisvo::gdi::FailBitmapCreationForTests(-1);
               EXPECT_EQ(view.workingBitmap, workingBefore);
               EXPECT_EQ(view.baseBitmap, baseBefore);
               const Expected red = Masked(Of(picture), 0xFF0000);
               EXPECT_EQ(BitmapDifferences(view.workingBitmap, red), 0) << "the red tint is still shown";
               EXPECT_EQ(BitmapDifferences(view.baseBitmap, Of(picture)), 0);
               EXPECT_EQ(view.viewWidth, 300);
               EXPECT_EQ(view.viewHeight, 200);
               EXPECT_EQ(view.imageWidth, 300);
               EXPECT_EQ(view.imageHeight, 200);
               EXPECT_EQ(view.zoomBaseWidth, 300);
               EXPECT_EQ(view.zoomBaseHeight, 200);
               EXPECT_EQ(ScrollMaximum(SB_HORZ), 300);
               EXPECT_EQ(ScrollMaximum(SB_VERT), 200);
               EXPECT_EQ(ScrollPosition(SB_HORZ), horizontalBefore);
               EXPECT_EQ(view.saveBitmap, view.workingBitmap);
               EXPECT_EQ(GetActiveWindow(), view.frameWindow);
             }),
             Key("Alt+L once memory is back", 'L', kAlt), Do("the program goes on", [&] {
               EXPECT_EQ(BitmapDifferences(view.workingBitmap, TurnedLeft(Of(picture))), 0);
             })});
  EXPECT_TRUE(box.seen);
  EXPECT_EQ(box.text, "Not enough memory to rotate the picture");
  EXPECT_EQ(box.icon, static_cast<int>(MB_ICONWARNING >> 4));
}

INSTANTIATE_TEST_SUITE_P(EachBitmap, RotationMemoryTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("WorkingBitmapFails") : std::string("BaseBitmapFails");
                         });

// All thirteen effects and three turns, then Close: no "Save ?" question.
TEST_F(PictureCommandsTest, NoEffectOrTurnAsksTheSavePrompt) {
  const Picture picture{64, 32, 24, HeaderKind::Info, false, 5};
  const std::string path = Make("start.bmp", picture);
  std::vector<Step> steps{Open(path), Choose("Open", path)};
  for (int id : {IDM_NEGATIVE, IDM_RED, IDM_GREEN, IDM_BLUE, IDM_YELLOW, IDM_CYAN, IDM_MAGENTA, IDM_LINES, IDM_COLUMNS,
                 IDM_BACKWARD_DIAGONAL, IDM_FORWARD_DIAGONAL, IDM_CROSS, IDM_DIAGONAL_CROSS, IDM_ROTATE_LEFT,
                 IDM_ROTATE_RIGHT, IDM_FLIP}) {
    steps.push_back(Command("command " + std::to_string(id), id));
    steps.push_back(Do("modified after " + std::to_string(id), [id] { EXPECT_EQ(view.modified, 0) << id; }));
  }
  steps.push_back(MenuItem("File, Close", 'F', 'C'));
  steps.push_back(Do("closed without a question", [] {
    EXPECT_EQ(GetActiveWindow(), view.frameWindow);
    ExpectNoImageState("after Close");
  }));
  RunScript(std::move(steps));
}

// Sent with no picture (as another program or a test could), every command does nothing.
TEST_F(PictureCommandsTest, WithNoPictureTheCommandsDoNothing) {
  std::vector<Step> steps;
  for (int id : {IDM_NEGATIVE, IDM_RED, IDM_LINES, IDM_DIAGONAL_CROSS, IDM_ROTATE_LEFT, IDM_ROTATE_RIGHT, IDM_FLIP})
    steps.push_back(Command("command " + std::to_string(id), id));
  steps.push_back(Do("still nothing", [] {
    EXPECT_EQ(GetActiveWindow(), view.frameWindow) << "no message";
    EXPECT_EQ(view.workingBitmap, nullptr);
    EXPECT_EQ(view.baseBitmap, nullptr);
    EXPECT_EQ(view.saveBitmap, nullptr);
    EXPECT_EQ(view.viewWidth, 0);
    EXPECT_EQ(view.imageHeight, 0);
    EXPECT_EQ(view.scratchBrush, nullptr);
    EXPECT_EQ(Title(), "Brisvo Viewer - - See Through My Eyes !");
    EXPECT_FALSE(MenuItemOn(IDM_ROTATE_LEFT));
  }));
  RunScript(std::move(steps));
}

}  // namespace
}  // namespace view_fixture
