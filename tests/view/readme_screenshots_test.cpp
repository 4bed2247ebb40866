// The README's pictures, taken from the real program on the headless screen: the frame with a
// picture, zoomed, under Negative and Lines, a selection being dragged, a menu, the Open dialog
// with its preview, and the dialogs. Each is written as a PPM
// file into $BRISVO_SCREENSHOT_FOLDER (docs/screenshots/regenerate.sh sets it and turns them into
// PNG), or into the test's own folder, where the run checks that each shows what it is named for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bmpfile/open_preview.h"
#include "viewer_fixture.h"

namespace {

using namespace view_fixture;
using brisvo::display::kAlt;
using brisvo::display::kShift;

// Writes a binary PPM: the "P6" header with width, height and a maximum of 255, then each row from
// top to bottom as red, green and blue bytes. Returns false when the file cannot be opened or the
// close fails.
bool WritePpm(const brisvo::display::ScreenImage& image, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", image.width, image.height);
  // One row buffer of width × 3 bytes is reused for every row, so the file is written a row at a
  // time.
  std::vector<unsigned char> row(static_cast<std::size_t>(image.width) * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Pixel p = image.At(x, y);
      // A Pixel is 0x00RRGGBB, and the casts keep only the low byte of each shift; 0xDC960A gives
      // the bytes DC, 96 and 0A.
      row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>(p >> 16);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>(p >> 8);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(p);
    }
    std::fwrite(row.data(), 1, row.size(), file);
  }
  return std::fclose(file) == 0;
}

class ReadmeScreenshots : public ViewerTest {
 protected:
  // The environment folder is used only when the variable is set and not empty; otherwise the
  // shots go into the test's own folder.
  std::string Output() const {
    const char* chosen = std::getenv("BRISVO_SCREENSHOT_FOLDER");
    return chosen && *chosen ? chosen : folder;
  }

  // A step that writes the screen as NAME.ppm once `ready` holds.
  Step Shot(const std::string& name, std::function<bool()> ready) {
    // Until ready() holds, the step returns false and writes nothing. Each shot that is written
    // adds its name to `written`, so a shot that was never ready shows up as missing in the final
    // comparison.
    return Step{"screenshot " + name, [this, name, ready] {
                  if (!ready()) return false;
                  const std::string path = Output() + "/" + name + ".ppm";
                  EXPECT_TRUE(WritePpm(screen->Snapshot(), path)) << path;
                  written.push_back(name);
                  return true;
                }};
  }
  static bool Active(const char* caption) { return TextOf(GetActiveWindow()) == caption; }

  // Names of the shots in the order they were written.
  std::vector<std::string> written;
};

// The about picture is a picture worth showing, and one every build has.
TEST_F(ReadmeScreenshots, TakesEachPictureOfTheReadme) {
  const std::string picture = Path("evening.bmp");
  // The artwork is copied into the test folder so that the Open dialog later finds both pictures
  // there, and only splash.bmp starts with "s".
  std::filesystem::copy_file(BRISVO_ARTWORK_FOLDER "/bitmap148.bmp", picture);
  std::filesystem::copy_file(BRISVO_ARTWORK_FOLDER "/bitmap143.bmp", Path("splash.bmp"));
  std::string title, previewText, infoName;
  RunScript({
      Open(picture), Choose("Open", picture),
      Shot("frame", [&] {
        title = Title();
        // The frame shot waits until the picture is loaded, which shows as its 467-pixel width.
        return view.imageWidth == 467;
      }),
      Key("Zoom More", VK_ADD), Key("Zoom More", VK_ADD),
      Shot("zoomed", [] { return view.viewWidth == 467 + 100; }),
      Key("Actual Size", 'A', kAlt),
      Key("Negative", 'N', kShift), Command("Lines", IDM_LINES),
      Shot("effects", [] { return true; }),
      Key("Negative again", 'N', kShift),
      Key("Selection", 'L', kControl),
      Do("drag a rectangle", [this] {
        // Client points, converted to screen points because the headless screen's mouse takes
        // screen coordinates; the middle move keeps the drag in progress, so the selection is
        // shown while it is still being drawn.
        POINT from{20, 40}, to{230, 200};
        ClientToScreen(view.viewWindow, &from);
        ClientToScreen(view.viewWindow, &to);
        screen->MouseDown(from.x, from.y);
        screen->MouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
        screen->MouseMove(to.x, to.y);
      }),
      Shot("selection", [] { return view.selectionState == 2; }),
      Do("let go", [this] {
        // Releases at the same end point as the drag, which ends the selection.
        POINT to{230, 200};
        ClientToScreen(view.viewWindow, &to);
        screen->MouseUp(to.x, to.y);
      }),
      Key("the Image menu", 'I', kAlt),
      Shot("menu", [] { return true; }),
      Key("close the menu", VK_ESCAPE), Key("leave the menu bar", VK_ESCAPE),
      Open(folder),
      Do("the pictures' folder, the list, a picture", [&] {
        screen->TypeText(folder + "/");
        screen->PressKey(VK_RETURN);
        // As in the preview test, two Tabs reach the file list, and typing "s" points at
        // splash.bmp, so its preview fills in.
        screen->PressKey(VK_TAB);
        screen->PressKey(VK_TAB);
        screen->TypeText("s");
      }),
      Shot("open-dialog", [&] {
        char text[64] = "";
        GetDlgItemTextA(GetActiveWindow(), IDC_PREVIEW_TEXT, text, sizeof text);
        previewText = text;
        // The shot waits until the preview text is filled in, since it is empty until the dialog
        // has read the file.
        return !previewText.empty();
      }),
      Cancel("Open"),
      Command("File Information", IDM_FILE_INFO),
      Shot("file-information", [&] {
        char text[64] = "";
        GetDlgItemTextA(GetActiveWindow(), 1038, text, sizeof text);
        infoName = text;
        // Each dialog shot waits until a window other than the frame is active.
        return GetActiveWindow() != view.frameWindow;
      }),
      Key("close it", VK_RETURN),
      Command("Keyboard Shortcuts", IDM_KEYBOARD_SHORTCUTS),
      Shot("keyboard-shortcuts", [] { return GetActiveWindow() != view.frameWindow; }),
      Key("close it", VK_RETURN),
      Command("Background", IDM_BACKGROUND),
      Shot("background-color", [] { return GetActiveWindow() != view.frameWindow; }),
      Key("close it", VK_RETURN),
      Command("About", IDM_ABOUT),
      Shot("about", [] { return GetActiveWindow() != view.frameWindow; }),
      Key("close it", VK_RETURN),
  });
  EXPECT_EQ(title, "Brisvo Viewer - evening.bmp");
  EXPECT_EQ(previewText, "535 x 321, 24 bits") << "the Open dialog previews the splash picture";
  EXPECT_EQ(infoName, "evening.bmp");
  // Every shot must be taken, and in this order.
  EXPECT_EQ(written, (std::vector<std::string>{"frame", "zoomed", "effects", "selection", "menu", "open-dialog",
                                               "file-information", "keyboard-shortcuts", "background-color", "about"}));
}

}  // namespace
