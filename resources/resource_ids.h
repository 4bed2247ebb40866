// Resource numbers, and the control ids of the dialog templates.
#pragma once

// Menu and accelerators
#define IDR_MAIN_MENU 102
#define IDR_ACCELERATORS 103

// Dialog templates
#define IDD_BACKGROUND_COLOR 107
#define IDD_FILE_INFORMATION 130
#define IDD_KEYBOARD_SHORTCUTS 131
#define IDD_CREDITS 133
#define IDD_ABOUT 142
#define IDD_SPLASH 144

// Pictures
#define IDB_TOOLBAR 117
#define IDB_SPLASH 143
#define IDB_ABOUT 148
#define IDB_CREDITS 151
#define IDI_MAIN_ICON 147

// Background Color (107). A bar's channel is its id minus IDC_RED_BAR; the value
// labels are not in channel order.
#define IDC_RED_BAR 1007
#define IDC_GREEN_BAR 1008
#define IDC_BLUE_BAR 1009
#define IDC_GREEN_VALUE 1010
#define IDC_RED_VALUE 1011
#define IDC_BLUE_VALUE 1012
#define IDC_BACKGROUND_OK 1013

// File Information (130)
#define IDC_INFO_SIZE 1034
#define IDC_INFO_HEIGHT 1035
#define IDC_INFO_BIT_COUNT 1036
#define IDC_INFO_OK 1037
#define IDC_INFO_NAME 1038
#define IDC_INFO_WIDTH 1039

// Keyboard Shortcuts (131), Credits (133), About (142)
#define IDC_SHORTCUTS_OK 1040
#define IDC_CREDITS_OK 1046
#define IDC_ABOUT_OK 1047
