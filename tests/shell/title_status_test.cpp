// The title-and-status routine: "Brisvo Viewer - <suffix>" on the frame, the text on
// the status bar.
#include "state/title_status.h"

#include "shell_fixture.h"

namespace {

using namespace shell_fixture;

using TitleAndStatus = ShellTest;

TEST_F(TitleAndStatus, SetsTheTitleOnTheFrameAndTheDesktopAndTheStatusText) {
  std::string title, shownTitle, status, longTitle;
  const std::string longSuffix(400, 'a');
  EXPECT_EQ(Run({Do([&] {
                   SetTitleAndStatus(view.frameWindow, view.statusBar, "/home/me/pictures/eye.bmp", "eye.bmp");
                   title = TextOf(view.frameWindow);
                   status = TextOf(view.statusBar);
                 }),
                 Do([&] {
                   shownTitle = screen->Find(DisplayIdOf(view.frameWindow))->title;
                   SetTitleAndStatus(view.frameWindow, view.statusBar, " Ready....", longSuffix.c_str());
                   longTitle = TextOf(view.frameWindow);
                 })}),
            0);
  EXPECT_EQ(title, "Brisvo Viewer - eye.bmp");
  EXPECT_EQ(shownTitle, title);
  EXPECT_EQ(status, "/home/me/pictures/eye.bmp");
  // A suffix longer than any file title is cut to fit the title's buffer.
  EXPECT_EQ(longTitle, "Brisvo Viewer - " + std::string(307, 'a'));
}

}  // namespace
