// Accelerator tables: loading them from the resource tables, and turning a key press
// into the WM_COMMAND of its entry.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/handle_table.h"
#include "user/menu.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

constexpr std::uint8_t kAcceleratorTableTag = 0x41;  // 'A'
// This bit in fVirt marks the last entry of a resource table; LoadAcceleratorsA strips it from
// each entry it keeps.
constexpr BYTE kEndOfTable = 0x80;
// Only these bits of fVirt are compared against HeldModifiers; FVIRTKEY and the other bits are
// not.
constexpr BYTE kModifierFlags = FSHIFT | FCONTROL | FALT;

struct AcceleratorTable {
  std::vector<ACCEL> entries;
};

struct AcceleratorTables {
  HandleTable<AcceleratorTable> tables{kAcceleratorTableTag};
};

HandleTable<AcceleratorTable>& Tables() { return ModuleState<AcceleratorTables>().tables; }

const ACCELERATOR_RESOURCE* FindAcceleratorResource(HINSTANCE instance, LPCSTR name) {
  const RESOURCE_MODULE* module = FindResourceModule(instance);
  // Only integer resource ids are looked up; a string name always gives no table.
  if (!module || !module->accelerators || !IS_INTRESOURCE(name)) return nullptr;
  const int id = static_cast<int>(reinterpret_cast<UINT_PTR>(name));
  for (std::size_t i = 0; i < module->acceleratorCount; ++i)
    if (module->accelerators[i].id == id) return &module->accelerators[i];
  return nullptr;
}

// The high bit of GetKeyState is set while the key is down.
bool KeyHeld(int virtualKey) { return (static_cast<unsigned short>(GetKeyState(virtualKey)) & 0x8000u) != 0; }

BYTE HeldModifiers() {
  BYTE held = 0;
  if (KeyHeld(VK_SHIFT)) held |= FSHIFT;
  if (KeyHeld(VK_CONTROL)) held |= FCONTROL;
  if (KeyHeld(VK_MENU)) held |= FALT;
  return held;
}

// Virtual-key entries match key presses with exactly their modifiers held; character
// entries match the typed character, Alt deciding between WM_CHAR and WM_SYSCHAR.
bool Matches(const ACCEL& entry, UINT message, WPARAM key, BYTE held) {
  if (entry.fVirt & FVIRTKEY) {
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return false;
    // The modifiers must match exactly. An entry for Ctrl+S has FCONTROL, but Ctrl+Shift+S gives
    // held = FCONTROL|FSHIFT, so it does not match.
    return entry.key == key && (entry.fVirt & kModifierFlags) == held;
  }
  if (message != WM_CHAR && message != WM_SYSCHAR) return false;
  const bool wantsAlt = (entry.fVirt & FALT) != 0;
  // Shift and Ctrl are not checked here, because the typed character already reflects them.
  return entry.key == key && wantsAlt == (message == WM_SYSCHAR);
}

}  // namespace

void ResetAcceleratorTables() { Tables().RemoveAll(); }
}  // namespace brisvo::user

using namespace brisvo::user;

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
  const ACCELERATOR_RESOURCE* resource = FindAcceleratorResource(instance, name);
  // A missing resource, a null entry array or a zero count gives a null handle, not an empty
  // table.
  if (!resource || !resource->entries || resource->count == 0) return nullptr;
  auto table = std::make_unique<AcceleratorTable>();
  for (std::size_t i = 0; i < resource->count; ++i) {
    ACCEL entry = resource->entries[i];
    // Copying stops at the first entry that carries the end flag, even if count says there are
    // more entries.
    const bool last = (entry.fVirt & kEndOfTable) != 0;
    entry.fVirt &= static_cast<BYTE>(~kEndOfTable);
    table->entries.push_back(entry);
    if (last) break;
  }
  // The handle is the table's integer key cast to HACCEL; TranslateAcceleratorA casts it back to
  // look the table up.
  return reinterpret_cast<HACCEL>(Tables().Add(std::move(table)));
}

int TranslateAcceleratorA(HWND window, HACCEL handle, LPMSG msg) {
  const AcceleratorTable* table = Tables().Find(reinterpret_cast<std::uintptr_t>(handle));
  // Returning 0 tells the caller the message was not consumed, so it should dispatch the message
  // as usual.
  if (!table || !msg || !FindWindowRecord(window)) return 0;
  const UINT message = msg->message;
  if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN && message != WM_CHAR && message != WM_SYSCHAR) return 0;
  const BYTE held = HeldModifiers();
  // Entries are tried in resource order, and the first one that matches wins.
  for (const ACCEL& entry : table->entries) {
    if (!Matches(entry, message, msg->wParam, held)) continue;
    // A command whose menu item is greyed is not available: the key is used up silently.
    if (MenuIsGrayed(GetMenu(window), entry.cmd, nullptr)) return 1;
    // A high word of 1 in wParam marks the command as coming from an accelerator rather than a
    // menu.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}
