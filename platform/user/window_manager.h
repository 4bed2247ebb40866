// The window manager's process-wide state: where it lives and how it starts afresh.
//
// Each module of `user` keeps its state in one record of its own (the window table, the
// class registry, the message queue, the timers...), private to its file and reached
// through ModuleState. ResetWindowManager, in window_manager.cpp, is the one place that
// knows them all and empties them in an order that is safe.
#pragma once

namespace brisvo::user {

// One module's record, made on first use and never destroyed: window records, the
// controls' states inside them and the tables refer to each other across modules, and no
// order of destruction at process exit suits them all. ResetWindowManager empties them.
template <class State>
State& ModuleState() {
  static State* const state = new State;  // deliberately leaked, see above
  return *state;
}

// Destroys every window and clears every table the window manager keeps: menu and
// scroll-bar tracking, capture, windows, device contexts still out, timers, the queue,
// focus and keys, cursors, menus, accelerator tables, procedure tokens and the
// application's window classes. What stays is what belongs to the process rather than to
// its windows: the built-in and common control classes, the registered resource modules
// and their icons, and the system colours' brushes. Not for use inside a dispatch.
void ResetWindowManager();

// The pieces ResetWindowManager runs, one per module.
void ResetMenuTracking();        // menu_tracking.cpp
void ResetScrollBarTracking();   // scrollbar_tracking.cpp
void DestroyAllWindows();        // windows.cpp
void ResetOpenComboList();       // controls/combobox.cpp
void ResetOpenContexts();        // painting.cpp
void ResetTimers();              // timers.cpp
void ResetMessageQueue();        // messages.cpp
void ResetInputState();          // focus.cpp
void ResetCursors();             // cursor.cpp
void ResetMenus();               // menus.cpp
void ResetAcceleratorTables();   // accelerators.cpp
void ResetProcedureTokens();     // window_longs.cpp
void ResetApplicationClasses();  // classes.cpp

}  // namespace brisvo::user
