// Opening a large BMP file to its first paint, and saving it, each beside the plain read() or
// write() of the same bytes in the same run; and the memory held while the picture is shown.
//
// The picture is 8000 x 6000 at 24 bits (a 144 MB file) unless BRISVO_OPEN_SAVE_SIZE gives
// another, as WIDTHxHEIGHT (for trying much larger pictures by hand).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench_case.h"
#include "bmpfile/packed_dib.h"
#include "common/large_blocks.h"
#include "win32.h"
#include "write_whole.h"

namespace brisvo::bench {
namespace {

constexpr int kPaintWidth = 1024;  // a paint copies what a window of the screen's size shows
constexpr int kPaintHeight = 768;

struct PictureSize {
  int width = 8000;
  int height = 6000;
};

PictureSize ChosenSize() {
  PictureSize size;
  if (const char* text = std::getenv("BRISVO_OPEN_SAVE_SIZE")) {
    int width = 0, height = 0;
    if (std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) size = {width, height};
  }
  return size;
}

std::uint64_t RowBytes24(int width) { return (static_cast<std::uint64_t>(width) * 24 + 31) / 32 * 4; }

std::uint64_t FileBytes(PictureSize size) { return 54 + RowBytes24(size.width) * static_cast<std::uint64_t>(size.height); }

// Resident memory of the process, in bytes, from /proc/self/status.
std::uint64_t ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
  return 0;
}

// The test file and a scratch folder for saving, made on first use, removed at exit.
class Workspace {
 public:
  Workspace() : size_(ChosenSize()) {
    // The system's temporary folder ($TMPDIR), as every scratch file of ours.
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "brisvo-open-save-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) return;
    folder_ = pattern;
    picture_ = folder_ + "/picture.bmp";
    saved_ = folder_ + "/saved.bmp";
    plain_ = folder_ + "/plain.bin";
    ok_ = MakePicture();
    ::sync();  // the picture's own writing-back must not fall into what is timed
  }
  ~Workspace() {
    for (const std::string& path : {picture_, saved_, plain_}) ::unlink(path.c_str());
    if (!folder_.empty()) ::rmdir(folder_.c_str());
  }

  bool ok() const { return ok_; }
  PictureSize size() const { return size_; }
  std::uint64_t fileBytes() const { return FileBytes(size_); }
  const std::string& picture() const { return picture_; }
  const std::string& saved() const { return saved_; }
  const std::string& plain() const { return plain_; }

 private:
  // A bottom-up 24-bit file with a picture-like mix of colours, written a row at a time.
  bool MakePicture() {
    const int fd = ::open(picture_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    unsigned char header[54] = {'B', 'M'};
    auto put32 = [&header](int at, std::uint32_t v) { std::memcpy(header + at, &v, 4); };
    put32(2, static_cast<std::uint32_t>(fileBytes()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(size_.width));
    put32(22, static_cast<std::uint32_t>(size_.height));
    header[26] = 1;
    header[28] = 24;
    put32(34, static_cast<std::uint32_t>(RowBytes24(size_.width) * static_cast<std::uint64_t>(size_.height)));
    bool written = WriteWhole(fd, header, sizeof header);
    std::unique_ptr<unsigned char[]> row(new unsigned char[RowBytes24(size_.width)]());
    for (int y = 0; written && y < size_.height; ++y) {
      for (int x = 0; x < size_.width; ++x) {
        const std::uint32_t colour = (static_cast<std::uint32_t>(x) * 2654435761u) ^ (static_cast<std::uint32_t>(y) * 40503u);
        std::memcpy(&row[static_cast<std::size_t>(x) * 3], &colour, 3);
      }
      written = WriteWhole(fd, row.get(), RowBytes24(size_.width));
    }
    return ::close(fd) == 0 && written;
  }

  PictureSize size_;
  std::string folder_, picture_, saved_, plain_;
  bool ok_ = false;
};

Workspace& Files() {
  static Workspace workspace;
  return workspace;
}

// The picture as the view holds it while shown: the working and base copies (the file's block
// is released once drawn, as the load step does).
struct ShownPicture {
  BYTE* dib = nullptr;
  HDC workingDC = nullptr, baseDC = nullptr;
  HBITMAP workingBitmap = nullptr, baseBitmap = nullptr;
  bool drawn = false;

  // What the load step does, up to the picture on screen: read, two bitmaps, the DIB drawn
  // into the working copy, copied to the base copy, and one window's worth painted.
  ShownPicture(const char* path, HDC screen, HDC paint) {
    dib = ReadBmpFile(path);
    if (!dib) return;
    PACKED_DIB_VALUES values;
    GetPackedDibValues(dib, &values);
    workingBitmap = CreateCompatibleBitmap(screen, values.width, values.height);
    baseBitmap = CreateCompatibleBitmap(screen, values.width, values.height);
    if (!workingBitmap || !baseBitmap) return;
    workingDC = CreateCompatibleDC(screen);
    baseDC = CreateCompatibleDC(screen);
    SelectObject(workingDC, workingBitmap);
    SelectObject(baseDC, baseBitmap);
    if (!SetDIBitsToDevice(workingDC, 0, 0, values.width, values.height, 0, 0, 0, values.height, values.bits,
                           values.info, DIB_RGB_COLORS))
      return;
    BitBlt(baseDC, 0, 0, values.width, values.height, workingDC, 0, 0, SRCCOPY);
    GlobalFree(dib);
    dib = nullptr;
    BitBlt(paint, 0, 0, kPaintWidth, kPaintHeight, workingDC, 0, 0, SRCCOPY);
    drawn = true;
  }
  ShownPicture(const ShownPicture&) = delete;
  ShownPicture& operator=(const ShownPicture&) = delete;
  ~ShownPicture() {
    if (workingDC) DeleteDC(workingDC);
    if (baseDC) DeleteDC(baseDC);
    if (workingBitmap) DeleteObject(workingBitmap);
    if (baseBitmap) DeleteObject(baseBitmap);
    GlobalFree(dib);
  }
};

// The paint target: a memory DC the size of a window.
struct PaintTarget {
  HDC screen = CreateCompatibleDC(nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kPaintWidth, kPaintHeight);
  PaintTarget() { SelectObject(dc, bitmap); }
  ~PaintTarget() {
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteDC(screen);
  }
};

PaintTarget& Paint() {
  static PaintTarget target;
  return target;
}

// Best wall-clock time of each case, for the closing table against the plain read and write.
struct Best {
  double open = 0, read = 0, save = 0, write = 0;
  double firstOpenMedian = 0, firstOpenSlowest = 0;  // fresh processes
  double heldMegabytes = 0;
};
Best& BestTimes() {
  static Best best;
  return best;
}

void Keep(double* best, double seconds) {
  if (*best == 0 || seconds < *best) *best = seconds;
}

template <typename Body>
void Timed(benchmark::State& state, double* best, Body body) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!body()) {
      state.SkipWithError("the operation failed");
      return;
    }
    Keep(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

std::string SizeName(const char* what) {
  const PictureSize size = ChosenSize();
  return std::string(what) + " " + std::to_string(size.width) + "x" + std::to_string(size.height);
}

void OpenToFirstPaint(benchmark::State& state) {
  Workspace& files = Files();
  if (!files.ok()) return state.SkipWithError("could not write the test picture");
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto picture = std::make_unique<ShownPicture>(files.picture().c_str(), Paint().screen, Paint().dc);
    Keep(&BestTimes().open, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();  // releasing is not part of opening
    const bool drawn = picture->drawn;
    picture.reset();
    state.ResumeTiming();
    if (!drawn) return state.SkipWithError("could not open the test picture");
  }
}

// The reader's own way: one block the file's size, one read.
void PlainRead(benchmark::State& state) {
  Workspace& files = Files();
  if (!files.ok()) return state.SkipWithError("could not write the test picture");
  Timed(state, &BestTimes().read, [&] {
    const int fd = ::open(files.picture().c_str(), O_RDONLY);
    if (fd < 0) return false;
    auto* block = static_cast<unsigned char*>(std::malloc(files.fileBytes()));
    std::uint64_t got = 0;
    while (block && got < files.fileBytes()) {
      const ssize_t n = ::read(fd, block + got, static_cast<std::size_t>(files.fileBytes() - got));
      if (n <= 0) break;
      got += static_cast<std::uint64_t>(n);
    }
    benchmark::DoNotOptimize(block);
    std::free(block);
    ::close(fd);
    return got == files.fileBytes();
  });
}

void Save(benchmark::State& state) {
  Workspace& files = Files();
  if (!files.ok()) return state.SkipWithError("could not write the test picture");
  ShownPicture picture(files.picture().c_str(), Paint().screen, Paint().dc);
  if (!picture.drawn) return state.SkipWithError("could not open the test picture");
  Timed(state, &BestTimes().save, [&] {
    BITMAPINFOHEADER* header = MakeInfoHeader(picture.workingBitmap);
    const int written = WriteBmpFile(files.saved().c_str(), header, picture.workingBitmap, picture.workingDC);
    if (header) LocalFree(header);
    return written != 0;
  });
}

// The same bytes written and flushed, as a save flushes them.
void PlainWrite(benchmark::State& state) {
  Workspace& files = Files();
  if (!files.ok()) return state.SkipWithError("could not write the test picture");
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[files.fileBytes()]);
  std::memset(bytes.get(), 0x5A, files.fileBytes());
  Timed(state, &BestTimes().write, [&] {
    const int fd = ::open(files.plain().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool written = WriteWhole(fd, bytes.get(), files.fileBytes()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
  });
}

// Resident memory added by one shown picture: its two device pictures and what else stays.
// Blocks kept from earlier cases go back to the system first, so that all of it is counted.
void MemoryWhileShown(benchmark::State& state) {
  Workspace& files = Files();
  if (!files.ok()) return state.SkipWithError("could not write the test picture");
  for (auto _ : state) {
    platform::ReleaseKeptBlocks();
    const std::uint64_t before = ResidentBytes();
    ShownPicture picture(files.picture().c_str(), Paint().screen, Paint().dc);
    if (!picture.drawn) return state.SkipWithError("could not open the test picture");
    const std::uint64_t after = ResidentBytes();
    const double held = static_cast<double>(after - before) / (1024.0 * 1024.0);
    const PictureSize size = files.size();
    const double expected = 2.0 * 4.0 * size.width * static_cast<double>(size.height) / (1024.0 * 1024.0);
    state.counters["held_MiB"] = held;
    state.counters["two_pictures_MiB"] = expected;
    BestTimes().heldMegabytes = held;
  }
}

// ---- The first open in a fresh process, as a user meets it ----

constexpr int kFreshRuns = 5;

// This program's own path, to start it again for one open.
std::string OwnPath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

// One open in a child process started for it; milliseconds, or a negative value on failure.
double FreshOpenMilliseconds(const std::string& picture) {
  std::string command = "'";
  command.append(OwnPath()).append("' --open-once '").append(picture).append("'");
  FILE* child = ::popen(command.c_str(), "r");
  if (!child) return -1;
  double milliseconds = -1;
  if (std::fscanf(child, "%lf", &milliseconds) != 1) milliseconds = -1;
  return ::pclose(child) == 0 ? milliseconds : -1;
}

void FirstOpenInAFreshProcess(benchmark::State& state) {
  Workspace& files = Files();
  if (!files.ok()) return state.SkipWithError("could not write the test picture");
  for (auto _ : state) {
    std::vector<double> times;
    for (int run = 0; run < kFreshRuns; ++run) {
      const double milliseconds = FreshOpenMilliseconds(files.picture());
      if (milliseconds < 0) return state.SkipWithError("the child process could not open the picture");
      times.push_back(milliseconds);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["fastest_ms"] = times.front();
    state.counters["slowest_ms"] = times.back();
    BestTimes().firstOpenMedian = times[times.size() / 2] / 1e3;
    BestTimes().firstOpenSlowest = times.back() / 1e3;
  }
}

void PrintComparison() {
  const Best& best = BestTimes();
  if (best.open == 0 && best.save == 0) return;
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("\nOpen and save of %s (wall-clock, best iteration):\n", SizeName("a 24-bit picture of").c_str());
  std::printf("  open to first paint %9.1f ms   plain read()  %9.1f ms   ratio %5.2fx\n", best.open * 1e3,
              best.read * 1e3, ratio(best.open, best.read));
  if (best.firstOpenMedian > 0)
    std::printf("  first open in a fresh process: median %.1f ms, slowest %.1f ms of %d (target 300 ms: %s)\n",
                best.firstOpenMedian * 1e3, best.firstOpenSlowest * 1e3, kFreshRuns,
                best.firstOpenMedian <= 0.3 ? "met" : "not met");
  std::printf("  save                %9.1f ms   write+fsync() %9.1f ms   ratio %5.2fx (target 1.3x: %s)\n",
              best.save * 1e3, best.write * 1e3, ratio(best.save, best.write),
              ratio(best.save, best.write) <= 1.3 ? "met" : "not met");
  const PictureSize size = ChosenSize();
  if (best.heldMegabytes > 0)
    std::printf("  memory held while shown: %.1f MiB (the two copies: %.1f MiB)\n", best.heldMegabytes,
                8.0 * size.width * static_cast<double>(size.height) / (1024.0 * 1024.0));
  std::fflush(stdout);
}

bool Register() {
  const std::uint64_t bytes = FileBytes(ChosenSize());
  // Opening reads the file (a fresh block), writes a picture 4/3 its size, copies that picture
  // once and a window's worth once more; most of 1.3 times the file's bytes in fresh pages.
  AddCase(BenchCase{SizeName("open to first paint"), bytes, 12.0}, OpenToFirstPaint);
  AddCase(BenchCase{SizeName("plain read of the file"), bytes, 0, false}, PlainRead);
  // Both writes end in fsync; CPU time leaves the wait for the disk out.
  AddCase(BenchCase{SizeName("save"), bytes, 20.0}, Save);
  AddCase(BenchCase{SizeName("plain write+fsync"), bytes, 0, false}, PlainWrite);
  benchmark::RegisterBenchmark(SizeName("first open in a fresh process").c_str(), FirstOpenInAFreshProcess)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(SizeName("memory while shown").c_str(), MemoryWhileShown)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  std::atexit(PrintComparison);
  return true;
}

const bool registered = Register();

}  // namespace

int OpenOnce(const char* path) {
  const auto start = std::chrono::steady_clock::now();
  ShownPicture picture(path, Paint().screen, Paint().dc);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!picture.drawn) return 1;
  std::printf("%.3f\n", seconds * 1e3);
  return 0;
}
}  // namespace brisvo::bench
