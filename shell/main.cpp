// The process entry: registers the program's resources and runs the program on them.
#include "resources/program_resources.h"
#include "shell/winmain.h"

int main() {
  HINSTANCE instance = RegisterResourceModule(ProgramResources());
  char commandLine[] = "";
  return WinMain(instance, nullptr, commandLine, SW_SHOWNORMAL);
}
