// Command identifiers: the low word of WM_COMMAND's wParam, shared by the menu, the
// accelerator table, the toolbar, the tooltip strings and every window that acts on them.
#pragma once

// File
#define IDM_OPEN 40001
#define IDM_CLOSE 40003
#define IDM_SAVE 40004
#define IDM_SAVE_AS 40005
#define IDM_EXIT 40006

// Edit
#define IDM_CUT 40007
#define IDM_COPY 40008
#define IDM_PASTE 40009
#define IDM_SELECTION 40035

// View
#define IDM_FILE_INFO 40011

// Image
#define IDM_NEXT 40012
#define IDM_PREVIOUS 40013
#define IDM_ZOOM_MORE 40014
#define IDM_ZOOM_LESS 40015
#define IDM_ACTUAL_SIZE 40016
#define IDM_STRETCH 40032
#define IDM_ROTATE_LEFT 40048
#define IDM_ROTATE_RIGHT 40049
#define IDM_FLIP 40051

// Color
#define IDM_BACKGROUND 40018
#define IDM_NEGATIVE 40019
#define IDM_RED 40036
#define IDM_GREEN 40037
#define IDM_BLUE 40038
#define IDM_YELLOW 40039
#define IDM_CYAN 40040
#define IDM_MAGENTA 40041

// Pattern
#define IDM_LINES 40042
#define IDM_COLUMNS 40043
#define IDM_BACKWARD_DIAGONAL 40044
#define IDM_FORWARD_DIAGONAL 40045
#define IDM_CROSS 40046
#define IDM_DIAGONAL_CROSS 40047

// Help
#define IDM_HELP_CONTENTS 40024
#define IDM_ABOUT 40025
#define IDM_CREDITS 40026
#define IDM_KEYBOARD_SHORTCUTS 40052

// Keys with no menu item: the view receives them and does nothing.
#define IDM_KEY_CTRL_T 40010
#define IDM_KEY_SHIFT_T 40020
#define IDM_KEY_SHIFT_H 40021
#define IDM_KEY_SHIFT_L 40022
#define IDM_KEY_SHIFT_S 40023
