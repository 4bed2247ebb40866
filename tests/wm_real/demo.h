// wm-demo: a small program written the way the viewer is written (window classes,
// window procedures, a menu and a dialog template of its own), built twice: on the
// real display and on the headless one. The two runs must draw the same pixels.
#pragma once

#include "win32.h"

// Commands of the demo's menu.
#define IDM_DEMO_OPEN_DIALOG 41001
#define IDM_DEMO_EXIT 41002
#define IDM_DEMO_ZOOM_IN 41003
#define IDM_DEMO_REFRESH 41004

// Resources of the demo's module.
#define IDR_DEMO_MENU 301
#define IDD_DEMO_DIALOG 302

// Controls of the demo's dialog.
#define IDC_DEMO_BAR 3001
#define IDC_DEMO_POSITION 3002

// Where the frame sits on a 1024 x 768 screen: fixed, so that both displays agree.
#define DEMO_FRAME_X 40
#define DEMO_FRAME_Y 40
#define DEMO_FRAME_WIDTH 640
#define DEMO_FRAME_HEIGHT 480

// The view's picture: tiles of DEMO_TILE pixels, and where it is scrolled at start.
#define DEMO_TILE 32
#define DEMO_COLUMNS 40
#define DEMO_ROWS 30
#define DEMO_START_X 48
#define DEMO_START_Y 80
#define DEMO_LINE 16

// The dialog's bar runs over 0..DEMO_BAR_MAX.
#define DEMO_BAR_MAX 10

// Process-wide state of the demo.
struct DEMO_STATE {
  HINSTANCE instance;
  HWND frame;
  HWND view;
  HWND dialog;  // while the dialog is open
  int scrollX;  // the view's scroll position, in pixels of its picture
  int scrollY;
  int barPosition;      // the dialog's bar
  int closedAt;         // the bar's position when the dialog last closed; -1 before
};

extern DEMO_STATE demo;

// demo_resources.cpp
const RESOURCE_MODULE* DemoResources();

// demo_frame.cpp, demo_view.cpp, demo_dialog.cpp
LRESULT CALLBACK DemoFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DemoViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DemoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// demo_main.cpp: registers the classes, shows the frame, runs the message loop and
// returns the loop's exit code.
int DemoMain(int showCommand);
