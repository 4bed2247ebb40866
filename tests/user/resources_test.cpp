// Resources, strings, metrics and wsprintfA.
#include <cstring>
#include <vector>

#include "user_fixture.h"
#include "win32/resources.h"

namespace brisvo::user::testing {
namespace {

using ResourcesTest = UserTest;

// Writes into a 1100-byte buffer, which is larger than the 1024-byte cap checked below. It also
// checks that the count wsprintfA returns equals the length of the text written, so each case
// tests the return value as well.
std::string Format(const char* format, auto... args) {
  char buffer[1100];
  const int length = wsprintfA(buffer, format, args...);
  EXPECT_EQ(length, static_cast<int>(std::strlen(buffer)));
  return buffer;
}

TEST(TextFormat, FormsWidthsAndFlags) {
  EXPECT_EQ(Format("%s - %s", "Brisvo Viewer", "- See Through My Eyes !"),
            "Brisvo Viewer - - See Through My Eyes !");
  EXPECT_EQ(Format("%d|%i|%u", -42, 7, 4000000000u), "-42|7|4000000000");
  EXPECT_EQ(Format("%x|%X|%08x", 255u, 0xBEEFu, 0x1Au), "ff|BEEF|0000001a");
  // For zero padding, the sign comes before the zeros and counts in the width: -42 at width 5
  // gives -0042.
  EXPECT_EQ(Format("[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42), "[   42][42   ][00042][-0042]");
  EXPECT_EQ(Format("[%6s][%-6s][%.2s]", "ab", "ab", "abc"), "[    ab][ab    ][ab]");
  EXPECT_EQ(Format("%c%c %% %ld %lu", 'o', 'k', 12, 13u), "ok % 12 13");
  // A null string argument prints "(null)". A lone trailing % and an unknown conversion are copied
  // as they stand.
  EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
  EXPECT_EQ(Format("100%"), "100%");
  EXPECT_EQ(Format("%q"), "%q");
}

// The 2004 characters are cut to 1023 plus the terminator, exactly 1024 bytes. The return value is
// 1023, not the full length. The '#' fill left at index 1024 shows that nothing was written past
// the cap.
TEST(TextFormat, OutputStopsAt1024BytesWithItsZero) {
  std::string longText(2000, 'x');
  std::vector<char> buffer(3000, '#');
  EXPECT_EQ(wsprintfA(buffer.data(), "%s%s", longText.c_str(), "tail"), 1023);
  EXPECT_EQ(buffer[1022], 'x');
  EXPECT_EQ(buffer[1023], '\0');
  EXPECT_EQ(buffer[1024], '#');
}

TEST_F(ResourcesTest, MetricsComeFromTheDisplay) {
  // The display size set here is what the screen metrics report. The scroll bar sizes stay at 16
  // whatever the display.
  brisvo::test::ResetPlatform(800, 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 16);
  EXPECT_GT(GetSystemMetrics(SM_CYMENU), 10);
  brisvo::test::ResetPlatform();
  // The default display is 1024 x 768: 1024 - 15 = 1009 and 768 - 135 = 633.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN) - 15, 1009);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN) - 135, 633);
}

TEST_F(ResourcesTest, SystemColoursAreTheClassicGreyLook) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(0, 0, 0));
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_NE(face, nullptr);
  // The system brush is one shared handle, returned again on each call. DeleteObject leaves it
  // registered, so FindBrush still finds it.
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
  DeleteObject(face);  // belongs to the system: stays
  EXPECT_NE(gdi::FindBrush(face), nullptr);
  EXPECT_EQ(GetSysColorBrush(-1), nullptr);
}

// A BMP file of `width` x `height` 24-bit pixels, bottom-up, each from `colour(x, y)`.
std::vector<BYTE> Bmp24(int width, int height, COLORREF (*colour)(int, int)) {
  // Each row is padded to a multiple of 4 bytes. A width of 2 gives 6 bytes, rounded up to 8, and
  // a width of 3 gives 9, rounded up to 12.
  const int stride = (width * 3 + 3) / 4 * 4;
  const DWORD bitsSize = static_cast<DWORD>(stride * height);
  // The file is the 14-byte file header, then the 40-byte info header, then the bits. That is why
  // the bits offset in the header is 54.
  std::vector<BYTE> file(14 + 40 + bitsSize, 0);
  BITMAPFILEHEADER fileHeader{0x4D42, static_cast<DWORD>(file.size()), 0, 0, 54};
  BITMAPINFOHEADER info{40, width, height, 1, 24, BI_RGB, bitsSize, 0, 0, 0, 0};
  std::memcpy(file.data(), &fileHeader, 14);
  std::memcpy(file.data() + 14, &info, 40);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows are stored bottom-up, so y = 0 goes into the last row of the file. Each pixel is
      // stored as blue, green, red.
      BYTE* p = file.data() + 54 + (height - 1 - y) * stride + x * 3;
      const COLORREF c = colour(x, y);
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  return file;
}

// In a 2 x 2 image, (0,0) is red, (1,0) green, (0,1) blue and (1,1) is RGB(10, 20, 30). For any x
// above 0, a wider image repeats the right-hand colours.
COLORREF Quarters(int x, int y) {
  if (y == 0) return x == 0 ? RGB(255, 0, 0) : RGB(0, 255, 0);
  return x == 0 ? RGB(0, 0, 255) : RGB(10, 20, 30);
}

const char* const kStrings[] = {"Open ( Ctrl+O)", "Zoom More"};
STRING_RESOURCE strings[] = {{40001, kStrings[0]}, {40014, kStrings[1]}};

// The resource data is static, so the registered module and the bytes it points to outlive this
// test. Registering the same module twice gives the same instance handle.
TEST_F(ResourcesTest, ModulesServeStringsBitmapsIconsAndDialogs) {
  static std::vector<BYTE> picture = Bmp24(2, 2, Quarters);
  // This copy drops the last byte of the pixel bits, so bitmap 144 has too few bits.
  static std::vector<BYTE> truncated(picture.begin(), picture.end() - 1);
  static BITMAP_RESOURCE bitmaps[] = {{143, picture.data(), picture.size()},
                                      {144, truncated.data(), truncated.size()}};
  static BITMAP_RESOURCE icons[] = {{147, picture.data(), picture.size()}};
  static DIALOG_TEMPLATE dialogs[] = {{130, WS_POPUP, 0, 0, 0, 100, 50, "Info", "MS Sans Serif", 8, nullptr, 0}};
  static RESOURCE_MODULE module{nullptr, 0, nullptr, 0, dialogs, 1, strings, 2, bitmaps, 2, icons, 1};
  HINSTANCE instance = RegisterResourceModule(&module);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(RegisterResourceModule(&module), instance);

  char text[64];
  EXPECT_EQ(LoadStringA(instance, 40014, text, sizeof text), 9);
  EXPECT_STREQ(text, "Zoom More");
  // A buffer of 5 holds 4 characters plus the terminator, so the result is "Open" and the return
  // is 4. An unknown id returns 0 and leaves an empty string.
  EXPECT_EQ(LoadStringA(instance, 40001, text, 5), 4);
  EXPECT_STREQ(text, "Open");
  EXPECT_EQ(LoadStringA(instance, 12345, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(LoadStringA(nullptr, 40014, text, sizeof text), 0);

  HBITMAP bitmap = LoadBitmapA(instance, MAKEINTRESOURCEA(143));
  ASSERT_NE(bitmap, nullptr);
  BITMAP description{};
  ASSERT_EQ(GetObjectA(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
  EXPECT_EQ(description.bmWidth, 2);
  EXPECT_EQ(description.bmHeight, 2);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  // Reading (0,0) as red shows the bottom-up rows were put back top-down.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(10, 20, 30));
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  EXPECT_EQ(LoadBitmapA(instance, MAKEINTRESOURCEA(144)), nullptr);  // bits cut short
  EXPECT_EQ(LoadBitmapA(instance, MAKEINTRESOURCEA(145)), nullptr);
  // The "#143" name form finds the same resource as numeric id 143.
  EXPECT_NE(FindBitmapResource(instance, "#143"), nullptr);

  HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(147));
  ASSERT_NE(icon, nullptr);
  // Loading the same icon twice returns the same handle.
  EXPECT_EQ(LoadIconA(instance, MAKEINTRESOURCEA(147)), icon);
  const DIALOG_TEMPLATE* dialog = FindDialogTemplate(instance, MAKEINTRESOURCEA(130));
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(dialog->caption, "Info");
  EXPECT_EQ(FindDialogTemplate(instance, MAKEINTRESOURCEA(131)), nullptr);

  // A top-level window of a class with an icon shows it on the desktop.
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = LoggingProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.lpszClassName = "IconClass";
  // The class is removed first, so one left registered earlier cannot make RegisterClassA fail.
  UnregisterClassA("IconClass", instance);
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  HWND window = CreateWindowExA(0, "IconClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr, instance,
                                nullptr);
  EXPECT_TRUE(Screen().Find(DisplayId(window))->hasIcon);
}

TEST_F(ResourcesTest, MalformedBmpBytesMakeNoBitmap) {
  // The valid 3 x 2 file has 12-byte rows, so it holds 24 bytes of bits in 78 bytes in all. Each
  // damage overwrites one header field: the bits offset at 10, header size 14, width 18, height
  // 22, planes 26, bit count 28, compression 30. A height of 65535 rows needs far more than 24
  // bytes of bits.
  std::vector<BYTE> good = Bmp24(3, 2, Quarters);
  ASSERT_NE(BitmapFromBmpBytes(good.data(), good.size()), nullptr);
  struct Damage {
    std::size_t offset;
    std::vector<BYTE> bytes;
  };
  const Damage damages[] = {
      {0, {'X'}},                        // not "BM"
      {10, {0xFF, 0xFF, 0, 0}},          // bits beyond the file
      {14, {8, 0, 0, 0}},                // header too small
      {14, {0xFF, 0xFF, 0xFF, 0x7F}},    // header larger than the file
      {18, {0, 0, 0, 0}},                // width 0
      {26, {2, 0}},                      // two planes
      {28, {7, 0}},                      // 7 bits per pixel
      {30, {1, 0, 0, 0}},                // compressed
      {22, {0xFF, 0xFF, 0, 0}},          // taller than its bits
  };
  for (const Damage& damage : damages) {
    std::vector<BYTE> bad = good;
    std::memcpy(bad.data() + damage.offset, damage.bytes.data(), damage.bytes.size());
    EXPECT_EQ(BitmapFromBmpBytes(bad.data(), bad.size()), nullptr) << damage.offset;
  }
  // Twenty bytes hold the file header but not a complete info header.
  EXPECT_EQ(BitmapFromBmpBytes(good.data(), 20), nullptr);
  EXPECT_EQ(BitmapFromBmpBytes(nullptr, 0), nullptr);
}

}  // namespace
}  // namespace brisvo::user::testing
