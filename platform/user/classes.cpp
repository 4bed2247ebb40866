// Window classes: registration, lookup by name or atom, and the class longs.
#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

struct ClassRegistry {
  std::vector<std::unique_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;  // registered class atoms live in the upper range
  bool builtInsRegistered = false;
  bool registeringBuiltIns = false;
};

ClassRegistry& Registry() { return ModuleState<ClassRegistry>(); }

// The built-in control classes join the registry the first time a class is looked up.
void EnsureBuiltIns() {
  ClassRegistry& registry = Registry();
  if (registry.builtInsRegistered) return;
  registry.builtInsRegistered = true;
  registry.registeringBuiltIns = true;
  RegisterBuiltInClasses();
  registry.registeringBuiltIns = false;
}

WindowClass* FindClassNoBuiltIns(const std::string& name) {
  for (auto& entry : Registry().classes)
    if (strcasecmp(entry->name.c_str(), name.c_str()) == 0) return entry.get();
  return nullptr;
}

std::string MenuNameText(LPCSTR menuName) {
  if (!menuName) return {};
  if (IS_INTRESOURCE(menuName)) {
    char number[16];
    std::snprintf(number, sizeof number, "#%u", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(menuName)));
    return number;
  }
  return menuName;
}

}  // namespace

// The built-ins (and the common controls, registered the same way) belong to the system and
// stay; atoms keep counting, so an old atom never names a new class.
void ResetApplicationClasses() {
  std::erase_if(Registry().classes, [](const std::unique_ptr<WindowClass>& entry) { return !entry->builtIn; });
}

WindowClass* FindClass(const std::string& name) {
  EnsureBuiltIns();
  return FindClassNoBuiltIns(name);
}

WindowClass* FindClassByAtom(ATOM atom) {
  EnsureBuiltIns();
  for (auto& entry : Registry().classes)
    if (entry->atom == atom) return entry.get();
  return nullptr;
}

HBRUSH BackgroundBrush(const WindowClass& windowClass) {
  const auto value = reinterpret_cast<std::uintptr_t>(windowClass.background);
  if (value == 0) return nullptr;
  // COLOR_xxx + 1: the platform's way of naming a system colour as a class brush.
  if (value <= 31) return GetSysColorBrush(static_cast<int>(value) - 1);
  return windowClass.background;
}

}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
  if (IS_INTRESOURCE(windowClass->lpszClassName)) return 0;
  if (windowClass->cbClsExtra < 0 || windowClass->cbWndExtra < 0 || windowClass->cbClsExtra > 40000 ||
      windowClass->cbWndExtra > 40000)
    return 0;
  // Registering a built-in class goes through here too (from EnsureBuiltIns); an
  // application class must not take a built-in's name, so the built-ins come first.
  ClassRegistry& registry = Registry();
  EnsureBuiltIns();
  if (FindClassNoBuiltIns(windowClass->lpszClassName)) return 0;
  if (registry.nextAtom == 0xFFFF) return 0;

  auto entry = std::make_unique<WindowClass>();
  entry->name = windowClass->lpszClassName;
  entry->style = windowClass->style;
  entry->procedure = windowClass->lpfnWndProc;
  entry->classExtraBytes = windowClass->cbClsExtra;
  entry->windowExtraBytes = windowClass->cbWndExtra;
  entry->instance = windowClass->hInstance;
  entry->icon = windowClass->hIcon;
  entry->cursor = windowClass->hCursor;
  entry->background = windowClass->hbrBackground;
  entry->menuName = MenuNameText(windowClass->lpszMenuName);
  entry->classExtra.assign(static_cast<std::size_t>(windowClass->cbClsExtra), 0);
  entry->atom = registry.nextAtom++;
  entry->builtIn = registry.registeringBuiltIns;
  ATOM atom = entry->atom;
  registry.classes.push_back(std::move(entry));
  return atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  (void)instance;
  if (!className) return FALSE;
  WindowClass* found = IS_INTRESOURCE(className)
                           ? FindClassByAtom(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(className)))
                           : FindClass(className);
  if (!found || found->builtIn) return FALSE;
  // A class still used by a window stays.
  bool inUse = false;
  std::vector<HWND> pending = TopLevelWindows();
  while (!pending.empty() && !inUse) {
    HWND handle = pending.back();
    pending.pop_back();
    if (Window* window = FindWindowRecord(handle)) {
      if (window->windowClass == found) inUse = true;
      pending.insert(pending.end(), window->children.begin(), window->children.end());
    }
  }
  if (inUse) return FALSE;
  auto& classes = Registry().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (it->get() == found) {
      classes.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

namespace {

// Handles fit in 32 bits by design of the handle tables, so class longs carry them.
DWORD HandleValue(const void* handle) {
  return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(handle));
}

template <class H>
H HandleFrom(LONG value) {
  return reinterpret_cast<H>(static_cast<std::uintptr_t>(static_cast<DWORD>(value)));
}

WindowClass* ClassOfWindow(HWND handle) {
  Window* window = FindWindowRecord(handle);
  return window ? window->windowClass : nullptr;
}

}  // namespace

DWORD GetClassLongA(HWND window, int index) {
  WindowClass* windowClass = ClassOfWindow(window);
  if (!windowClass) return 0;
  switch (index) {
    case GCL_HBRBACKGROUND: return HandleValue(windowClass->background);
    case GCL_HCURSOR: return HandleValue(windowClass->cursor);
    case GCL_HICON: return HandleValue(windowClass->icon);
    default: break;
  }
  if (index >= 0 && static_cast<std::size_t>(index) + 4 <= windowClass->classExtra.size()) {
    DWORD value;
    std::memcpy(&value, windowClass->classExtra.data() + index, 4);
    return value;
  }
  return 0;
}

DWORD SetClassLongA(HWND window, int index, LONG value) {
  WindowClass* windowClass = ClassOfWindow(window);
  if (!windowClass) return 0;
  DWORD previous = GetClassLongA(window, index);
  switch (index) {
    case GCL_HBRBACKGROUND: windowClass->background = HandleFrom<HBRUSH>(value); return previous;
    case GCL_HCURSOR: windowClass->cursor = HandleFrom<HCURSOR>(value); return previous;
    case GCL_HICON: windowClass->icon = HandleFrom<HICON>(value); return previous;
    default: break;
  }
  if (index >= 0 && static_cast<std::size_t>(index) + 4 <= windowClass->classExtra.size()) {
    std::memcpy(windowClass->classExtra.data() + index, &value, 4);
    return previous;
  }
  return 0;
}

int GetClassNameA(HWND window, LPSTR buffer, int size) {
  WindowClass* windowClass = ClassOfWindow(window);
  if (!windowClass || !buffer || size <= 0) return 0;
  int length = static_cast<int>(windowClass->name.size());
  if (length > size - 1) length = size - 1;
  std::memcpy(buffer, windowClass->name.data(), static_cast<std::size_t>(length));
  buffer[length] = '\0';
  return length;
}
