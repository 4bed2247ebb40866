// The Open dialog's preview: the file the list points at, drawn small beside it by the
// program's own reader, with its width, height and bit count; nothing for what cannot be read.
#include <gtest/gtest.h>

#include <string>

#include "bmpfile/open_preview.h"
#include "viewer_fixture.h"

namespace {

using namespace view_fixture;

constexpr Pixel kFace = 0xC0C0C0;

struct PreviewCase {
  const char* name;
  const char* file;  // its first letter picks it in the list
  Picture picture;   // width 0: the file is no picture
  int shownWidth, shownHeight;
  const char* text;
};

void PrintTo(const PreviewCase& c, std::ostream* out) { *out << c.name; }

class OpenPreviewTest : public ViewerTest, public ::testing::WithParamInterface<PreviewCase> {};

// The preview square against the picture: the thumbnail centred, each of its pixels the source
// pixel its row and column start at, the dialog's face around it.
TEST_P(OpenPreviewTest, ShowsThePictureSmallWithItsSizesOrNothing) {
  const PreviewCase& c = GetParam();
  if (c.picture.width > 0) Make(c.file, c.picture);
  else MakeBytes(c.file, std::vector<std::uint8_t>{'B', 'M', 'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  Make("other.bmp", Picture{20, 20, 24, HeaderKind::Info, false, 3});

  std::string text = "<not read>";
  int mismatches = -1;
  bool boxShown = false;
  RunScript({WaitForFrame(), Open(folder), Do("type into the dialog's folder", [this] {
               screen->TypeText(folder + "/");
               screen->PressKey(VK_RETURN);
             }),
             Do("point at the file from the keyboard", [&] {
               screen->PressKey(VK_TAB);  // to the type list
               screen->PressKey(VK_TAB);  // to the file list
               screen->TypeText(std::string(1, c.file[0]));
             }),
             Do("read the preview", [&] {
               const HWND dialog = GetActiveWindow();
               boxShown = TextOf(dialog) != "Open";
               char shown[64] = "";
               GetDlgItemTextA(dialog, IDC_PREVIEW_TEXT, shown, sizeof shown);
               text = shown;
               RECT square{};
               GetWindowRect(GetDlgItem(dialog, IDC_PREVIEW_PICTURE), &square);
               const brisvo::display::ScreenImage image = screen->Snapshot();
               const int left = (PREVIEW_SIZE - c.shownWidth) / 2, top = (PREVIEW_SIZE - c.shownHeight) / 2;
               mismatches = 0;
               for (int y = 0; y < PREVIEW_SIZE; ++y)
                 for (int x = 0; x < PREVIEW_SIZE; ++x) {
                   const int tx = x - left, ty = y - top;
                   const bool inside = tx >= 0 && ty >= 0 && tx < c.shownWidth && ty < c.shownHeight;
                   const Pixel expected =
                       inside ? c.picture.At(tx * c.picture.width / c.shownWidth, ty * c.picture.height / c.shownHeight)
                              : kFace;
                   if ((image.At(square.left + x, square.top + y) & 0xFFFFFF) != expected) ++mismatches;
                 }
             }),
             Cancel("Open")});
  EXPECT_FALSE(boxShown) << "no message for a file the preview cannot read";
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(view.fileCount, 0) << "pointing at a file opens nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenPreviewTest,
    ::testing::Values(
        PreviewCase{"WideBottomUp", "wide.bmp", Picture{300, 200, 24, HeaderKind::Info, false, 1}, 128, 86,
                    "300 x 200, 24 bits"},
        PreviewCase{"TallTopDownPalette", "tall.bmp", Picture{60, 160, 8, HeaderKind::Info, true, 2}, 48, 128,
                    "60 x 160, 8 bits"},
        PreviewCase{"SmallerThanTheSquareIsNotEnlarged", "small.bmp", Picture{5, 4, 24, HeaderKind::Core, false, 4}, 5,
                    4, "5 x 4, 24 bits"},
        PreviewCase{"NoPicture", "broken.bmp", Picture{}, 0, 0, ""}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

}  // namespace
