// Starting the desktop's opener on a document, detached from the program.
#pragma once

#include <string>

namespace brisvo::shellexec {

// Runs `command argument` as a process of its own (its own session, stdin from
// /dev/null) and returns at once: nothing waits for it, and no zombie is left.
// False when the command could not be started.
bool LaunchDetached(const std::string& command, const std::string& argument);

// The opener ShellExecuteA starts: "xdg-open" (looked up in PATH) unless replaced.
std::string LauncherCommand();

// Replaces the opener, e.g. by a script that records its argument; empty restores it.
void SetLauncherForTests(std::string command);

}  // namespace brisvo::shellexec
