// Leaving the program: Exit and the close box both ask about unsaved edits, show the
// credits picture until its own button is pressed, and end the process with code 0.
#include "resources/commands.h"
#include "resources/resource_ids.h"
#include "shell_fixture.h"
#include "support/case_names.h"

namespace {

using namespace shell_fixture;

using Exit = ShellTest;

// Esc and Alt+F4 leave the credits picture open; only its button closes it.
std::vector<Step> DismissCredits(HeadlessDisplay& screen, HWND& creditsOwner) {
  // Builds the steps that close the credits picture; they run later inside Run, and the lambdas
  // capture screen and creditsOwner by reference, so the caller's objects must live until Run
  // returns. The steps wait for the dialog, record its owner, press Esc and Alt+F4, check that the
  // dialog is still shown, and then click its OK button.
  return {
      DialogShown(IDC_CREDITS_OK),
      Do([&] { creditsOwner = OwnerOf(ShownDialogWith(IDC_CREDITS_OK)); }),
      Do([&] { screen.PressKey(VK_ESCAPE); }),
      Do([&] { screen.PressKey(VK_F4, kAlt); }),
      Do([&] { EXPECT_NE(ShownDialogWith(IDC_CREDITS_OK), nullptr) << "Esc or Alt+F4 closed the credits"; }),
      Do([&] {
        // The dialog and its button are looked up when the step runs, not when the list is built,
        // because the dialog exists only after the earlier steps. The click goes to the button's
        // centre on the screen, as a user's click would.
        const POINT p = CentreOf(ScreenRectOf(GetDlgItem(ShownDialogWith(IDC_CREDITS_OK), IDC_CREDITS_OK)));
        screen.Click(p.x, p.y);
      }),
  };
}

// Takes first by value so that a braced list can be passed in and extended in place. The order
// matters: the credits steps must follow the action that starts the exit.
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

TEST_F(Exit, CtrlQShowsTheCreditsAndEndsWithCodeZero) {
  HWND frame = nullptr, owner = nullptr;
  const int code =
      Run(Then({Do([&] { frame = view.frameWindow; }), Key('Q', kControl)}, DismissCredits(*screen, owner)));
  EXPECT_EQ(code, 0);
  // Holds only when every step ran and the display was not quitting, so a run stopped by the
  // harness fails here.
  EXPECT_TRUE(EndedByTheProgram());
  EXPECT_EQ(owner, frame);
  // Exit runs the destroy handling without destroying the window.
  EXPECT_TRUE(IsWindow(frame));
}

TEST_F(Exit, TheCloseBoxShowsTheCreditsAndEndsWithCodeZero) {
  HWND frame = nullptr, owner = nullptr;
  const int code = Run(Then({Do([&] {
                              frame = view.frameWindow;
                              // Unlike Ctrl+Q, the close request goes on to destroy the frame,
                              // which the IsWindow check below confirms.
                              screen->RequestClose(DisplayIdOf(frame));
                            })},
                            DismissCredits(*screen, owner)));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(EndedByTheProgram());
  EXPECT_EQ(owner, frame);
  EXPECT_FALSE(IsWindow(frame));
}

TEST_F(Exit, TheMenuItemExitsToo) {
  HWND owner = nullptr;
  // Posts the command with a high word of 0, as the menu sends it. The owner variable is needed
  // only because DismissCredits takes one.
  EXPECT_EQ(Run(Then({Command(MAKEWPARAM(IDM_EXIT, 0))}, DismissCredits(*screen, owner))), 0);
  EXPECT_TRUE(EndedByTheProgram());
}

// With unsaved edits the save prompt comes first, owned by the frame.
struct PromptSeen {
  std::string text;
  HWND owner = nullptr;
  // Starts true so that, if ReadPrompt never runs, the EXPECT_FALSE check fails instead of passing
  // on a default value.
  bool creditsAlreadyShown = true;
};

// Reads the prompt as it stands when the step runs; the Until before it must already have waited
// for "Save ?" to appear.
Step ReadPrompt(PromptSeen& seen) {
  return Do([&seen] {
    HWND box = ShownWindowTitled("Save ?");
    seen.text = MessageTextOf(box);
    seen.owner = OwnerOf(box);
    // The credits must not be showing yet, so the prompt has to come before them.
    seen.creditsAlreadyShown = ShownDialogWith(IDC_CREDITS_OK) != nullptr;
  });
}

struct ExitWay {
  const char* name;
  bool closeBox;
};

// Lets gtest print the case's name in test output and in failure messages.
void PrintTo(const ExitWay& w, std::ostream* os) { *os << w.name; }

class ExitWithEdits : public ShellTest, public ::testing::WithParamInterface<ExitWay> {
 protected:
  Step Leave() {
    // The route is chosen from the parameter when the step is built, but view.frameWindow is read
    // only when the step runs, because the frame exists only once WinMain has started.
    if (GetParam().closeBox) return Do([this] { screen->RequestClose(DisplayIdOf(view.frameWindow)); });
    return Key('Q', kControl);
  }
};

TEST_P(ExitWithEdits, AnsweringNoDiscardsThemAndEnds) {
  PromptSeen seen;
  HWND frame = nullptr, owner = nullptr;
  const int code = Run(Then({RecordView(), Do([&] {
                               frame = view.frameWindow;
                               // Marking the view as modified is enough to bring up the save
                               // prompt, so no picture is loaded.
                               view.modified = 1;
                             }),
                             Leave(), Until([] { return ShownWindowTitled("Save ?") != nullptr; }), ReadPrompt(seen),
                             ClickCentre([] { return GetDlgItem(ShownWindowTitled("Save ?"), IDNO); })},
                            DismissCredits(*screen, owner)));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(EndedByTheProgram());
  EXPECT_EQ(seen.text, "Save changes to current file ?");
  EXPECT_EQ(seen.owner, frame);
  EXPECT_FALSE(seen.creditsAlreadyShown);
  // Answering No clears the flag, and the view receives no WM_COMMAND at all.
  EXPECT_EQ(view.modified, 0);
  EXPECT_TRUE(ViewCommands().empty()) << "No must not save";
}

TEST_P(ExitWithEdits, AnsweringYesRunsSaveWhoseDialogCanBeCancelled) {
  HWND frame = nullptr, owner = nullptr, saveDialog = nullptr;
  const int code = Run(Then({RecordView(), Do([&] {
                               frame = view.frameWindow;
                               view.modified = 1;
                             }),
                             Leave(), Until([] { return ShownWindowTitled("Save ?") != nullptr; }),
                             ClickCentre([] { return GetDlgItem(ShownWindowTitled("Save ?"), IDYES); }),
                             // Save asks for a file name: its dialog is the active window now.
                             Until([&] {
                               saveDialog = ShownWindowTitled("Save As");
                               return saveDialog != nullptr;
                             }),
                             Key(VK_ESCAPE)},
                            DismissCredits(*screen, owner)));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(EndedByTheProgram());
  EXPECT_NE(saveDialog, nullptr);
  // The flag is cleared even though Save As was cancelled with Esc, and the exit still ends with
  // code 0.
  EXPECT_EQ(view.modified, 0);
  const std::vector<Received> commands = ViewCommands();
  // Exactly one command reached the view: the Save that Yes forwarded.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0].wParam), IDM_SAVE);
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitWithEdits, ::testing::Values(ExitWay{"CtrlQ", false}, ExitWay{"CloseBox", true}),
                         brisvo::test::ByCaseName());

TEST_F(Exit, TheDestroyHandlingReleasesTheLoadedPictureAndTheWorkingDC) {
  EXPECT_EQ(Run({Do([] {
                   // Fills both fields with real objects: a 64-byte block and a memory DC. The
                   // screen DC from GetDC is released at once, so only the compatible DC is left
                   // for the destroy handling to release.
                   view.loadedDib = static_cast<BYTE*>(std::malloc(64));
                   HDC dc = GetDC(view.viewWindow);
                   view.workingDC = CreateCompatibleDC(dc);
                   ReleaseDC(view.viewWindow, dc);
                 }),
                 Key('Q', kControl), DialogShown(IDC_CREDITS_OK), ClickDialogButton(IDC_CREDITS_OK)}),
            0);
  EXPECT_TRUE(EndedByTheProgram());
  EXPECT_EQ(view.loadedDib, nullptr);
  EXPECT_EQ(view.workingDC, nullptr);
}

}  // namespace
