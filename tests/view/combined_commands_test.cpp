// Zoom and Stretch meeting the turns, Negative, the tints and the patterns, through the whole
// program: after every command the working and base copies, the screen, the sizes, the zoom
// state, the scroll ranges and the commands offered; at the end Save writes what is shown.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "expected_picture.h"
#include "zoom_view.h"

namespace view_fixture {
namespace {

enum class Op { More, Less, Actual, Stretch, Left, Right, Flip, Negative, Red, Blue, Lines };

int IdOf(Op op) {
  switch (op) {
    case Op::More: return IDM_ZOOM_MORE;
    case Op::Less: return IDM_ZOOM_LESS;
    case Op::Actual: return IDM_ACTUAL_SIZE;
    case Op::Stretch: return IDM_STRETCH;
    case Op::Left: return IDM_ROTATE_LEFT;
    case Op::Right: return IDM_ROTATE_RIGHT;
    case Op::Flip: return IDM_FLIP;
    case Op::Negative: return IDM_NEGATIVE;
    case Op::Red: return IDM_RED;
    case Op::Blue: return IDM_BLUE;
    case Op::Lines: return IDM_LINES;
  }
  return 0;
}

const char* NameOf(Op op) {
  switch (op) {
    case Op::More: return "Zoom More";
    case Op::Less: return "Zoom Less";
    case Op::Actual: return "Actual Size";
    case Op::Stretch: return "Stretch";
    case Op::Left: return "Rotate Left";
    case Op::Right: return "Rotate Right";
    case Op::Flip: return "Flip";
    case Op::Negative: return "Negative";
    case Op::Red: return "Red";
    case Op::Blue: return "Blue";
    case Op::Lines: return "Lines";
  }
  return "?";
}

void PrintTo(Op op, std::ostream* out) { *out << NameOf(op); }

// On the fixture's 1024 x 768 screen.
constexpr int kStretchWidth = 1024 - 15;
constexpr int kStretchHeight = 768 - 135;

// What the user should have: both copies, the zoom state, and whether the image group (the
// picture at its own size) or the zoom group is in force.
struct Model {
  Expected base, working;
  LONG zoomBaseWidth = 0, zoomBaseHeight = 0, zoomStep = 0, zoomIn = 0, zoomOut = 0;
  bool imageGroup = true;
};

Model Loaded(const Picture& picture) {
  Model m;
  m.base = m.working = Of(picture);
  m.zoomBaseWidth = picture.width;
  m.zoomBaseHeight = picture.height;
  return m;
}

bool AtImageSize(const Model& m) { return m.working.width == m.base.width && m.working.height == m.base.height; }

void Zoom(Model& m, LONG direction) {
  LONG& turning = direction > 0 ? m.zoomOut : m.zoomIn;
  if (turning) {
    m.zoomBaseWidth += m.zoomStep;
    m.zoomBaseHeight += m.zoomStep;
    m.zoomStep = 50 * direction;
  } else {
    m.zoomStep += 50 * direction;
  }
  turning = 0;
  (direction > 0 ? m.zoomIn : m.zoomOut) = 1;
  m.working = Scaled(m.base, m.zoomBaseWidth + m.zoomStep, m.zoomBaseHeight + m.zoomStep);
}

// The turns, the tints and the patterns work on a picture shown at its own size only; in any
// other state (they are not offered there) they change nothing.
void Apply(Op op, Model& m, const Expected& shownAfter) {
  switch (op) {
    case Op::More:
      Zoom(m, +1);
      m.imageGroup = false;
      break;
    case Op::Less:
      if (m.zoomBaseWidth + m.zoomStep >= 50 && m.zoomBaseHeight + m.zoomStep >= 50) Zoom(m, -1);
      m.imageGroup = false;
      break;
    case Op::Actual:
      m.working = m.base;
      m.zoomBaseWidth = m.base.width;
      m.zoomBaseHeight = m.base.height;
      m.zoomStep = 0;
      m.imageGroup = true;
      break;
    case Op::Stretch: {
      // The working copy's rectangle of the image's size, scaled to the screen's.
      const Expected shown = m.working;
      const Expected source{m.base.width, m.base.height, shown.at};
      m.working = Scaled(source, kStretchWidth, kStretchHeight);
      m.imageGroup = false;
      break;
    }
    case Op::Left:
    case Op::Right:
      if (!AtImageSize(m)) break;
      m.base = m.working = op == Op::Left ? TurnedLeft(m.base) : TurnedRight(m.base);
      m.zoomBaseWidth = m.base.width;
      m.zoomBaseHeight = m.base.height;
      break;
    case Op::Flip:
      if (AtImageSize(m)) m.base = m.working = Flipped(m.base);
      break;
    case Op::Negative:
      m.base = Inverted(m.base);
      m.working = Inverted(m.working);
      break;
    case Op::Red:
      if (AtImageSize(m)) m.working = Masked(m.base, 0xFF0000);
      break;
    case Op::Blue:
      if (AtImageSize(m)) m.working = Masked(m.base, 0x0000FF);
      break;
    case Op::Lines:
      // Where the hatch lines fall is the pattern suite's concern; here they are taken as shown.
      if (AtImageSize(m)) m.working = shownAfter;
      break;
  }
}

void ExpectModel(const std::string& when, const Model& m, const brisvo::display::HeadlessDisplay& screen) {
  SCOPED_TRACE(when);
  EXPECT_EQ(BitmapDifferences(view.workingBitmap, m.working), 0) << "the working copy";
  EXPECT_EQ(BitmapDifferences(view.baseBitmap, m.base), 0) << "the base copy";
  EXPECT_EQ(ScreenMismatches(screen), 0);
  EXPECT_EQ(ShownSize(), (ViewSize{m.working.width, m.working.height}));
  EXPECT_EQ(view.imageWidth, m.base.width);
  EXPECT_EQ(view.imageHeight, m.base.height);
  EXPECT_EQ(view.zoomBaseWidth, m.zoomBaseWidth);
  EXPECT_EQ(view.zoomBaseHeight, m.zoomBaseHeight);
  EXPECT_EQ(view.zoomStep, m.zoomStep);
  EXPECT_EQ(view.zoomIn, m.zoomIn);
  EXPECT_EQ(view.zoomOut, m.zoomOut);
  EXPECT_EQ(ScrollMaximum(SB_HORZ), m.working.width);
  EXPECT_EQ(ScrollMaximum(SB_VERT), m.working.height);
  EXPECT_EQ(view.saveBitmap, view.workingBitmap);
  EXPECT_EQ(view.modified, 0);
  // The image group while the picture is at its own size, the zoom group otherwise.
  for (int id : {IDM_STRETCH, IDM_SELECTION, IDM_ROTATE_LEFT, IDM_ROTATE_RIGHT, IDM_FLIP, IDM_RED, IDM_LINES})
    EXPECT_EQ(MenuOn(id), m.imageGroup) << id;
  for (int id : {IDM_STRETCH, IDM_ROTATE_LEFT}) EXPECT_EQ(ButtonOn(id), m.imageGroup) << id;
  for (int id : {IDM_ZOOM_MORE, IDM_ZOOM_LESS, IDM_ACTUAL_SIZE, IDM_NEGATIVE, IDM_SAVE}) EXPECT_TRUE(MenuOn(id)) << id;
  for (int id : {IDM_CUT, IDM_COPY, IDM_PASTE}) EXPECT_FALSE(MenuOn(id)) << id;
}

// Left half white, so that a tint shows its own colour; right half every channel changing.
Pixel HalfWhite(int x, int y) {
  if (x < 40) return kWhite;
  return static_cast<Pixel>((x * 37 + y * 11) & 0xFF) << 16 | static_cast<Pixel>((x * 5 + y * 29) & 0xFF) << 8 |
         static_cast<Pixel>((x * 13 + y * 7 + 128) & 0xFF);
}

struct COMBINED_CASE {
  const char* name;
  std::vector<Op> ops;
};

void PrintTo(const COMBINED_CASE& c, std::ostream* out) { *out << c.name; }

class CombinedCommandsTest : public ViewerTest, public ::testing::WithParamInterface<COMBINED_CASE> {};

TEST_P(CombinedCommandsTest, EachStepShowsWhatTheCommandsMakeAndSaveWritesIt) {
  const Picture picture{120, 80, 24, HeaderKind::Info, false, 0, HalfWhite};
  const std::string path = Make("start.bmp", picture);
  const std::string out = Path("saved.bmp");
  auto model = std::make_shared<Model>(Loaded(picture));

  std::vector<Step> steps{Open(path), Choose("Open", path),
                          Do("loaded", [this, model] { ExpectModel("loaded", *model, *screen); })};
  int index = 0;
  for (Op op : GetParam().ops) {
    const std::string label = std::to_string(++index) + ": " + NameOf(op);
    steps.push_back(Command(label, IdOf(op)));
    steps.push_back(Do("after " + label, [this, model, op, label] {
      Apply(op, *model, Snapshot(view.workingBitmap));
      ExpectModel(label, *model, *screen);
    }));
  }
  steps.push_back(Key("Ctrl+S", 'S', brisvo::display::kControl));
  steps.push_back(Choose("Save As", out));
  RunScript(std::move(steps));

  EXPECT_EQ(SavedDifferences(ReadSaved(out), model->working), 0) << "Save writes the picture as shown";
}

// Commands given the way the user can: each one offered at the time.
INSTANTIATE_TEST_SUITE_P(
    Offered, CombinedCommandsTest,
    ::testing::Values(
        COMBINED_CASE{"RedThenZoomMoreDropsTheTint", {Op::Red, Op::More}},
        COMBINED_CASE{"RedThenStretchKeepsTheTint", {Op::Red, Op::Stretch}},
        COMBINED_CASE{"BlueThenZoomLessDropsTheTint", {Op::Blue, Op::Less}},
        COMBINED_CASE{"BlueThenActualSizeDropsTheTint", {Op::Blue, Op::Actual}},
        COMBINED_CASE{"LinesThenStretchKeepsThePattern", {Op::Lines, Op::Stretch}},
        COMBINED_CASE{"LinesThenZoomMoreAndActualSizeDropThePattern", {Op::Lines, Op::More, Op::Actual}},
        COMBINED_CASE{"ZoomMoreThenActualSizeThenRed", {Op::More, Op::Actual, Op::Red}},
        COMBINED_CASE{"ZoomMoreThenNegative", {Op::More, Op::Negative}},
        COMBINED_CASE{"NegativeThenZoomMoreThenActualSize", {Op::Negative, Op::More, Op::Actual}},
        COMBINED_CASE{"RedNegativeThenZoomMoreKeepsOnlyTheNegative", {Op::Red, Op::Negative, Op::More}},
        COMBINED_CASE{"StretchThenNegativeThenActualSize", {Op::Stretch, Op::Negative, Op::Actual}},
        COMBINED_CASE{"RotateLeftThenZoomMoreZoomsTheTurnedPicture", {Op::Left, Op::More, Op::More}},
        COMBINED_CASE{"ZoomMoreActualSizeRotateRightThenZoomMore", {Op::More, Op::Actual, Op::Right, Op::More}},
        COMBINED_CASE{"ZoomLessActualSizeRotateLeftThenZoomMoreFoldsTheStep",
                      {Op::Less, Op::Actual, Op::Left, Op::More}},
        COMBINED_CASE{"RotateLeftThenZoomLessTwice", {Op::Left, Op::Less, Op::Less}},
        COMBINED_CASE{"FlipThenStretch", {Op::Flip, Op::Stretch}},
        COMBINED_CASE{"RotateRightThenStretch", {Op::Right, Op::Stretch}},
        COMBINED_CASE{"StretchThenActualSizeThenFlip", {Op::Stretch, Op::Actual, Op::Flip}},
        COMBINED_CASE{"ZoomMoreStretchZoomMore", {Op::More, Op::Stretch, Op::More}}),
    [](const ::testing::TestParamInfo<COMBINED_CASE>& info) { return std::string(info.param.name); });

// The turns, tints and patterns are not offered while the picture is zoomed or stretched, but
// their command can still arrive (another program may send it): it must change nothing.
INSTANTIATE_TEST_SUITE_P(
    NotOffered, CombinedCommandsTest,
    ::testing::Values(COMBINED_CASE{"RotateLeftWhileZoomedIn", {Op::More, Op::Left, Op::Actual}},
                      COMBINED_CASE{"RotateRightWhileZoomedOut", {Op::Less, Op::Right, Op::Actual}},
                      COMBINED_CASE{"FlipWhileZoomedIn", {Op::More, Op::Flip, Op::Actual}},
                      COMBINED_CASE{"StretchThenFlip", {Op::Stretch, Op::Flip, Op::Actual}},
                      COMBINED_CASE{"StretchThenRotateLeft", {Op::Stretch, Op::Left, Op::Actual}},
                      COMBINED_CASE{"RedWhileZoomedIn", {Op::More, Op::Red, Op::Actual}},
                      COMBINED_CASE{"LinesWhileZoomedOut", {Op::Less, Op::Lines}}),
    [](const ::testing::TestParamInfo<COMBINED_CASE>& info) { return std::string(info.param.name); });

// The user's way to them while zoomed or stretched: the keys of the turns and tints do nothing.
class WithdrawnKeysTest : public ViewerTest, public ::testing::WithParamInterface<Op> {};

TEST_P(WithdrawnKeysTest, TheKeysOfTheTurnsAndTintsChangeNothing) {
  const Picture picture{120, 80, 24, HeaderKind::Info, false, 0, HalfWhite};
  const std::string path = Make("start.bmp", picture);
  auto shown = std::make_shared<Expected>();
  std::vector<Step> steps{Open(path), Choose("Open", path), Command(NameOf(GetParam()), IdOf(GetParam())),
                          Do("note", [shown] { *shown = Snapshot(view.workingBitmap); })};
  using Press = std::pair<char, std::uint32_t>;
  for (const auto& [key, modifiers] : {Press{'L', brisvo::display::kAlt}, Press{'R', brisvo::display::kAlt},
                                       Press{'F', 0}, Press{'R', brisvo::display::kShift}})
    steps.push_back(Key(std::string("key ") + key, key, modifiers));
  steps.push_back(Do("unchanged", [shown, picture] {
    EXPECT_EQ(BitmapDifferences(view.workingBitmap, *shown), 0);
    EXPECT_EQ(BitmapDifferences(view.baseBitmap, Of(picture)), 0);
    EXPECT_EQ(ShownSize(), (ViewSize{shown->width, shown->height}));
    EXPECT_EQ(view.imageWidth, picture.width);
    EXPECT_EQ(view.imageHeight, picture.height);
  }));
  RunScript(std::move(steps));
}

INSTANTIATE_TEST_SUITE_P(States, WithdrawnKeysTest, ::testing::Values(Op::More, Op::Less, Op::Stretch),
                         [](const ::testing::TestParamInfo<Op>& info) {
                           std::string name = NameOf(info.param);
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
}  // namespace view_fixture
