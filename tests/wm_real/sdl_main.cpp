// wm-demo-sdl: the demo on the real display, driven from outside (xdotool).
#include "wm_real/demo.h"

int main() { return DemoMain(SW_SHOWNORMAL); }
