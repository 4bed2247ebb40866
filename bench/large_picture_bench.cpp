// The 30000 x 20000 picture through the whole view: open to first paint, each whole-picture
// command by its id, a scroll step, Save, and the memory held, every figure beside memcpy
// and plain read()/write() of the same bytes measured in the same run.
//
// It runs in a process of its own (brisvo-bench --large-picture), so its first open is the
// first open of a fresh process, and skips itself with a clear line when the machine has
// too little memory or disk. A command the view does not carry out (it leaves the picture,
// its size and its scroll position as they were) shows as "not built", never as a time.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bench_cases.h"
#include "bmpfile/packed_dib.h"
#include "gdi/objects.h"
#include "gdi/parallel_rows.h"
#include "resources/commands.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "state/view_state.h"
#include "view/file_commands.h"
#include "win32.h"
#include "viewer/viewer_scene.h"
#include "write_whole.h"

namespace brisvo::bench {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr int kLargeWidth = 30000;
constexpr int kLargeHeight = 20000;
constexpr int kSmallWidth = 2000;
constexpr int kSmallHeight = 1500;
constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;

std::uint64_t RowBytes24(int width) { return (static_cast<std::uint64_t>(width) * 24 + 31) / 32 * 4; }
std::uint64_t FileBytes(int width, int height) { return 54 + RowBytes24(width) * static_cast<std::uint64_t>(height); }
std::uint64_t PictureBytes(int width, int height) { return std::uint64_t{4} * width * static_cast<std::uint64_t>(height); }

std::uint64_t ProcField(const char* file, const char* field) {
  std::ifstream in(file);
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, length, field) == 0) return std::strtoull(line.c_str() + length, nullptr, 10) * 1024;
  return 0;
}
std::uint64_t ResidentBytes() { return ProcField("/proc/self/status", "VmRSS:"); }
std::uint64_t PeakResidentBytes() { return ProcField("/proc/self/status", "VmHWM:"); }
void ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

// A bottom-up 24-bit picture with a picture-like mix of colours, written a band at a time.
bool MakePicture(const std::string& path, int width, int height) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  unsigned char header[54] = {'B', 'M'};
  auto put32 = [&header](int at, std::uint32_t v) { std::memcpy(header + at, &v, 4); };
  put32(2, static_cast<std::uint32_t>(FileBytes(width, height)));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  header[26] = 1;
  header[28] = 24;
  put32(34, static_cast<std::uint32_t>(RowBytes24(width) * static_cast<std::uint64_t>(height)));
  bool written = WriteWhole(fd, header, sizeof header);
  const std::uint64_t rowBytes = RowBytes24(width);
  std::vector<unsigned char> row(rowBytes);
  for (int y = 0; written && y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t colour = (static_cast<std::uint32_t>(x) * 2654435761u) ^ (static_cast<std::uint32_t>(y) * 40503u);
      std::memcpy(&row[static_cast<std::size_t>(x) * 3], &colour, 3);
    }
    written = WriteWhole(fd, row.data(), rowBytes);
  }
  return ::close(fd) == 0 && written;
}

// ---- Baselines of the same bytes ----

double MemcpySeconds(std::uint64_t bytes) {
  std::unique_ptr<unsigned char[]> from(new unsigned char[bytes]), to(new unsigned char[bytes]);
  std::memset(from.get(), 0x5A, bytes);
  std::memset(to.get(), 0, bytes);
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    std::memcpy(to.get(), from.get(), bytes);
    best = std::min(best, SecondsSince(start));
  }
  return best;
}

// The reader's own way: a fresh block the file's size, one read.
double PlainReadSeconds(const std::string& path, std::uint64_t bytes) {
  const auto start = Clock::now();
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return -1;
  auto* block = static_cast<unsigned char*>(std::malloc(bytes));
  std::uint64_t got = 0;
  while (block && got < bytes) {
    const ssize_t n = ::read(fd, block + got, static_cast<std::size_t>(std::min<std::uint64_t>(bytes - got, 1u << 30)));
    if (n <= 0) break;
    got += static_cast<std::uint64_t>(n);
  }
  ::close(fd);
  std::free(block);
  return got == bytes ? SecondsSince(start) : -1;
}

double PlainWriteSeconds(const std::string& path, std::uint64_t bytes) {
  std::unique_ptr<unsigned char[]> data(new unsigned char[bytes]);
  std::memset(data.get(), 0x5A, bytes);
  const auto start = Clock::now();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return -1;
  const bool written = WriteWhole(fd, data.get(), bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  ::unlink(path.c_str());
  return written && closed ? SecondsSince(start) : -1;
}

// ---- The view, as the program makes it ----

void MakeViewer() {
  static bool made = false;
  if (made) return;
  made = true;
  const HINSTANCE instance = RegisterResourceModule(ProgramResources());
  RegisterViewerClasses(instance);
  HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(IDR_MAIN_MENU));
  view.frameWindow = CreateWindowExA(0, "Brisvo Viewer", "Brisvo Viewer", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, instance, nullptr);
  ShowWindow(view.frameWindow, SW_SHOWMAXIMIZED);
  UpdateWindow(view.frameWindow);
}

// Open to first paint: the load step and the paint it asks for.
double OpenSeconds(const std::string& path) {
  const auto start = Clock::now();
  if (!LoadStep(view.viewWindow, path.c_str())) return -1;
  UpdateWindow(view.viewWindow);
  return SecondsSince(start);
}

// What a command may change: the working copy, the sizes, the scroll position, and pixels
// spread over the whole picture.
std::vector<std::uint64_t> Fingerprint() {
  std::vector<std::uint64_t> print = {reinterpret_cast<std::uintptr_t>(view.workingBitmap),
                                      static_cast<std::uint64_t>(view.viewWidth),
                                      static_cast<std::uint64_t>(view.viewHeight),
                                      static_cast<std::uint64_t>(view.zoomStep),
                                      static_cast<std::uint64_t>(GetScrollPos(view.viewWindow, SB_VERT)),
                                      static_cast<std::uint64_t>(GetScrollPos(view.viewWindow, SB_HORZ))};
  gdi::Bitmap* bitmap = gdi::FindBitmap(view.workingBitmap);
  if (!bitmap || !bitmap->Pixels()) return print;
  const std::uint64_t count = static_cast<std::uint64_t>(bitmap->width) * static_cast<std::uint64_t>(bitmap->height);
  std::uint64_t at = 12345;
  for (int i = 0; i < 4096; ++i) {
    at = at * 6364136223846793005u + 1442695040888963407u;
    print.push_back(bitmap->Pixels()[(at >> 17) % count]);
  }
  return print;
}

// A command sent as the frame forwards it, and the paint it asks for; negative when the view
// left everything as it was.
double CommandSeconds(WPARAM id) {
  const std::vector<std::uint64_t> before = Fingerprint();
  const auto start = Clock::now();
  SendMessageA(view.viewWindow, WM_COMMAND, id, 0);
  UpdateWindow(view.viewWindow);
  const double seconds = SecondsSince(start);
  return Fingerprint() == before ? -1 : seconds;
}

// The mean of a few scroll steps down, each with its paint; negative when nothing scrolled.
double ScrollStepSeconds() {
  constexpr int kSteps = 20;
  const int before = GetScrollPos(view.viewWindow, SB_VERT);
  const auto start = Clock::now();
  for (int i = 0; i < kSteps; ++i) {
    SendMessageA(view.viewWindow, WM_VSCROLL, SB_LINEDOWN, 0);
    UpdateWindow(view.viewWindow);
  }
  const double seconds = SecondsSince(start) / kSteps;
  return GetScrollPos(view.viewWindow, SB_VERT) == before ? -1 : seconds;
}

// Save as the Save command writes, without its dialog.
double SaveSeconds(const std::string& path) {
  const auto start = Clock::now();
  HDC dc = GetDC(view.viewWindow);
  BITMAPINFOHEADER* header = MakeInfoHeader(view.workingBitmap);
  const int written = WriteBmpFile(path.c_str(), header, view.workingBitmap, dc);
  if (header) LocalFree(header);
  ReleaseDC(view.viewWindow, dc);
  const double seconds = SecondsSince(start);
  ::unlink(path.c_str());
  return written ? seconds : -1;
}

// ---- The table ----

struct Row {
  explicit Row(std::string operation) : name(std::move(operation)) {}
  std::string name;
  // Seconds; -1 not built or failed, -2 not measured. allCores is the first run, the one
  // the target is judged by; the other two run on memory released by the runs before.
  double allCores = -1, warmAllCores = -2, oneCore = -2;
  std::string against;                 // what the target is measured against
  bool met = false;
  std::string note;
};

std::string Milliseconds(double seconds) {
  char text[32];
  if (seconds == -2) return "-";
  if (seconds < 0) return "not built";
  std::snprintf(text, sizeof text, "%.1f", seconds * 1e3);
  return text;
}

void PrintRows(const std::vector<Row>& rows) {
  std::printf("\n%-30s %12s %12s %12s  %-34s %s\n", "operation (30000x20000)", "all cores ms", "again ms",
              "1 core ms", "target", "result");
  for (const Row& row : rows)
    std::printf("%-30s %12s %12s %12s  %-34s %s%s\n", row.name.c_str(), Milliseconds(row.allCores).c_str(),
                Milliseconds(row.warmAllCores).c_str(), Milliseconds(row.oneCore).c_str(), row.against.c_str(),
                row.allCores == -1 ? "not built" : row.met ? "met" : "not met", row.note.c_str());
  std::printf("all cores: the first run in this process; again: all cores once more, and 1 core, each on the\n"
              "memory the runs before released (a later open reuses the first picture's memory).\n");
}

struct Workspace {
  std::string folder, picture, small, saved, plain;
  ~Workspace() {
    for (const std::string& path : {picture, small, saved, plain})
      if (!path.empty()) ::unlink(path.c_str());
    if (!folder.empty()) ::rmdir(folder.c_str());
  }
};

}  // namespace

int RunLargePicture() {
  const std::uint64_t fileBytes = FileBytes(kLargeWidth, kLargeHeight);
  const std::uint64_t pictureBytes = PictureBytes(kLargeWidth, kLargeHeight);
  std::printf("The 30000 x 20000 24-bit picture (%.2f GiB file, %.2f GiB per device copy), made on the fly.\n",
              fileBytes / kGiB, pictureBytes / kGiB);

  // Two copies shown, a third while a command turns one, the file block while it is drawn
  // and the baselines' buffers: about four copies and the file, with a margin.
  const std::uint64_t memoryNeeded = 4 * pictureBytes + 2 * fileBytes;
  const std::uint64_t memoryAvailable = ProcField("/proc/meminfo", "MemAvailable:");
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  struct statvfs disk {};
  const std::uint64_t diskNeeded = 3 * fileBytes;  // the picture, a save and the plain write
  const std::uint64_t diskAvailable =
      !error && ::statvfs(temporary.c_str(), &disk) == 0 ? static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize : 0;
  if (memoryAvailable < memoryNeeded || diskAvailable < diskNeeded) {
    std::printf("skipped: the 30000 x 20000 case needs %.1f GiB of memory (%.1f GiB available) and %.1f GiB of disk "
                "in %s (%.1f GiB available)\n",
                memoryNeeded / kGiB, memoryAvailable / kGiB, diskNeeded / kGiB, temporary.c_str(), diskAvailable / kGiB);
    return 0;
  }

  Workspace files;
  std::string pattern = (temporary / "brisvo-large-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::printf("skipped: no scratch folder in %s\n", temporary.c_str());
    return 0;
  }
  files.folder = pattern;
  files.picture = files.folder + "/large.bmp";
  files.small = files.folder + "/small.bmp";
  files.saved = files.folder + "/saved.bmp";
  files.plain = files.folder + "/plain.bin";
  if (!MakePicture(files.picture, kLargeWidth, kLargeHeight) || !MakePicture(files.small, kSmallWidth, kSmallHeight)) {
    std::printf("skipped: the test pictures could not be written in %s\n", files.folder.c_str());
    return 0;
  }
  ::sync();  // the pictures' own writing-back must not fall into what is timed

  MakeViewer();
  std::vector<Row> rows;
  const std::uint64_t residentBefore = ResidentBytes();

  // The first open of this process, then the memory the shown picture holds.
  const double firstOpen = OpenSeconds(files.picture);
  if (firstOpen < 0) {
    std::printf("failed: the view could not open the 30000 x 20000 picture\n");
    return 1;
  }
  const double heldGiB = (ResidentBytes() - residentBefore) / kGiB;
  const double twoCopiesGiB = 2 * pictureBytes / kGiB;

  // Commands by id, each run three times: first on every core as a user meets it (a
  // command that makes new bitmaps gets fresh memory then), then on one core and again on
  // every core, both on the memory the runs before released. Between runs, `undo` (not
  // timed) puts the picture back where the command can change it again: Actual Size after
  // Zoom More, and for a tint two Flips, which draw from the base copy and so drop it.
  struct Command {
    const char* name;
    WPARAM id;
    std::vector<WPARAM> undo;
  };
  const Command commands[] = {{"Rotate Left", IDM_ROTATE_LEFT, {}},
                              {"Flip", IDM_FLIP, {}},
                              {"Negative", IDM_NEGATIVE, {}},
                              {"Red tint", IDM_RED, {IDM_FLIP, IDM_FLIP}},
                              {"Zoom More", IDM_ZOOM_MORE, {IDM_ACTUAL_SIZE}},
                              {"Actual Size", IDM_ACTUAL_SIZE, {}}};
  std::vector<Row> commandRows;
  for (const Command& command : commands) {
    const auto undo = [&command] {
      for (const WPARAM id : command.undo) SendMessageA(view.viewWindow, WM_COMMAND, id, 0);
    };
    Row row(command.name);
    row.allCores = CommandSeconds(command.id);
    if (row.allCores >= 0) {
      undo();
      gdi::SetTransferThreads(1);
      row.oneCore = CommandSeconds(command.id);
      gdi::SetTransferThreads(0);
      undo();
      row.warmAllCores = CommandSeconds(command.id);
      undo();
    }
    row.against = "under 2000 ms";
    row.met = row.allCores >= 0 && row.allCores < 2.0;
    commandRows.push_back(row);
  }

  const double largeScroll = ScrollStepSeconds();

  // Save, with the peak memory it adds to the picture shown.
  const std::uint64_t residentShown = ResidentBytes();
  ResetPeakResident();
  const double save = SaveSeconds(files.saved);
  const double savePeakGiB = (PeakResidentBytes() - std::min(PeakResidentBytes(), residentShown)) / kGiB;
  gdi::SetTransferThreads(1);
  const double saveOneCore = SaveSeconds(files.saved);
  gdi::SetTransferThreads(0);
  const double saveAgain = SaveSeconds(files.saved);

  // A later open of a picture that size (its memory kept from the one before), on all cores
  // and on one.
  const double laterOpen = OpenSeconds(files.picture);
  gdi::SetTransferThreads(1);
  const double laterOpenOneCore = OpenSeconds(files.picture);
  gdi::SetTransferThreads(0);

  // A small picture's scroll step, the yardstick of the large one's.
  OpenSeconds(files.small);
  const double smallScroll = ScrollStepSeconds();

  // Baselines last, with the picture's memory released.
  CloseCommand(view.viewWindow);
  const double memcpyPicture = MemcpySeconds(pictureBytes);
  const double plainRead = PlainReadSeconds(files.picture, fileBytes);
  const double plainWrite = PlainWriteSeconds(files.plain, fileBytes);

  char text[96];
  Row open("open to first paint (first)");
  open.allCores = firstOpen;
  open.against = "under 2000 ms";
  open.met = firstOpen < 2.0;
  std::snprintf(text, sizeof text, "   (%.2fx plain read, %.2fx memcpy of a copy)", firstOpen / plainRead,
                firstOpen / memcpyPicture);
  open.note = text;
  rows.push_back(open);
  Row later("open to first paint (later)");
  later.allCores = laterOpen;
  later.oneCore = laterOpenOneCore;
  later.against = "under 2000 ms";
  later.met = laterOpen < 2.0;
  rows.push_back(later);
  rows.insert(rows.end(), commandRows.begin(), commandRows.end());
  Row scroll("scroll step");
  scroll.allCores = largeScroll;
  std::snprintf(text, sizeof text, "within 1.5x of %s ms (2000x1500)", Milliseconds(smallScroll).c_str());
  scroll.against = text;
  scroll.met = largeScroll >= 0 && smallScroll > 0 && largeScroll <= 1.5 * smallScroll;
  rows.push_back(scroll);
  Row saveRow("save");
  saveRow.allCores = save;
  saveRow.oneCore = saveOneCore;
  saveRow.warmAllCores = saveAgain;
  std::snprintf(text, sizeof text, "1.3x write+fsync = %.0f ms", 1.3 * plainWrite * 1e3);
  saveRow.against = text;
  saveRow.met = save >= 0 && plainWrite > 0 && save <= 1.3 * plainWrite;
  std::snprintf(text, sizeof text, "   (%.2fx write+fsync)", plainWrite > 0 ? save / plainWrite : 0.0);
  saveRow.note = text;
  rows.push_back(saveRow);
  PrintRows(rows);

  std::printf("\nbaselines of the same bytes: memcpy of one copy %.1f ms, plain read of the file %.1f ms, "
              "write+fsync of the file %.1f ms\n",
              memcpyPicture * 1e3, plainRead * 1e3, plainWrite * 1e3);
  std::printf("memory held while shown: %.2f GiB (the two copies are %.2f GiB): %s\n", heldGiB, twoCopiesGiB,
              heldGiB <= twoCopiesGiB * 1.1 ? "met" : "not met");
  std::printf("peak memory a save adds: %.3f GiB (a second picture-sized buffer would be %.2f GiB): %s\n", savePeakGiB,
              fileBytes / kGiB, savePeakGiB < 0.1 * fileBytes / kGiB ? "met" : "not met");
  std::fflush(stdout);
  return 0;
}

}  // namespace brisvo::bench
