// The viewer as a user has it, without its message loop: the program's frame (menu, toolbar,
// view, status bar) at a given size on whatever display is current, with a picture loaded by
// the view's own load step. The benchmarks drive it with the messages the user's keys and
// scroll bars send, then UpdateWindow paints and presents the frame.
#pragma once

#include <string>

#include "win32.h"

namespace brisvo::bench {

// The program's two window classes, as WinMain declares them; false when either is refused.
bool RegisterViewerClasses(HINSTANCE instance);

class ViewerScene {
 public:
  // Writes a `pictureWidth` x `pictureHeight` 24-bit picture to the temporary folder, opens
  // the frame at `frameWidth` x `frameHeight` and loads the picture. ok() tells whether all
  // of it worked; error() says what did not.
  ViewerScene(int frameWidth, int frameHeight, int pictureWidth, int pictureHeight);
  ViewerScene(const ViewerScene&) = delete;
  ViewerScene& operator=(const ViewerScene&) = delete;
  ~ViewerScene();

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  HWND frame() const { return frame_; }
  HWND viewWindow() const;

  // A command as the menu, a key or a toolbar button sends it, then the repaint to the screen.
  void Command(int id) const;
  // One request of the vertical scroll bar (SB_LINEDOWN...), then the repaint to the screen.
  void VerticalScroll(int request) const;
  // Handles whatever the display has queued (exposure, focus) so that timing starts quiet.
  void Settle() const;

  // Milliseconds from the load step to the picture presented: the first open of this process
  // (made by the constructor), and a timed open of the same picture again.
  double firstOpenMilliseconds() const { return firstOpenMilliseconds_; }
  double OpenAgain();

 private:
  std::string error_;
  std::string folder_;
  std::string picture_;
  HWND frame_ = nullptr;
  double firstOpenMilliseconds_ = -1;

  // The Open command's own steps after its dialog: load, repaint, scroll ranges, presented.
  bool Open(double* milliseconds);
};

}  // namespace brisvo::bench
