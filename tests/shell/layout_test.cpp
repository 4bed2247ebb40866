// The layout pass: the toolbar along the top, the status bar along the bottom, and the
// view from y = 33 down to the status bar, whatever the frame's size.
#include "shell_fixture.h"

namespace {

using namespace shell_fixture;

// One measurement of the frame. The rects come from RectInParent, so they are in the frame's
// client coordinates.
struct Layout {
  RECT frameClient{};
  RECT viewRect{}, statusRect{}, toolbarRect{};
  int statusHeight = 0, toolbarHeight = 0;
  // 0xFFFFFFFF is a value that RGB never produces, so the field stays distinguishable when the
  // view has no height and no pixel is sampled.
  COLORREF viewCentre = 0xFFFFFFFF;
};

Layout Measure() {
  Layout l;
  GetClientRect(view.frameWindow, &l.frameClient);
  l.viewRect = RectInParent(view.viewWindow);
  l.statusRect = RectInParent(view.statusBar);
  l.toolbarRect = RectInParent(view.toolbar);
  RECT r;
  GetClientRect(view.statusBar, &r);
  l.statusHeight = r.bottom;
  GetClientRect(view.toolbar, &r);
  l.toolbarHeight = r.bottom;
  // The centre is sampled only when the view has height; otherwise the pixel there would belong to
  // another window.
  if (l.viewRect.bottom > l.viewRect.top) {
    const RECT onScreen = ScreenRectOf(view.viewWindow);
    l.viewCentre = ScreenPixel((onScreen.left + onScreen.right) / 2, (onScreen.top + onScreen.bottom) / 2);
  }
  return l;
}

void ExpectLaidOut(const Layout& l) {
  const LONG w = l.frameClient.right, h = l.frameClient.bottom;
  // The expected view height is clamped at 0. For example, with a client height of 40 and a status
  // bar of 20, 40 - 20 - 33 = -13, which becomes 0, so the view's bottom is expected at 33.
  const LONG viewHeight = std::max<LONG>(0, h - l.statusHeight - 33);
  EXPECT_EQ(l.viewRect.left, 0);
  EXPECT_EQ(l.viewRect.top, 33);
  EXPECT_EQ(l.viewRect.right, w);
  EXPECT_EQ(l.viewRect.bottom, 33 + viewHeight);
  EXPECT_EQ(l.statusRect.left, 0);
  EXPECT_EQ(l.statusRect.top, h - l.statusHeight);
  EXPECT_EQ(l.statusRect.right, w);
  EXPECT_EQ(l.statusRect.bottom, h);
  EXPECT_EQ(l.toolbarRect.left, 0);
  EXPECT_EQ(l.toolbarRect.top, 0);
  EXPECT_EQ(l.toolbarRect.right, w);
  EXPECT_EQ(l.toolbarRect.bottom, l.toolbarHeight);
  if (viewHeight > 0) {
    EXPECT_EQ(l.viewCentre, RGB(0, 0, 0));
  }
}

using LayoutPass = ShellTest;

TEST_F(LayoutPass, TheViewFillsTheFrameBelowY33AndAboveTheStatusBarAtEverySize) {
  const SIZE sizes[] = {{800, 600}, {1024, 400}, {420, 300}, {300, 90}, {250, 60}, {640, 480}};
  std::vector<Layout> layouts;
  std::vector<Step> steps{Do([&] { layouts.push_back(Measure()); })};
  for (const SIZE& size : sizes) {
    steps.push_back(Do([this, size] { screen->ResizeWindow(DisplayIdOf(view.frameWindow), size.cx, size.cy); }));
    steps.push_back(Do([&] { layouts.push_back(Measure()); }));
  }
  EXPECT_EQ(Run(steps), 0);
  // One measurement is taken before any resize, then one after each of the six sizes.
  ASSERT_EQ(layouts.size(), std::size(sizes) + 1);

  // Maximised on a 1024 x 768 screen.
  EXPECT_EQ(layouts[0].frameClient.right, 1024);
  EXPECT_GT(layouts[0].statusHeight, 10);
  EXPECT_GT(layouts[0].toolbarHeight, 20);
  bool sawNoArea = false;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectLaidOut(layouts[i]);
    if (i > 0) {
      // The width asked of ResizeWindow is expected back as the frame's client width.
      EXPECT_EQ(layouts[i].frameClient.right, sizes[i - 1].cx);
    }
    // A size counts as leaving no room when the client height is below 33 plus the status bar's
    // height.
    if (layouts[i].frameClient.bottom < 33 + layouts[i].statusHeight) sawNoArea = true;
  }
  // At least one size leaves the view no room at all.
  EXPECT_TRUE(sawNoArea);
}

}  // namespace
