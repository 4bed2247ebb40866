// The toolbar strip (117): 24 button images of 20 x 20, side by side, on the button-face grey.
// Most are drawn as pixel maps; the ones built from repeated or round parts are placed by code.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "pictures.h"
#include "pixel_art.h"

namespace brisvo::artwork {

namespace {

// Number of cells laid side by side in the strip. Image has a cell for every index below it, and
// the indices past its last named case fall to the plain white cell.
constexpr int kImages = 24;
// Half the square root of two, the cosine and sine of 45 degrees. CrossedTools multiplies pixel
// offsets by it to get coordinates along and across a diagonal.
constexpr float kHalfRoot2 = 0.70710678F;

// The strip's inks. Classic toolbar colours, with a few in-between tones for depth.
constexpr Ink kInks[] = {
    {'.', {192, 192, 192}},  // button face: the background
    {'k', {0, 0, 0}},        {'w', {255, 255, 255}}, {'g', {128, 128, 128}}, {'d', {64, 64, 64}},
    {'l', {224, 224, 224}},  {'Y', {255, 244, 176}}, {'y', {255, 212, 64}},  {'o', {212, 150, 24}},
    {'O', {140, 92, 0}},     {'G', {40, 176, 72}},   {'n', {0, 108, 40}},    {'N', {128, 224, 148}},
    {'b', {16, 96, 232}},    {'B', {0, 36, 136}},    {'c', {120, 184, 255}}, {'C', {216, 236, 255}},
    {'r', {228, 32, 32}},    {'m', {140, 0, 0}},     {'R', {255, 144, 128}}, {'u', {184, 120, 56}},
    {'U', {116, 68, 20}},    {'t', {232, 184, 120}}, {'p', {176, 64, 200}},  {'e', {0, 184, 208}},
};

// Finds the symbol by a linear search of kInks and returns the first match. An unknown symbol
// throws std::invalid_argument naming it, so a typo in a map or a sketch ink stops the strip being
// built instead of drawing a wrong colour.
RgbByte InkColour(char symbol) {
  for (const Ink& ink : kInks)
    if (ink.symbol == symbol) return ink.colour;
  throw std::invalid_argument(std::string("toolbar: unknown ink '") + symbol + "'");
}

// Turns a map of ink symbols, one string per row, into a cell using this file's inks.
Cell FromMap(const CellMap& rows) { return CellFromMap(rows, kInks); }

// Writes one pixel. Coordinates outside the cell are dropped without error, so stamped or mirrored
// shapes may run past the border with no checks at the call. Only in-range pixels look up their
// ink, so an unknown symbol throws there.
void Put(Cell& cell, int x, int y, char ink) {
  if (x >= 0 && y >= 0 && x < kCellSize && y < kCellSize)
    cell[static_cast<std::size_t>(y * kCellSize + x)] = InkColour(ink);
}

// A cell filled entirely with the button-face grey, the start for every image drawn by code.
Cell Blank() {
  Cell cell{};
  cell.fill(InkColour('.'));
  return cell;
}

// The folder alone. OpenFolder lays a curved arrow over its upper right.
const CellMap kOpenFolder = {
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "..kkkk..............",
    ".kYYYYk.............",
    ".kYooooYkkkkkkk.....",
    ".kYoooooooooook.....",
    ".kYoooooooooook.....",
    ".kYoookkkkkkkkkkkkk.",
    ".kYookYYYYYYYYYYYk..",
    ".kYokYyyyyyyyyyyk...",
    ".kYkYyyyyyyyyyyk....",
    ".kkYyyyyyyyyyyk.....",
    ".kkkkkkkkkkkkk......",
    "....................",
    "....................",
};

const CellMap kFloppy = {
    "....................",
    "....................",
    "..kkkkkkkkkkkkkkkk..",
    "..kNkwwwwwwwwwwknk..",
    "..kNkwggggggggwknk..",
    "..kNkwwwwwwwwwwknk..",
    "..kNkwggggggggwknk..",
    "..kNkwwwwwwwwwwknk..",
    "..kNkkkkkkkkkkkknk..",
    "..kNGGGGGGGGGGGGnk..",
    "..kNGGGGGGGGGGGGnk..",
    "..kNGkkkkkkkkkkGnk..",
    "..kNGklllddlllkGnk..",
    "..kNGklllddlllkGnk..",
    "..kNGklllddlllkGnk..",
    "..kNGklllddlllkGnk..",
    "..kNGkllllllllkGnk..",
    "..kkkkkkkkkkkkkkkk..",
    "....................",
    "....................",
};

const CellMap kScissors = {
    "....................",
    "....................",
    ".....kl......lk.....",
    ".....kl......lk.....",
    "......kl....lk......",
    "......kl....lk......",
    ".......kl..lk.......",
    ".......kl..lk.......",
    "........kllk........",
    ".........kk.........",
    "........rkkr........",
    ".......rr..rr.......",
    "...rrrrr....rrrrr...",
    "..rr..rr....rr..rr..",
    "..r....r....r....r..",
    "..r....r....r....r..",
    "..mr..rm....mr..rm..",
    "...mmmm......mmmm...",
    "....................",
    "....................",
};

const CellMap kTwoPages = {
    "....................",
    "....................",
    "..kkkkkkk...........",
    "..kwwwwwkk..........",
    "..kwggwwkwk.........",
    "..kwwwwwkkkk........",
    "..kwgggwkkkkkkk.....",
    "..kwwwwwkwwwwwkk....",
    "..kwgggwkwgggwkwk...",
    "..kwwwwwkwwwwwkkkk..",
    "..kwgggwkwgggggggk..",
    "..kwwwwwkwwwwwwwwk..",
    "..kwgggwkwgggggggk..",
    "..kkkkkkkwwwwwwwwk..",
    "........kwgggggggk..",
    "........kwwwwwwwwk..",
    "........kwgggggggk..",
    "........kwwwwwwwwk..",
    "........kkkkkkkkkk..",
    "....................",
};

const CellMap kClipboard = {
    "....................",
    "....................",
    "......kkkkk.........",
    "..kkkkklllkkkkk.....",
    "..kuukkkkkkkuuk.....",
    "..kutttttttttuk.....",
    "..kutttttttttuk.....",
    "..kuttkkkkkkkkk.....",
    "..kuttkwwwwwwkk.....",
    "..kuttkwggggwkwk....",
    "..kuttkwwwwwwkkkk...",
    "..kuttkwgggggggwk...",
    "..kuttkwwwwwwwwwk...",
    "..kuttkwgggggggwk...",
    "..kuttkwwwwwwwwwk...",
    "..kuttkwgggggwwwk...",
    "..kUUUkwwwwwwwwwk...",
    "..kkkkkkkkkkkkkkk...",
    "....................",
    "....................",
};

const CellMap kMagnifierPlus = {
    "....................",
    "....................",
    "......kkkk..........",
    "....kkCCCCkk........",
    "...kCwwCCCCCk.......",
    "...kwwCBBCCCk.......",
    "..kCwCCBBCCCCk......",
    "..kCCBBBBBBCCk......",
    "..kCCBBBBBBCCk......",
    "..kCCCCBBCCCCk......",
    "...kCCCBBCCCck......",
    "...kCCCCCCCcck......",
    "....kkCCCCkkdk......",
    "......kkkkkdddk.....",
    "...........kdddk....",
    "............kdddk...",
    ".............kdddk..",
    "..............kddk..",
    "...............kk...",
    "....................",
};

const CellMap kMagnifierMinus = {
    "....................",
    "....................",
    "......kkkk..........",
    "....kkCCCCkk........",
    "...kCwwCCCCCk.......",
    "...kwwCCCCCCk.......",
    "..kCwCCCCCCCCk......",
    "..kCCBBBBBBCCk......",
    "..kCCBBBBBBCCk......",
    "..kCCCCCCCCCCk......",
    "...kCCCCCCCCck......",
    "...kCCCCCCCcck......",
    "....kkCCCCkkdk......",
    "......kkkkkdddk.....",
    "...........kdddk....",
    "............kdddk...",
    ".............kdddk..",
    "..............kddk..",
    "...............kk...",
    "....................",
};


const CellMap kLetterI = {
    "....................",
    "....................",
    ".........bb.........",
    "........cbbB........",
    "........bbbB........",
    ".........BB.........",
    "....................",
    "......cbbbbB........",
    "........cbbB........",
    "........cbbB........",
    "........cbbB........",
    "........cbbB........",
    "........cbbB........",
    "........cbbB........",
    "........cbbB........",
    "......cbbbbbbB......",
    "......BBBBBBBB......",
    "....................",
    "....................",
    "....................",
};

const CellMap kNegative = {
    "....................",
    "....................",
    "....................",
    "...kkkkkkkkkkkkkk...",
    "...kwwwwwwkkkkkkkg..",
    "...kwwwwwwkkkkkkkg..",
    "...kwwwwwwkkkkkkkg..",
    "...kwwwwwwkkkkkkkg..",
    "...kwwwwwwkkkkkkkg..",
    "...kwwwwwwkkkkkkkg..",
    "...kwwwwwwkkkkkkkg..",
    "...kwwwwwwkkkkkkkg..",
    "...kwwwwwwkkkkkkkg..",
    "...kwwwwwwkkkkkkkg..",
    "...kwwwwwwkkkkkkkg..",
    "...kwwwwwwkkkkkkkg..",
    "...kkkkkkkkkkkkkkg..",
    "....gggggggggggggg..",
    "....................",
    "....................",
};

const CellMap kColourEffect = {
    "....................",
    "....................",
    "..kkkkkkk...........",
    "..krrrrrkk..........",
    "..krrrrrkwk.........",
    "..krrrrrkkkk........",
    "..krrrrrkkkkkkk.....",
    "..krrrrrkwwwwwkk....",
    "..krrrrrkwwwwwkwk...",
    "..krrrrrkwwwwwkkkk..",
    "..krrrrrkwmmmmmwwk..",
    "..krrrrrkwmrrrmwwk..",
    "..krrrrrkwmrrrmwwk..",
    "..kkkkkkkwmrrrmwwk..",
    "........kwmmmmmwwk..",
    "........kwwwwwwwwk..",
    "........kwwwwwwwwk..",
    "........kwwwwwwwwk..",
    "........kkkkkkkkkk..",
    "....................",
};

const CellMap kLeftArrow = {
    "....................",
    "....................",
    "....................",
    ".........B..........",
    "........BB..........",
    ".......BcB..........",
    "......BcbB..........",
    ".....BcbbBBBBBBBBB..",
    "....BcbbbccccccccB..",
    "...BcbbbbbbbbbbbbB..",
    "...BbbbbbbbbbbbbbB..",
    "....BbbbbbbbbbbbbB..",
    ".....BbbbBBBBBBBBB..",
    "......BbbB..........",
    ".......BbB..........",
    "........BB..........",
    ".........B..........",
    "....................",
    "....................",
    "....................",
};

const CellMap kNoEntry = {
    "....................",
    "....................",
    ".......mmmmmm.......",
    ".....mmrrrrrrmm.....",
    "....mrRRrrrrrrrm....",
    "...mrRrrrrrrrrrrm...",
    "...mrRrrrrrrrrrrm...",
    "..mrrrrrrrrrrrrrrm..",
    "..mrwwwwwwwwwwwwrm..",
    "..mrwwwwwwwwwwwwrm..",
    "..mrwwwwwwwwwwwwrm..",
    "..mrwwwwwwwwwwwwrm..",
    "..mrrrrrrrrrrrrrrm..",
    "...mrrrrrrrrrrrrm...",
    "...mrrrrrrrrrrrrm...",
    "....mrrrrrrrrrrm....",
    ".....mmrrrrrrmm.....",
    ".......mmmmmm.......",
    "....................",
    "....................",
};

const CellMap kActualSize = {
    "....................",
    "....................",
    "..kkkkkkkkkkkkkkkk..",
    "..kBBBBBBBwwwwwwwk..",
    "..kBbbbbbBwwwwwwwk..",
    "..kBbcccbBwwwwwwwk..",
    "..kBbcccbBwwwwwwwk..",
    "..kBbcccbBwwwwwwwk..",
    "..kBbbbbbBwwwwwwwk..",
    "..kBBBBBBBwwwwwwwk..",
    "..kwwwwwwwwwwwwwwk..",
    "..kwwwwwwwwwwwwwwk..",
    "..kwwwwwwwwwwwwwwk..",
    "..kwwwwwwwwwwwwwwk..",
    "..kwwwwwwwwwwwwwwk..",
    "..kwwwwwwwwwwwwwwk..",
    "..kwwwwwwwwwwwwwwk..",
    "..kkkkkkkkkkkkkkkk..",
    "....................",
    "....................",
};

const CellMap kFlip = {
    "....................",
    "....................",
    "..ggwwggwwggwwggww..",
    "..ggwwggwwggwwggww..",
    "..wwggwwggwwggwwgg..",
    "..wwggwwggwwggwwgg..",
    "....................",
    "........kkkk........",
    "........kkkk........",
    "........kkkk........",
    "........kkkk........",
    "....kkkkkkkkkkkk....",
    ".....kkkkkkkkkk.....",
    "......kkkkkkkk......",
    ".......kkkkkk.......",
    "........kkkk........",
    ".........kk.........",
    "....................",
    "....................",
    "....................",
};

// White square inside a one-pixel grey margin, used for every index Image does not name.
const CellMap kPlainWhite = {
    "....................",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwww.",
    "....................",
};

// A cell drawn by code: an ink symbol per pixel, 0 where nothing is drawn yet. Shapes are
// tested at pixel centres only, so edges stay hard as pixel art needs.
using Sketch = std::array<char, kCellSize * kCellSize>;

// Unchecked access for writing. Callers pass only coordinates inside the cell.
char& SketchAt(Sketch& sketch, int x, int y) { return sketch[static_cast<std::size_t>(y * kCellSize + x)]; }
// Checked read. Anything outside the cell counts as 0, undrawn, so Edge can test the neighbours of
// border pixels without special cases.
char SketchAt(const Sketch& sketch, int x, int y) {
  if (x < 0 || y < 0 || x >= kCellSize || y >= kCellSize) return 0;
  return sketch[static_cast<std::size_t>(y * kCellSize + x)];
}

// Sets each pixel whose centre satisfies `inside` to `ink`, overwriting any ink already there, so
// later stamps lie over earlier ones.
template <class Inside>
void Stamp(Sketch& sketch, char ink, Inside inside) {
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x)
      if (inside(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F)) SketchAt(sketch, x, y) = ink;
}

// Pixels within half `width` of the segment from a to b.
void StampSegment(Sketch& sketch, char ink, float ax, float ay, float bx, float by, float width) {
  // Projects the pixel centre onto the line through a and b. It clamps t to [0, 1] so points past
  // an end measure to that end, then compares the distance to the nearest point with half the
  // width, which gives a stroke with round caps. For a = (6, 6) and b = (16, 16), the centre (8.5,
  // 6.5) gives t = 0.15 and a distance of about 1.41, outside a 2.2-wide stroke.
  Stamp(sketch, ink, [=](float x, float y) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0F, 1.0F);
    return std::hypot(x - ax - t * dx, y - ay - t * dy) <= width * 0.5F;
  });
}

// Surrounds what is drawn with a one-pixel edge of `ink` (side neighbours only, which keeps
// the corners round).
void Edge(Sketch& sketch, char ink) {
  // Neighbours are tested on this copy, so edge pixels written in this pass do not count as drawn.
  // Without it the edge would spread along each row instead of staying one pixel thick.
  const Sketch drawn = sketch;
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x)
      if (SketchAt(drawn, x, y) == 0 && (SketchAt(drawn, x - 1, y) != 0 || SketchAt(drawn, x + 1, y) != 0 ||
                                         SketchAt(drawn, x, y - 1) != 0 || SketchAt(drawn, x, y + 1) != 0))
        SketchAt(sketch, x, y) = ink;
}

// Lays the drawn pixels of `top` over `cell`.
void Over(Cell& cell, const Sketch& top) {
  // Only non-zero sketch pixels are written, so the cell shows through wherever the sketch was
  // never stamped.
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x)
      if (const char ink = SketchAt(top, x, y); ink != 0) Put(cell, x, y, ink);
}

// An arc of a ring around (cx, cy) from angle `from` to `to` (radians, 0 to the right and
// growing clockwise on screen), ending in a head that points along the turn.
void StampTurn(Sketch& sketch, char ink, float cx, float cy, float inner, float outer, float from, float to,
               float headHalfBase, float headLength) {
  constexpr float kTwoPi = 2.0F * std::numbers::pi_v<float>;
  // atan2 gives an angle in [-pi, pi], which is raised by whole turns until it is at least `from`.
  // Angles then fall in [from, from + 2pi), so an arc crossing angle 0 or pi still tests as one
  // range. With `to` a full turn or more past `from`, the whole ring passes.
  Stamp(sketch, ink, [=](float x, float y) {
    const float r = std::hypot(x - cx, y - cy);
    float angle = std::atan2(y - cy, x - cx);
    while (angle < from) angle += kTwoPi;
    return r >= inner && r <= outer && angle <= to;
  });
  // The head: a triangle whose base lies across the ring at the end angle.
  const float mid = (inner + outer) * 0.5F;
  // The base of the head is centred on the ring's middle radius at the end angle.
  const float ex = cx + mid * std::cos(to);
  const float ey = cy + mid * std::sin(to);
  // (-sin, cos) is the unit tangent in the direction of growing angle, which is clockwise on
  // screen because y points down.
  const float tx = -std::sin(to);  // along the turn
  const float ty = std::cos(to);
  Stamp(sketch, ink, [=](float x, float y) {
    // along is the distance forward of the base along the tangent, and across is the sideways,
    // radial distance. The allowed half-width shrinks linearly from headHalfBase at the base to 0
    // at headLength, which makes a triangle. The -0.5 lets in half a pixel behind the base, so no
    // gap opens between the arc and the head.
    const float along = (x - ex) * tx + (y - ey) * ty;
    const float across = (x - ex) * ty - (y - ey) * tx;
    return along >= -0.5F && along <= headLength && std::abs(across) <= headHalfBase * (1.0F - along / headLength);
  });
}

Cell OpenFolder() {
  Cell cell = FromMap(kOpenFolder);
  constexpr float kPi = std::numbers::pi_v<float>;
  Sketch arrow{};
  // Centre (12.5, 6) with ring radii 2.2 to 3.7. The arc runs from pi at the left, over the top,
  // to 1.93 pi just above the right, where the tangent (0.22, 0.98) points the head mostly
  // downwards. No Edge is applied, so this arrow has no outline.
  StampTurn(arrow, 'B', 12.5F, 6.0F, 2.2F, 3.7F, kPi, 1.93F * kPi, 2.6F, 3.2F);
  Over(cell, arrow);
  return cell;
}

// A hammer over a screwdriver.
Cell CrossedTools() {
  Cell cell = Blank();
  Sketch screwdriver{};
  // The blade: a thin light stroke from the top right down to the handle.
  StampSegment(screwdriver, 'l', 16.0F, 3.0F, 9.5F, 9.5F, 1.6F);
  // The handle: a thick red stroke continuing the same diagonal towards the lower left.
  StampSegment(screwdriver, 'r', 9.0F, 10.0F, 4.0F, 15.0F, 3.6F);
  // A narrow pale streak along the handle, on its side towards the top left.
  StampSegment(screwdriver, 'R', 8.3F, 10.0F, 4.3F, 14.0F, 0.9F);
  // The screwdriver is outlined in its own sketch before the hammer is drawn, so the hammer's
  // black edge lies over the screwdriver where they cross.
  Edge(screwdriver, 'k');
  Over(cell, screwdriver);

  Sketch hammer{};
  // The hammer's handle runs down the main diagonal from (6, 6) to (16, 16).
  StampSegment(hammer, 'u', 6.0F, 6.0F, 16.0F, 16.0F, 2.2F);
  // The head lies across the handle: a block along the other diagonal.
  Stamp(hammer, 'g', [](float x, float y) {
    // Rotates the offset from (5.5, 5.5) by 45 degrees: across runs along the other diagonal and
    // along follows the handle. The block is 9.2 pixels long and 3.8 thick. Pixel (5, 5) has its
    // centre at (5.5, 5.5), so both values are 0 and it is grey.
    const float across = ((x - 5.5F) - (y - 5.5F)) * kHalfRoot2;
    const float along = ((x - 5.5F) + (y - 5.5F)) * kHalfRoot2;
    return std::abs(across) <= 4.6F && std::abs(along) <= 1.9F;
  });
  Stamp(hammer, 'l', [](float x, float y) {
    // A light strip on the face of the head away from the handle, where along is negative. Pixel
    // (4, 4) has along = -2 * 0.7071, about -1.41, and across 0, so it turns light.
    const float across = ((x - 5.5F) - (y - 5.5F)) * kHalfRoot2;
    const float along = ((x - 5.5F) + (y - 5.5F)) * kHalfRoot2;
    return std::abs(across) <= 3.9F && along <= -0.3F && along >= -1.9F;
  });
  Edge(hammer, 'k');
  Over(cell, hammer);
  return cell;
}

// A square frame with four diagonal arrows; `outwards` points them at the corners.
Cell ArrowsInFrame(bool outwards) {
  // A one-pixel frame from 2 to 17 on both axes.
  Cell cell = Blank();
  for (int i = 2; i <= 17; ++i) {
    Put(cell, i, 2, 'k');
    Put(cell, i, 17, 'k');
    Put(cell, 2, i, 'k');
    Put(cell, 17, i, 'k');
  }
  // The top-left quarter's arrow, head in the corner at (4, 4); the others are its mirrors.
  struct Dot {
    int x;
    int y;
  };
  // The dots from (4, 4) to (7, 4) and down to (4, 7) fill the head's triangle. (6, 6), (7, 7) and
  // (8, 8) continue it as the shaft.
  constexpr Dot kArrow[] = {{4, 4}, {5, 4}, {6, 4}, {7, 4}, {4, 5}, {5, 5}, {6, 5}, {4, 6},
                            {5, 6}, {4, 7}, {6, 6}, {7, 7}, {8, 8}};
  for (const Dot d : kArrow) {
    // Inwards: the same arrow turned end for end within its quarter.
    const int x = outwards ? d.x : 12 - d.x;
    const int y = outwards ? d.y : 12 - d.y;
    Put(cell, x, y, 'B');
    // kCellSize - 1 - x mirrors across the vertical centre line, so column 4 becomes 15 in a
    // 20-pixel cell. The next two lines mirror across the horizontal line and across both, giving
    // four arrows.
    Put(cell, kCellSize - 1 - x, y, 'B');
    Put(cell, x, kCellSize - 1 - y, 'B');
    Put(cell, kCellSize - 1 - x, kCellSize - 1 - y, 'B');
  }
  return cell;
}

// Marching ants around a rectangle.
Cell DottedRectangle() {
  Cell cell = Blank();
  // Walks the whole rectangle but writes only its border, x 2 to 17 and y 3 to 16. The ink
  // alternates with the parity of x + y, so neighbours along each side differ. The corner (2, 3)
  // sums to 5 and is white.
  for (int x = 2; x <= 17; ++x)
    for (int y = 3; y <= 16; ++y)
      if (x == 2 || x == 17 || y == 3 || y == 16) Put(cell, x, y, (x + y) % 2 == 0 ? 'k' : 'w');
  return cell;
}

// A white page in front of a page striped in many colours.
Cell BackgroundColour() {
  Cell cell = Blank();
  // Six stripe inks. ((x + y) / 3) % 6 makes anti-diagonal bands three pixels wide. For example,
  // (3, 3) gives 6 / 3 = 2, the green ink.
  constexpr char kStripes[] = {'r', 'y', 'G', 'e', 'b', 'p'};
  for (int y = 2; y <= 13; ++y)
    for (int x = 2; x <= 12; ++x) {
      const bool edge = x == 2 || x == 12 || y == 2 || y == 13;
      Put(cell, x, y, edge ? 'k' : kStripes[((x + y) / 3) % 6]);
    }
  // The front page is drawn second, so it covers the overlap of the two pages, x 7 to 12 and y 7
  // to 13.
  for (int y = 7; y <= 17; ++y)
    for (int x = 7; x <= 17; ++x) {
      const bool edge = x == 7 || x == 17 || y == 7 || y == 17;
      Put(cell, x, y, edge ? 'k' : 'w');
    }
  return cell;
}

// A blue arc turning clockwise from lower left over the top, its head pointing down on
// the right.
Cell TurnRight() {
  constexpr float kPi = std::numbers::pi_v<float>;
  Cell cell = Blank();
  Sketch arrow{};
  // Centre (9.5, 10.5) with ring radii 3.9 to 6.1, from 0.8 pi at the lower left to 2 pi. The
  // head's base is centred at (14.5, 10.5), where the tangent is (0, 1), straight down.
  StampTurn(arrow, 'b', 9.5F, 10.5F, 3.9F, 6.1F, 0.8F * kPi, 2.0F * kPi, 3.9F, 4.4F);
  // The dark blue outline is added after both arc and head are stamped, so it follows both.
  Edge(arrow, 'B');
  Over(cell, arrow);
  return cell;
}

// Cell for each strip position. Indices 0 to 21 have their own pictures. Every other index,
// including 22 and 23 of the strip, gets the plain white cell.
Cell Image(int index) {
  switch (index) {
    case 0: return OpenFolder();
    case 1: return FromMap(kFloppy);
    case 2: return FromMap(kScissors);
    case 3: return FromMap(kTwoPages);
    case 4: return FromMap(kClipboard);
    case 5: return FromMap(kMagnifierPlus);
    case 6: return FromMap(kMagnifierMinus);
    case 7: return CrossedTools();
    case 8: return FromMap(kLetterI);
    case 9: return FromMap(kNegative);
    case 10: return FromMap(kColourEffect);
    case 11: return FromMap(kLeftArrow);
    // Position 12 reuses the left-arrow map through Mirrored, and position 20 does the same with
    // TurnRight.
    case 12: return Mirrored(FromMap(kLeftArrow));
    case 13: return FromMap(kNoEntry);
    case 14: return ArrowsInFrame(true);
    case 15: return ArrowsInFrame(false);
    case 16: return FromMap(kActualSize);
    case 17: return DottedRectangle();
    case 18: return BackgroundColour();
    case 19: return TurnRight();
    case 20: return Mirrored(TurnRight());
    case 21: return FromMap(kFlip);
    default: return FromMap(kPlainWhite);
  }
}

// The 16 colours every classic palette starts with, then the strip's own in the order met.
std::vector<RgbByte> StartPalette() {
  // Index 7 is the button-face grey, so background pixels map to an entry already present. The
  // palette grows only by inks that are not among these 16.
  return {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
          {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
          {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
}

// Returns the first index holding `colour`, appending the colour when it is absent. The size check
// comes before the push, so the largest index handed out is 255 and fits the byte. A 257th
// distinct colour throws std::length_error.
std::uint8_t PaletteIndex(std::vector<RgbByte>& palette, RgbByte colour) {
  const auto found = std::find(palette.begin(), palette.end(), colour);
  if (found != palette.end()) return static_cast<std::uint8_t>(found - palette.begin());
  if (palette.size() >= 256) throw std::length_error("toolbar strip: more than 256 colours");
  palette.push_back(colour);
  return static_cast<std::uint8_t>(palette.size() - 1);
}

}  // namespace

IndexedPicture DrawToolbarStrip() {
  IndexedPicture strip;
  // The cells sit in one row, so the strip is kImages cells wide and one cell high.
  strip.width = kImages * kCellSize;
  strip.height = kCellSize;
  strip.indices.resize(static_cast<std::size_t>(strip.width) * strip.height);
  // The palette starts with the 16 fixed colours. PaletteIndex appends the rest in the order first
  // met, scanning cells left to right and each cell row by row, so every run yields the same
  // palette.
  strip.palette = StartPalette();
  for (int image = 0; image < kImages; ++image) {
    // Image throws on an unknown ink, and PaletteIndex throws on too many colours. Either way no
    // strip is returned.
    const Cell cell = Image(image);
    // Pixel (x, y) of cell `image` lands at row y, column image * kCellSize + x of the strip. With
    // 20-pixel cells, pixel (3, 1) of cell 2 goes to index 1 * 480 + 40 + 3 = 523.
    for (int y = 0; y < kCellSize; ++y)
      for (int x = 0; x < kCellSize; ++x)
        strip.indices[static_cast<std::size_t>(y * strip.width + image * kCellSize + x)] =
            PaletteIndex(strip.palette, cell[static_cast<std::size_t>(y * kCellSize + x)]);
  }
  return strip;
}

}  // namespace brisvo::artwork
