// The program's resource modules: registration and lookup, strings, icons and bitmaps.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "user/menu.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

// Instance handles are built from a module's index: module i gets kFirstInstance + i *
// kInstanceStep, so the third module (i = 2) gets 0x00420000. FindResourceModule undoes this.
constexpr std::uintptr_t kFirstInstance = 0x00400000;
constexpr std::uintptr_t kInstanceStep = 0x00010000;

struct ResourceModules {
  std::vector<const RESOURCE_MODULE*> modules;
  // Keyed by module and resource id, so repeated LoadIconA calls for one icon return one handle.
  std::map<std::pair<const RESOURCE_MODULE*, int>, HICON> icons;  // icons are shared, like the platform's
};

// Registered once, like modules loaded into the process: a reset of the window manager
// keeps them and the icons made from them.
ResourceModules& Modules() { return ModuleState<ResourceModules>(); }

// Resources are named by number: MAKEINTRESOURCEA(id), or the text "#id".
bool ResourceNumber(LPCSTR name, int& id) {
  if (!name) return false;
  // An integer resource name carries the id in the pointer's value itself.
  if (IS_INTRESOURCE(name)) {
    id = static_cast<int>(reinterpret_cast<UINT_PTR>(name));
    return true;
  }
  // A bare "#" or text without the '#' fails. "#12" gives 12, but "#12a" (trailing text) and
  // "#70000" (over 0xFFFF) are rejected below.
  if (name[0] != '#' || name[1] == '\0') return false;
  char* end = nullptr;
  const long value = std::strtol(name + 1, &end, 10);
  if (*end != '\0' || value < 0 || value > 0xFFFF) return false;
  id = static_cast<int>(value);
  return true;
}

// A linear search, so the first entry wins when ids repeat. A null table or an unusable name gives
// null.
const BITMAP_RESOURCE* FindPicture(const BITMAP_RESOURCE* table, std::size_t count, LPCSTR name) {
  int id = 0;
  if (!table || !ResourceNumber(name, id)) return nullptr;
  for (std::size_t i = 0; i < count; ++i)
    if (table[i].id == id) return &table[i];
  return nullptr;
}

// memcpy allows reads at unaligned offsets into the file bytes.
std::uint32_t Read32(const BYTE* p) {
  std::uint32_t value;
  std::memcpy(&value, p, 4);
  return value;
}
std::uint16_t Read16(const BYTE* p) {
  std::uint16_t value;
  std::memcpy(&value, p, 2);
  return value;
}

}  // namespace

// Checks a BMP file image and rebuilds its header, masks or colour table in aligned storage. It
// then creates a bitmap of the image's size and writes the pixels into it. Any failed check
// returns null.
HBITMAP BitmapFromBmpBytes(const BYTE* data, std::size_t size) {
  // The minimum is the file header plus the 12-byte core header.
  if (!data || size < sizeof(BITMAPFILEHEADER) + 12) return nullptr;
  if (data[0] != 'B' || data[1] != 'M') return nullptr;
  // The pixel data offset is read into 64 bits so that the sums compared with it cannot wrap.
  const std::uint64_t bitsOffset = Read32(data + 10);
  const BYTE* header = data + sizeof(BITMAPFILEHEADER);
  const std::uint32_t headerSize = Read32(header);
  if (headerSize < 12 || sizeof(BITMAPFILEHEADER) + static_cast<std::uint64_t>(headerSize) > size) return nullptr;

  // The header and colour table are copied into aligned storage, as a BITMAPINFOHEADER.
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(BITMAPINFOHEADER);
  std::size_t entrySize = 4;
  // A 12-byte core header has 16-bit dimensions and 3-byte colour entries.
  if (headerSize == 12) {
    info.biWidth = Read16(header + 4);
    info.biHeight = Read16(header + 6);
    info.biPlanes = Read16(header + 8);
    info.biBitCount = Read16(header + 10);
    info.biCompression = BI_RGB;
    entrySize = 3;
  } else {
    // Sizes from 13 to 39 are rejected. For larger headers only their first 40 bytes are used.
    if (headerSize < 40) return nullptr;
    std::memcpy(&info, header, sizeof info);
    info.biSize = sizeof(BITMAPINFOHEADER);
  }
  // INT32_MIN is refused because negating it overflows. A negative height (a top-down image) is
  // otherwise kept.
  if (info.biWidth <= 0 || info.biHeight == 0 || info.biHeight == INT32_MIN || info.biPlanes != 1) return nullptr;
  switch (info.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return nullptr;
  }
  std::size_t tableEntries = 0;
  std::uint64_t tableStart = sizeof(BITMAPFILEHEADER) + static_cast<std::uint64_t>(headerSize);
  if (info.biCompression == BI_BITFIELDS) {
    if (info.biBitCount != 16 && info.biBitCount != 32) return nullptr;
    tableEntries = 3;  // the three masks
    // tableStart 0 marks masks taken from header+40 rather than after the header.
    if (headerSize >= 52) tableStart = 0;  // masks inside a larger header
  } else if (info.biCompression != BI_RGB) {
    return nullptr;  // resources are uncompressed
  } else if (info.biBitCount <= 8) {
    // For 4 bits per pixel, most is 16: a biClrUsed of 0 means all 16 entries, and 20 is rejected.
    const std::size_t most = std::size_t{1} << info.biBitCount;
    tableEntries = info.biClrUsed ? info.biClrUsed : most;
    if (tableEntries > most) return nullptr;
    info.biClrUsed = static_cast<DWORD>(tableEntries);
  }

  // Room for the header plus up to 3 masks or 256 entries. uint32 storage gives 4-byte alignment,
  // and zero-filling leaves unused bytes zero.
  std::vector<std::uint32_t> infoBlock((sizeof(BITMAPINFOHEADER) + 3 * 4 + 256 * 4) / 4, 0);
  auto* bytes = reinterpret_cast<BYTE*>(infoBlock.data());
  if (tableEntries) {
    if (tableStart == 0) {
      std::memcpy(bytes + sizeof(BITMAPINFOHEADER), header + 40, 12);
    } else {
      // The table must end by the pixel offset. With 256 four-byte entries from 54, the offset
      // must be at least 1078.
      if (tableStart + tableEntries * entrySize > bitsOffset) return nullptr;
      // Each entry goes into a 4-byte slot. For 3-byte core entries the fourth byte stays zero.
      for (std::size_t i = 0; i < tableEntries; ++i)
        std::memcpy(bytes + sizeof(BITMAPINFOHEADER) + i * 4, data + tableStart + i * entrySize, entrySize);
    }
  }
  std::memcpy(bytes, &info, sizeof info);

  const std::uint64_t width = static_cast<std::uint64_t>(info.biWidth);
  const std::uint64_t height = static_cast<std::uint64_t>(info.biHeight < 0 ? -static_cast<std::int64_t>(info.biHeight)
                                                                            : info.biHeight);
  // Rows are padded to 32 bits: width 10 at 24 bits per pixel gives (240+31)/32*4 = 32 bytes.
  const std::uint64_t stride = (width * info.biBitCount + 31) / 32 * 4;
  // bitsOffset is checked against size before the subtraction, so size - bitsOffset cannot wrap.
  if (bitsOffset > size || stride * height > size - bitsOffset) return nullptr;
  if (width > INT32_MAX || height > INT32_MAX) return nullptr;

  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return nullptr;
  HBITMAP bitmap = CreateCompatibleBitmap(dc, static_cast<int>(width), static_cast<int>(height));
  if (bitmap) {
    // The previous object is restored before DeleteDC, so the bitmap is not left selected in a
    // deleted DC.
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), data + bitsOffset, reinterpret_cast<const BITMAPINFO*>(bytes),
                      DIB_RGB_COLORS);
    SelectObject(dc, previous);
  }
  DeleteDC(dc);
  return bitmap;
}

}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

// Registering a module again returns its existing handle. After 256 modules, new ones get null.
HINSTANCE RegisterResourceModule(const RESOURCE_MODULE* module) {
  if (!module) return nullptr;
  auto& modules = Modules().modules;
  for (std::size_t i = 0; i < modules.size(); ++i)
    if (modules[i] == module) return reinterpret_cast<HINSTANCE>(kFirstInstance + i * kInstanceStep);
  if (modules.size() >= 0x100) return nullptr;
  modules.push_back(module);
  return reinterpret_cast<HINSTANCE>(kFirstInstance + (modules.size() - 1) * kInstanceStep);
}

const RESOURCE_MODULE* FindResourceModule(HINSTANCE instance) {
  const auto value = reinterpret_cast<std::uintptr_t>(instance);
  // Values below the base or off a step boundary are rejected. For example, 0x00410000 gives index
  // 1.
  if (value < kFirstInstance || (value - kFirstInstance) % kInstanceStep != 0) return nullptr;
  const std::size_t index = (value - kFirstInstance) / kInstanceStep;
  const auto& modules = Modules().modules;
  return index < modules.size() ? modules[index] : nullptr;
}

const DIALOG_TEMPLATE* FindDialogTemplate(HINSTANCE instance, LPCSTR name) {
  const RESOURCE_MODULE* module = FindResourceModule(instance);
  int id = 0;
  if (!module || !module->dialogs || !ResourceNumber(name, id)) return nullptr;
  for (std::size_t i = 0; i < module->dialogCount; ++i)
    if (module->dialogs[i].id == id) return &module->dialogs[i];
  return nullptr;
}

const BITMAP_RESOURCE* FindBitmapResource(HINSTANCE instance, LPCSTR name) {
  const RESOURCE_MODULE* module = FindResourceModule(instance);
  return module ? FindPicture(module->bitmaps, module->bitmapCount, name) : nullptr;
}

// With a usable buffer it is always terminated, even when nothing is found. The text is cut to
// size-1 characters: "Hello" with size 4 gives "Hel" and returns 3. Entries with null text are
// skipped, so a later entry with the same id can match.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  const RESOURCE_MODULE* module = FindResourceModule(instance);
  if (!module || !module->strings) return 0;
  for (std::size_t i = 0; i < module->stringCount; ++i) {
    const STRING_RESOURCE& entry = module->strings[i];
    if (entry.id != id || !entry.text) continue;
    std::size_t length = std::strlen(entry.text);
    if (length > static_cast<std::size_t>(size - 1)) length = static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, entry.text, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
  }
  return 0;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  const RESOURCE_MODULE* module = FindResourceModule(instance);
  if (!module) return nullptr;
  const BITMAP_RESOURCE* picture = FindPicture(module->icons, module->iconCount, name);
  if (!picture) return nullptr;
  auto& icons = Modules().icons;
  const auto key = std::make_pair(module, picture->id);
  // A cached handle is reused only while gdi::FindBitmap still finds it. Otherwise a new bitmap
  // replaces it in the cache.
  if (auto found = icons.find(key); found != icons.end() && gdi::FindBitmap(found->second)) return found->second;
  HICON icon = reinterpret_cast<HICON>(BitmapFromBmpBytes(picture->data, picture->size));
  if (icon) {
    // Shared for the life of the process: DeleteObject must not take it from the class.
    if (gdi::Bitmap* bitmap = gdi::FindBitmap(icon)) bitmap->stock = true;
    icons[key] = icon;
  }
  return icon;
}

// Not cached: each call builds a new bitmap.
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
  const BITMAP_RESOURCE* picture = FindBitmapResource(instance, name);
  if (!picture) return nullptr;
  return BitmapFromBmpBytes(picture->data, picture->size);
}
