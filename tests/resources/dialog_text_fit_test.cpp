// Every text of every dialog template shows whole: each dialog is built by the platform
// with the real dialog font at the real base units, and each control's text is laid out
// in its control as the control paints it (labels wrap at blanks, buttons and group box
// captions stay on one line) and must fit the control's rectangle.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "comdlg/file_dialog_layout.h"
#include "display/headless/headless_display.h"
#include "gdi/text_layout.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "user/controls/controls.h"
#include "win32.h"

namespace {

HINSTANCE Instance() {
  static const HINSTANCE instance = RegisterResourceModule(ProgramResources());
  return instance;
}

INT_PTR CALLBACK QuietProcedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Where a dialog comes from: one of the program's templates, or the file dialog's layout.
struct DialogSource {
  const char* name;
  int templateId = 0;        // a program template, or 0
  int fileDialogKind = -1;   // a comdlg::DialogKind, or -1
};

struct TextCase {
  std::string name;
  DialogSource source;
  int itemIndex = 0;
  std::string text;
};

HWND BuildDialog(const DialogSource& source, brisvo::comdlg::FileDialogLayout& layout) {
  if (source.templateId)
    return CreateDialogParamA(Instance(), MAKEINTRESOURCEA(source.templateId), nullptr, QuietProcedure, 0);
  brisvo::comdlg::BuildFileDialogLayout(layout, static_cast<brisvo::comdlg::DialogKind>(source.fileDialogKind),
                                        nullptr);
  return brisvo::user::CreateDialogFromTemplate(
      brisvo::user::DialogCreation{nullptr, &layout.dialogTemplate, nullptr, QuietProcedure, 0});
}

const DIALOG_TEMPLATE& TemplateOf(const DialogSource& source, brisvo::comdlg::FileDialogLayout& layout) {
  if (source.templateId) {
    const RESOURCE_MODULE* module = ProgramResources();
    for (std::size_t i = 0; i < module->dialogCount; ++i)
      if (module->dialogs[i].id == source.templateId) return module->dialogs[i];
  }
  brisvo::comdlg::BuildFileDialogLayout(layout, static_cast<brisvo::comdlg::DialogKind>(source.fileDialogKind),
                                        nullptr);
  return layout.dialogTemplate;
}

const DialogSource kSources[] = {
    {"Background107", IDD_BACKGROUND_COLOR},
    {"FileInformation130", IDD_FILE_INFORMATION},
    {"KeyboardShortcuts131", IDD_KEYBOARD_SHORTCUTS},
    {"Credits133", IDD_CREDITS},
    {"About142", IDD_ABOUT},
    {"OpenDialog", 0, static_cast<int>(brisvo::comdlg::DialogKind::Open)},
    {"SaveDialog", 0, static_cast<int>(brisvo::comdlg::DialogKind::Save)},
};

std::string Readable(const std::string& text) {
  std::string name;
  bool gap = false;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap && !name.empty()) name += '_';
      name += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  return name.empty() ? "blank" : name;
}

// One case per control of every template that carries a text.
std::vector<TextCase> AllTexts() {
  std::vector<TextCase> cases;
  for (const DialogSource& source : kSources) {
    brisvo::comdlg::FileDialogLayout layout;
    const DIALOG_TEMPLATE& dialogTemplate = TemplateOf(source, layout);
    for (std::size_t i = 0; i < dialogTemplate.count; ++i) {
      const DIALOG_ITEM_TEMPLATE& item = dialogTemplate.items[i];
      if (!item.text || !*item.text) continue;
      const std::string text = item.text;
      cases.push_back(TextCase{std::string(source.name) + "_" + std::to_string(i) + "_" + Readable(text), source,
                               static_cast<int>(i), text});
    }
  }
  return cases;
}

class DialogTextFits : public ::testing::TestWithParam<TextCase> {
 protected:
  void SetUp() override { brisvo::display::ResetHeadless(); }
};

TEST_P(DialogTextFits, InsideItsControl) {
  const TextCase& c = GetParam();
  brisvo::comdlg::FileDialogLayout layout;
  const HWND dialog = BuildDialog(c.source, layout);
  ASSERT_NE(dialog, nullptr);
  const std::vector<HWND> controls = brisvo::user::DialogControls(dialog);
  ASSERT_LT(static_cast<std::size_t>(c.itemIndex), controls.size());
  const HWND control = controls[static_cast<std::size_t>(c.itemIndex)];
  char shown[256] = {};
  GetWindowTextA(control, shown, sizeof shown);
  ASSERT_EQ(std::string(shown), c.text) << "the control holds the template's text";

  RECT client{};
  GetClientRect(control, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const int lineHeight = brisvo::gdi::LineHeightOf(font);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
  const bool noPrefix = (style & 0x80u) != 0;  // SS_NOPREFIX
  const brisvo::gdi::Prefix prefix = noPrefix ? brisvo::gdi::Prefix::Plain : brisvo::gdi::Prefix::Mnemonic;
  const int textWidth = brisvo::gdi::MeasureLine(font, c.text, prefix).cx;

  switch (brisvo::user::KindOfControl(control)) {
    case brisvo::user::ControlKind::Static: {
      // Laid out as the label paints itself: wrapped at blanks to its width.
      const HDC dc = CreateCompatibleDC(nullptr);
      SelectObject(dc, font);
      RECT laid{0, 0, width, 0};
      DrawTextA(dc, c.text.c_str(), -1, &laid, DT_LEFT | DT_CALCRECT | (noPrefix ? DT_NOPREFIX : 0u));
      DeleteDC(dc);
      // Blanks at the end show nothing: only the text up to its last character must fit.
      const std::string shownPart = c.text.substr(0, c.text.find_last_not_of(' ') + 1);
      const int inked = brisvo::gdi::MeasureLine(font, shownPart, prefix).cx;
      EXPECT_LE(inked, width) << "wider than its label";
      EXPECT_LE(laid.bottom - laid.top, height) << "wraps onto a line its label cannot show";
      EXPECT_GE(height, lineHeight);
      break;
    }
    case brisvo::user::ControlKind::PushButton:
      // Inside the raised edge and the default button's frame, with a pixel to spare each side.
      EXPECT_LE(textWidth, width - 8);
      EXPECT_LE(lineHeight, height - 4);
      break;
    case brisvo::user::ControlKind::GroupBox:
      // The caption starts 8 pixels in and has a 2-pixel gap each side on the frame line.
      EXPECT_LE(8 + textWidth + 2, width - 2);
      break;
    default:
      ADD_FAILURE() << "a text on a control this test does not know";
  }
  DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, DialogTextFits, ::testing::ValuesIn(AllTexts()),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// The font the templates were laid out for gives 6 x 13 dialog base units; the font drawn
// with must give the same, or every rectangle moves.
TEST(DialogFont, GivesTheTemplatesBaseUnits) {
  brisvo::display::ResetHeadless();
  const brisvo::gdi::BaseUnits base = brisvo::gdi::DialogBaseUnits();
  EXPECT_EQ(base.x, 6);
  EXPECT_EQ(base.y, 13);
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(6, 13));
}

}  // namespace
