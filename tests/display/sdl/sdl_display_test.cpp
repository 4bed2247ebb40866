// The real display on a real X server (ctest runs this under xvfb-run): pictures are
// checked on the server's own screenshot, input comes from xdotool.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "display/sdl/sdl_display.h"
#include "kernel/clock.h"
#include "win32/user.h"

namespace {

using brisvo::display::CurrentDisplay;
using brisvo::display::Display;
using brisvo::display::Event;
using brisvo::display::TopLevelId;
using brisvo::display::TopLevelRequest;
using brisvo::gdi::Pixel;
using Type = brisvo::display::Event::Type;

// Screenshot pixels in row-major order, packed 0x00RRGGBB like the test colours, so the two
// compare directly.
struct Screen {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
  // A point off the picture (or a failed screenshot) reads as no colour at all.
  Pixel At(int x, int y) const {
    // Pixels read from a file never set the top byte, so this value can never equal a real colour
    // and any colour check on it fails.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
};

// Reads a binary PPM as ImageMagick writes it (8 or 16 bits a sample).
bool ReadPpm(const std::filesystem::path& path, Screen& screen) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  file >> magic;
  auto skipComments = [&file] {
    file >> std::ws;
    while (file.peek() == '#') {
      std::string line;
      std::getline(file, line);
      file >> std::ws;
    }
  };
  // Header fields are whitespace-separated tokens, and comment lines may come between any two of
  // them.
  skipComments();
  file >> screen.width;
  skipComments();
  file >> screen.height;
  skipComments();
  file >> maxValue;
  // Exactly one whitespace byte separates the maximum value from the raster, so it is consumed
  // with get rather than skipped.
  file.get();
  if (!file || magic != "P6" || (maxValue != 255 && maxValue != 65535) || screen.width <= 0 || screen.height <= 0)
    return false;
  const std::size_t bytesPerSample = maxValue == 255 ? 1 : 2;  // 16-bit samples: high byte first
  const std::size_t count = static_cast<std::size_t>(screen.width) * screen.height;
  std::vector<unsigned char> samples(count * 3 * bytesPerSample);
  // A file shorter than the raster leaves the stream failed, and the read is rejected just below.
  file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size()));
  if (!file) return false;
  screen.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* p = samples.data() + i * 3 * bytesPerSample;
    // Only the first byte of each sample is kept, so 16-bit samples lose their low byte: a red of
    // 0xFF00 reads as 0xFF.
    screen.pixels[i] = (Pixel{p[0]} << 16) | (Pixel{p[bytesPerSample]} << 8) | p[2 * bytesPerSample];
  }
  return true;
}

// What the X server shows now, taken by another client while this one handles nothing.
Screen Screenshot() {
  // The file name carries the process id, so test processes running at the same time do not
  // overwrite each other's screenshot.
  const auto path = std::filesystem::temp_directory_path() / ("brisvo_sdl_screen_" + std::to_string(::getpid()) + ".ppm");
  Screen screen;
  const std::string command = "import -window root -depth 8 ppm:" + path.string();
  // EXPECT rather than ASSERT lets the test go on: a failed capture leaves an empty Screen, whose
  // At then returns the no-colour value.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(ReadPpm(path, screen)) << "cannot read " << path;
  std::filesystem::remove(path);
  return screen;
}

// Runs a shell command and records a failure, naming the command, when it exits non-zero.
void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

struct Picture {
  // Pixels are row-major with width pixels per row, all set to fill.
  Picture(int w, int h, Pixel fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  brisvo::gdi::Surface AsSurface() { return brisvo::gdi::Surface{pixels.data(), width, height, width}; }
  // Paints the half-open rectangle from left and top up to, but not including, right and bottom;
  // the rectangle must lie inside the picture, since nothing is clipped.
  void Fill(RECT r, Pixel p) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels[static_cast<std::size_t>(y) * width + x] = p;
  }
  RECT Whole() const { return RECT{0, 0, width, height}; }
  int width;
  int height;
  std::vector<Pixel> pixels;
};

class RealDisplay : public ::testing::Test {
 protected:
  // Destroys every window the test opened, then drains, so events caused by those destructions do
  // not reach the next test.
  void TearDown() override {
    for (TopLevelId id : created_) display.DestroyTopLevel(id);
    Drain();
  }

  TopLevelId Open(RECT bounds, bool decorated = false, TopLevelId owner = 0, const std::string& title = "brisvo test") {
    TopLevelRequest request;
    request.bounds = bounds;
    request.title = title;
    request.decorated = decorated;
    // Only decorated windows are resizable; tests that want a plain frameless window pass neither.
    request.resizable = decorated;
    request.owner = owner;
    const TopLevelId id = display.CreateTopLevel(request);
    // Zero counts as a failed creation; the id is still recorded, so TearDown handles it too.
    EXPECT_NE(id, 0u);
    created_.push_back(id);
    return id;
  }

  // Reads events until `enough` says so or a few seconds pass (a bound, not a speed check).
  std::vector<Event> Collect(const std::function<bool(const std::vector<Event>&)>& enough, int seconds = 5) {
    std::vector<Event> events;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    Event event;
    // The predicate is checked before each wait, even on an empty list; each wait lasts at most
    // 100 ms, so the deadline is noticed within about that much.
    while (!enough(events) && std::chrono::steady_clock::now() < deadline) {
      if (display.WaitEvent(event, 100)) events.push_back(event);
    }
    return events;
  }

  void Drain() {
    Event event;
    // Returns once 200 ms pass with no event.
    while (display.WaitEvent(event, 200)) {
    }
  }

  // Keeps the events of the given types in their original order.
  static std::vector<Event> Only(const std::vector<Event>& events, std::initializer_list<Type> types) {
    std::vector<Event> kept;
    for (const Event& e : events) {
      for (Type t : types) {
        if (e.type == t) kept.push_back(e);
      }
    }
    return kept;
  }

  // Bound once per test to whatever display the program made current; a test below checks that it
  // is the SDL one.
  Display& display = CurrentDisplay();
  std::vector<TopLevelId> created_;
};

// Colours in the same 0x00RRGGBB form that ReadPpm produces.
constexpr Pixel kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kYellow = 0xFFFF00;

TEST_F(RealDisplay, TheRealDisplayIsCurrentAndWaitsOnTheHostClock) {
  EXPECT_NE(dynamic_cast<brisvo::display::SdlDisplay*>(&display), nullptr);
  // The display's clock must be the very same object as the kernel's current clock, compared by
  // address.
  EXPECT_EQ(&brisvo::kernel::CurrentClock(), &display.Clock());
  const SIZE screen = display.ScreenSize();
  EXPECT_GT(screen.cx, 0);
  EXPECT_GT(screen.cy, 0);
  const RECT area = display.WorkArea();
  EXPECT_GT(area.right - area.left, 0);
  // The work area must fit within the screen's width; its height is not checked.
  EXPECT_LE(area.right - area.left, screen.cx);
}

// The start-up splash: presented once, then the program blocks without handling events.
TEST_F(RealDisplay, PresentedPictureIsOnScreenWhileNoEventIsHandled) {
  // The window spans screen x 100 to 339 and y 80 to 239, so picture point (px, py) appears at
  // (100 + px, 80 + py).
  const RECT bounds{100, 80, 340, 240};
  const TopLevelId id = Open(bounds);
  Picture picture(240, 160, kRed);
  // Quadrants: red top left, green top right, blue bottom left, white bottom right; red ends at
  // screen x 219 and y 159.
  picture.Fill({120, 0, 240, 80}, kGreen);
  picture.Fill({0, 80, 120, 160}, kBlue);
  picture.Fill({120, 80, 240, 160}, kWhite);
  display.SetVisible(id, true);
  display.Present(id, picture.AsSurface(), picture.Whole());

  Screen screen = Screenshot();
  ASSERT_GE(screen.width, 340);
  ASSERT_GE(screen.height, 240);
  EXPECT_EQ(screen.At(100, 80), kRed);
  EXPECT_EQ(screen.At(219, 159), kRed);
  EXPECT_EQ(screen.At(220, 80), kGreen);
  EXPECT_EQ(screen.At(339, 159), kGreen);
  EXPECT_EQ(screen.At(100, 160), kBlue);
  EXPECT_EQ(screen.At(220, 160), kWhite);
  EXPECT_EQ(screen.At(339, 239), kWhite);
  // One pixel outside each edge must not carry the picture's colour, which shows the window is
  // placed exactly.
  EXPECT_NE(screen.At(99, 80), kRed);
  EXPECT_NE(screen.At(100, 79), kRed);
  EXPECT_NE(screen.At(340, 239), kWhite);
  EXPECT_NE(screen.At(339, 240), kWhite);

  // Only the damaged part changes.
  Picture second(240, 160, kYellow);
  // Only the left half, screen x 100 to 219, is damaged; the right half still shows green and
  // white from the first picture.
  display.Present(id, second.AsSurface(), RECT{0, 0, 120, 160});
  screen = Screenshot();
  EXPECT_EQ(screen.At(100, 80), kYellow);
  EXPECT_EQ(screen.At(219, 239), kYellow);
  EXPECT_EQ(screen.At(220, 80), kGreen);
  EXPECT_EQ(screen.At(339, 239), kWhite);
}

TEST_F(RealDisplay, DamagedRegionUploadsOnlyItsRectangles) {
  const RECT bounds{100, 80, 340, 240};
  const TopLevelId id = Open(bounds);
  Picture picture(240, 160, kRed);
  display.SetVisible(id, true);
  display.Present(id, picture.AsSurface(), picture.Whole());
  // Pixels uploaded so far, so the next present's share can be measured on its own.
  const std::int64_t before = display.PresentedPixelCount();

  // Two corners apart: the part between them keeps the old picture.
  Picture second(240, 160, kYellow);
  brisvo::gdi::RectRegion corners{RECT{0, 0, 20, 10}};
  corners.Union(RECT{220, 150, 240, 160});
  display.Present(id, second.AsSurface(), corners);
  // Two 20 by 10 rectangles make 400 pixels; uploading their bounding box, the whole picture,
  // would count far more.
  EXPECT_EQ(display.PresentedPixelCount() - before, 2 * 20 * 10);
  const Screen screen = Screenshot();
  // The corners land at screen (100..119, 80..89) and (320..339, 230..239); the probes at x 120
  // and x 319 sit just outside them.
  EXPECT_EQ(screen.At(100, 80), kYellow);
  EXPECT_EQ(screen.At(119, 89), kYellow);
  EXPECT_EQ(screen.At(339, 239), kYellow);
  EXPECT_EQ(screen.At(220, 160), kRed);
  EXPECT_EQ(screen.At(120, 80), kRed);
  EXPECT_EQ(screen.At(319, 239), kRed);
}

TEST_F(RealDisplay, PictureShowsWhenAHiddenWindowIsShown) {
  const TopLevelId id = Open({400, 300, 500, 380});
  Picture picture(100, 80, kBlue);
  // Presented while the window is still hidden: the picture must be kept and shown once the window
  // becomes visible.
  display.Present(id, picture.AsSurface(), picture.Whole());
  display.SetVisible(id, true);
  const Screen screen = Screenshot();
  EXPECT_EQ(screen.At(400, 300), kBlue);
  EXPECT_EQ(screen.At(499, 379), kBlue);

  display.SetVisible(id, false);
  // After hiding, the window's centre must no longer show blue.
  EXPECT_NE(Screenshot().At(450, 340), kBlue);
}

TEST_F(RealDisplay, MaximizedWindowFillsTheWorkAreaAndReportsItsSize) {
  const TopLevelId id = Open({10, 10, 210, 110}, /*decorated=*/true);
  display.SetVisible(id, true);
  display.Maximize(id);
  const RECT area = display.WorkArea();
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // Waits for a Resized event with the full work-area size; earlier Resized events may come first,
  // and only the last one is checked.
  const auto events = Collect([&](const std::vector<Event>& seen) {
    for (const Event& e : seen) {
      if (e.type == Type::Resized && e.width == width && e.height == height) return true;
    }
    return false;
  });
  const auto resized = Only(events, {Type::Resized});
  ASSERT_FALSE(resized.empty());
  EXPECT_EQ(resized.back().window, id);
  EXPECT_EQ(resized.back().width, width);
  EXPECT_EQ(resized.back().height, height);

  // A picture of the work-area size must cover the area from corner to corner once presented.
  Picture picture(width, height, kGreen);
  display.Present(id, picture.AsSurface(), picture.Whole());
  const Screen screen = Screenshot();
  EXPECT_EQ(screen.At(area.left, area.top), kGreen);
  EXPECT_EQ(screen.At(area.right - 1, area.bottom - 1), kGreen);
  EXPECT_EQ(screen.At((area.left + area.right) / 2, (area.top + area.bottom) / 2), kGreen);
}

TEST_F(RealDisplay, OwnedWindowStaysAboveItsOwnerWhenTheOwnerIsRaised) {
  const TopLevelId owner = Open({300, 300, 500, 450});
  const TopLevelId owned = Open({350, 350, 450, 420}, false, owner);
  const TopLevelId other = Open({280, 280, 520, 470});
  Picture red(200, 150, kRed), blue(100, 70, kBlue), green(240, 190, kGreen);
  // Shown in the order owner, owned, other; other covers both of them, so it is on top at (400,
  // 380).
  for (auto [id, picture] : {std::pair{owner, &red}, {owned, &blue}, {other, &green}}) {
    display.SetVisible(id, true);
    display.Present(id, picture->AsSurface(), picture->Whole());
  }
  Screen screen = Screenshot();
  EXPECT_EQ(screen.At(400, 380), kGreen);  // the last shown is on top

  // Raising the owner must bring its owned window along and above it: (310, 310) lies in the owner
  // only, (400, 380) inside the owned window, and (290, 290) outside the owner but inside other.
  display.Raise(owner);
  screen = Screenshot();
  EXPECT_EQ(screen.At(310, 310), kRed);
  EXPECT_EQ(screen.At(400, 380), kBlue);
  EXPECT_EQ(screen.At(290, 290), kGreen);
}

TEST_F(RealDisplay, TypedKeysArriveAsKeyAndCharacterEvents) {
  const TopLevelId id = Open({50, 50, 250, 150});
  Picture picture(200, 100, kWhite);
  display.SetVisible(id, true);
  display.Present(id, picture.AsSurface(), picture.Whole());
  display.Raise(id);
  // Clears the events from showing and raising, so only the typed keys are collected.
  Drain();

  Shell("xdotool key a shift+b Return ctrl+c KP_Add F5 BackSpace");
  const auto events = Collect([](const std::vector<Event>& seen) {
    // Backspace is typed last, so its release ends the collection.
    return !seen.empty() && seen.back().type == Type::KeyUp && seen.back().virtualKey == VK_BACK;
  });
  std::vector<Event> keys;
  bool sawShift = false;
  // Shift and Control events are dropped from the sequence, but at least one Shift event must have
  // been seen.
  for (const Event& e : Only(events, {Type::KeyDown, Type::KeyUp, Type::Character})) {
    if (e.virtualKey == VK_SHIFT || e.virtualKey == VK_CONTROL) {
      sawShift |= e.virtualKey == VK_SHIFT;
      continue;
    }
    keys.push_back(e);
  }
  EXPECT_TRUE(sawShift);
  // One entry per expected event; Control+C and the function key produce no Character event, and
  // Shift+B gives the character B.
  struct Expected {
    Type type;
    int key;
    char character;
    std::uint32_t modifiers;
  } expected[] = {
      {Type::KeyDown, 'A', 0, 0},        {Type::Character, 0, 'a', 0},    {Type::KeyUp, 'A', 0, 0},
      {Type::KeyDown, 'B', 0, brisvo::display::kShift}, {Type::Character, 0, 'B', 0}, {Type::KeyUp, 'B', 0, brisvo::display::kShift},
      {Type::KeyDown, VK_RETURN, 0, 0},  {Type::Character, 0, '\r', 0},   {Type::KeyUp, VK_RETURN, 0, 0},
      {Type::KeyDown, 'C', 0, brisvo::display::kControl}, {Type::KeyUp, 'C', 0, brisvo::display::kControl},
      {Type::KeyDown, VK_ADD, 0, 0},     {Type::Character, 0, '+', 0},    {Type::KeyUp, VK_ADD, 0, 0},
      {Type::KeyDown, 0x74, 0, 0},       {Type::KeyUp, 0x74, 0, 0},
      {Type::KeyDown, VK_BACK, 0, 0},    {Type::Character, 0, '\b', 0},   {Type::KeyUp, VK_BACK, 0, 0},
  };
  // The counts must match exactly, since a missing or extra event would shift every later
  // comparison.
  ASSERT_EQ(keys.size(), std::size(expected));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].type, expected[i].type) << i;
    // Every key event must name the window that was raised.
    EXPECT_EQ(keys[i].window, id) << i;
    if (expected[i].type == Type::Character) {
      EXPECT_EQ(keys[i].character, expected[i].character) << i;
    } else {
      EXPECT_EQ(keys[i].virtualKey, expected[i].key) << i;
      // xdotool lets go of the modifier before the key, so only presses carry it.
      if (expected[i].type == Type::KeyDown) {
        EXPECT_EQ(keys[i].modifiers, expected[i].modifiers) << i;
      }
    }
  }
}

TEST_F(RealDisplay, ClosingAFocusedDialogGivesTheKeysBackToItsOwner) {
  const TopLevelId frame = Open({50, 50, 350, 250});
  // The dialog is owned by the frame and raised after it, so it holds the keyboard for the first
  // key.
  const TopLevelId dialog = Open({100, 100, 200, 160}, false, frame);
  Picture grey(300, 200, 0xC0C0C0);
  display.SetVisible(frame, true);
  display.Present(frame, grey.AsSurface(), grey.Whole());
  display.Raise(frame);
  display.SetVisible(dialog, true);
  display.Raise(dialog);
  Drain();
  Shell("xdotool key x");
  // Collection stops at the first key release, by which time the press has arrived.
  auto events = Collect([](const std::vector<Event>& seen) { return !Only(seen, {Type::KeyUp}).empty(); });
  auto downs = Only(events, {Type::KeyDown});
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, dialog);

  // Hiding the dialog must hand the keyboard back to the frame.
  display.SetVisible(dialog, false);
  Drain();
  Shell("xdotool key y");
  events = Collect([](const std::vector<Event>& seen) { return !Only(seen, {Type::KeyUp}).empty(); });
  downs = Only(events, {Type::KeyDown});
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, frame);
  EXPECT_EQ(downs[0].virtualKey, 'Y');
}

// A bare X server gives the keyboard to the dropdown as it is shown and the display hands
// it back; a key held through that (Alt of an Alt+F chord) is still one press and one release.
TEST_F(RealDisplay, AKeyHeldWhileADropdownIsShownIsPressedAndReleasedOnce) {
  const TopLevelId frame = Open({50, 50, 350, 250});
  const TopLevelId dropdown = Open({60, 70, 160, 170}, false, frame);
  Picture grey(300, 200, 0xC0C0C0);
  display.SetVisible(frame, true);
  display.Present(frame, grey.AsSurface(), grey.Whole());
  display.Raise(frame);
  Drain();

  // Alt events are told apart from other keys by virtual key alone.
  auto isAlt = [](const Event& e) { return e.virtualKey == VK_MENU; };
  Shell("xdotool keydown alt");
  // Waits until the held Alt arrives as a KeyDown before the dropdown is shown.
  auto events = Collect([&](const std::vector<Event>& seen) {
    return std::any_of(seen.begin(), seen.end(), [&](const Event& e) { return e.type == Type::KeyDown && isAlt(e); });
  });
  // Reads every event until 300 ms pass with none, so anything the dropdown's keyboard hand-over
  // produces is caught.
  auto keep = [this](std::vector<Event>& into) {
    Event event;
    while (display.WaitEvent(event, 300)) into.push_back(event);
  };
  display.SetVisible(dropdown, true);
  keep(events);
  auto altKeys = [&](const std::vector<Event>& from) {
    std::vector<Event> alt;
    for (const Event& e : Only(from, {Type::KeyDown, Type::KeyUp})) {
      if (isAlt(e)) alt.push_back(e);
    }
    return alt;
  };
  // Over everything seen so far, Alt must appear exactly once, as the original press carrying the
  // Alt modifier.
  const auto held = altKeys(events);
  ASSERT_EQ(held.size(), 1u) << "the dropdown made the held Alt come up or go down again";
  EXPECT_EQ(held[0].type, Type::KeyDown);
  EXPECT_EQ(held[0].modifiers, brisvo::display::kAlt);

  Shell("xdotool keyup alt");
  // Collects until an Alt event arrives, then keeps reading, so any extra Alt event after it is
  // counted too.
  events = Collect([&](const std::vector<Event>& seen) { return !altKeys(seen).empty(); });
  keep(events);
  const auto released = altKeys(events);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].type, Type::KeyUp);
  // The release must arrive at the frame, which has the keyboard again.
  EXPECT_EQ(released[0].window, frame);

  // The keyboard is back with the frame, and keys pressed now are plain presses.
  Shell("xdotool key z");
  events = Collect([](const std::vector<Event>& seen) { return !Only(seen, {Type::KeyUp}).empty(); });
  const auto downs = Only(events, {Type::KeyDown});
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].virtualKey, 'Z');
  EXPECT_EQ(downs[0].window, frame);
  // No modifier flags: the Alt release cleared the held state completely.
  EXPECT_EQ(downs[0].modifiers, 0u);
}

TEST_F(RealDisplay, ClicksArriveInWindowCoordinates) {
  const TopLevelId id = Open({100, 200, 300, 300});
  Picture picture(200, 100, kWhite);
  display.SetVisible(id, true);
  display.Present(id, picture.AsSurface(), picture.Whole());
  display.Raise(id);
  Drain();

  // The window's top left is at (100, 200), so screen point (150, 240) is (50, 40) in window
  // coordinates.
  Shell("xdotool mousemove 150 240 click 1");
  auto events = Collect([](const std::vector<Event>& seen) {
    return !seen.empty() && seen.back().type == Type::MouseUp;
  });
  auto buttons = Only(events, {Type::MouseDown, Type::MouseUp});
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].type, Type::MouseDown);
  EXPECT_EQ(buttons[0].window, id);
  EXPECT_EQ(buttons[0].x, 50);
  EXPECT_EQ(buttons[0].y, 40);
  EXPECT_EQ(buttons[0].button, 1);
  // The button mask at a press includes the pressed button, and after the release it is empty.
  EXPECT_EQ(buttons[0].buttons, static_cast<std::uint32_t>(MK_LBUTTON));
  EXPECT_EQ(buttons[1].type, Type::MouseUp);
  EXPECT_EQ(buttons[1].buttons, 0u);
  const auto moves = Only(events, {Type::MouseMove});
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().x, 50);
  EXPECT_EQ(moves.back().y, 40);
  // PointerPosition reports screen coordinates, not window ones.
  const POINT pointer = display.PointerPosition();
  EXPECT_EQ(pointer.x, 150);
  EXPECT_EQ(pointer.y, 240);

  // Two right clicks 80 ms apart at screen (160, 250), which is window (60, 50): the first press
  // counts one click and the second two.
  Shell("xdotool mousemove 160 250 click --repeat 2 --delay 80 3");
  events = Collect([](const std::vector<Event>& seen) {
    return Only(seen, {Type::MouseUp}).size() >= 2;
  });
  const auto downs = Only(events, {Type::MouseDown});
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].button, 3);
  EXPECT_EQ(downs[0].clicks, 1);
  EXPECT_EQ(downs[1].clicks, 2);
  EXPECT_EQ(downs[1].x, 60);
  EXPECT_EQ(downs[1].y, 50);
}

TEST_F(RealDisplay, DesktopMovesAndResizesAreReportedButOwnChangesAreNot) {
  // A unique title lets xdotool find this window by name.
  const TopLevelId id = Open({100, 100, 300, 250}, true, 0, "brisvo resize target");
  display.SetVisible(id, true);
  display.SetBounds(id, RECT{120, 110, 320, 260});  // the window manager's own change
  // The predicate never says enough, so this reads events for the whole second.
  auto events = Collect([](const std::vector<Event>&) { return false; }, 1);  // everything for a while
  // A change the program makes itself must not come back as an event.
  EXPECT_TRUE(Only(events, {Type::Resized, Type::Moved}).empty());

  // With --sync, xdotool waits until the resize has taken effect.
  Shell("xdotool search --name 'brisvo resize target' windowsize --sync 300 200");
  events = Collect([](const std::vector<Event>& seen) { return !Only(seen, {Type::Resized}).empty(); });
  const auto resized = Only(events, {Type::Resized});
  // Exactly one Resized event, carrying the new size.
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0].window, id);
  EXPECT_EQ(resized[0].width, 300);
  EXPECT_EQ(resized[0].height, 200);

  Shell("xdotool search --name 'brisvo resize target' windowmove --sync 200 150");
  events = Collect([](const std::vector<Event>& seen) { return !Only(seen, {Type::Moved}).empty(); });
  const auto moved = Only(events, {Type::Moved});
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].x, 200);
  EXPECT_EQ(moved[0].y, 150);
}

TEST_F(RealDisplay, CursorShapesAndCaptureCanBeSetAndReleased) {
  const TopLevelId id = Open({600, 100, 700, 200});
  display.SetVisible(id, true);
  // Ends on Arrow, so Arrow is the current shape for the checks below.
  for (auto shape : {brisvo::display::CursorShape::Wait, brisvo::display::CursorShape::Cross,
                     brisvo::display::CursorShape::IBeam, brisvo::display::CursorShape::Arrow})
    display.SetCursor(shape);
  display.ShowCursor(false);
  display.ShowCursor(true);
  display.CapturePointer(true);
  display.CapturePointer(false);
  // After hiding and showing the cursor again, SDL must report it visible.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  SDL_Cursor* cursor = SDL_GetCursor();
  ASSERT_NE(cursor, nullptr);
  EXPECT_NE(cursor, SDL_GetDefaultCursor());  // our arrow, not SDL's built-in one
}

// Whether the user names a driver or not: left to itself, SDL would fall back to drawing off
// screen, and the program would run on where nobody can see it.
TEST(RealDisplayStart, WithoutADisplayTheProgramSaysSoAndExits) {
  // The threadsafe style runs the death-test statement in a fresh process of the test binary, so
  // the environment changes below touch only that child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Tried once with the x11 driver named and once with no driver named.
  for (const char* named : {"x11", ""}) {
    // Both display variables are removed so no server can be found; constructing the display must
    // end the process with exit code 1 and stderr containing the given text.
    EXPECT_EXIT(
        {
          ::unsetenv("DISPLAY");
          ::unsetenv("WAYLAND_DISPLAY");
          if (*named)
            ::setenv("SDL_VIDEODRIVER", named, 1);
          else
            ::unsetenv("SDL_VIDEODRIVER");
          brisvo::display::SdlDisplay display;
        },
        ::testing::ExitedWithCode(1), "brisvo-viewer: cannot open a display: ")
        << "SDL_VIDEODRIVER \"" << named << "\"";
  }
}

}  // namespace
