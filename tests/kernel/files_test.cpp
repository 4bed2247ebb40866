/*
 * Tests a Win32-style file API running over the host file system with POSIX calls. It covers
 * CreateFileA dispositions and errors, share modes between opens, reading to end of file, sizes
 * above 32 bits, reads over 2 GiB, large reads that must behave as one sequential read, mapping
 * fresh global blocks in ahead of a read, pipes, write-through, access checks, closing, deleting,
 * replacing moves and per-thread last error. The Files fixture gives each test its own scratch
 * folder. WriteHost and ReadHost set up and check contents with standard streams, independent of
 * the API under test. Open and Close track handles so TearDown can close any still open before
 * restoring permissions and removing the folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/large_blocks.h"
#include "support/scratch_folder.h"
#include "win32.h"

namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
 protected:
  // The ASSERT stops the test when no scratch folder could be made, so no test runs against an
  // empty path.
  void SetUp() override {
    folder_ = brisvo::test::MakeScratchFolder("brisvo-files");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    // Handles still recorded here are closed first so nothing holds a file while the folder is
    // removed.
    for (HANDLE h : open_) CloseHandle(h);
    std::error_code ignored;
    // The owner's rights on the folder are restored before removal. The error_code overloads keep
    // TearDown from throwing when either step fails.
    fs::permissions(folder_, fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  // The file is truncated first, so each call leaves exactly the given bytes.
  void WriteHost(const std::string& name, const std::string& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // A missing or unreadable file gives an empty string.
  std::string ReadHost(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Opens and remembers the handle so that a failing test still closes it.
  HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
    // Only successful opens are recorded, so open_ never holds INVALID_HANDLE_VALUE.
    HANDLE h = CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) open_.push_back(h);
    return h;
  }
  // The handle is dropped from open_ before it is closed so TearDown does not close it a second
  // time.
  BOOL Close(HANDLE h) {
    std::erase(open_, h);
    return CloseHandle(h);
  }

  fs::path folder_;
  std::vector<HANDLE> open_;
};

std::string Pattern(std::size_t n) {
  std::string bytes(n, '\0');
  // Byte i is (i * 131 + 7) mod 256, so byte 0 is 7 and byte 1 is 138. Since 131 is odd, the
  // values repeat only every 256 bytes.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 131 + 7) & 0xff);
  return bytes;
}

TEST_F(Files, OpeningWhatIsNotThereNamesWhatIsMissing) {
  WriteHost("plain", "x");
  // A missing file gives file-not-found, but a missing folder, a path through a regular file, or
  // an empty path gives path-not-found, even for CREATE_ALWAYS.
  struct Case { std::string path; DWORD disposition; DWORD error; } cases[] = {
      {PathOf("missing.bmp"), OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {PathOf("missing.bmp"), TRUNCATE_EXISTING, ERROR_FILE_NOT_FOUND},
      {PathOf("no-folder/missing.bmp"), OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {PathOf("no-folder/new.bmp"), CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {PathOf("plain/new.bmp"), CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},  // a file is no folder
      {"", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    // Only OPEN_EXISTING opens for reading; the truncating and creating dispositions open with
    // GENERIC_WRITE.
    const DWORD access = c.disposition == OPEN_EXISTING ? GENERIC_READ : GENERIC_WRITE;
    EXPECT_EQ(Open(c.path, access, FILE_SHARE_READ, c.disposition), INVALID_HANDLE_VALUE) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
  // The failed create through "plain" must not have made anything there.
  EXPECT_FALSE(fs::exists(PathOf("plain/new.bmp")));
}

TEST_F(Files, ReadsTheWholeFileAndStopsAtItsEnd) {
  // 300001 bytes is not a multiple of any common block size, so the read's end falls partway
  // through one.
  const std::string bytes = Pattern(300001);
  WriteHost("picture.bmp", bytes);
  HANDLE h = CreateFileA(PathOf("picture.bmp").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // high starts non-zero so the test shows GetFileSize writing 0 into it.
  DWORD high = 0xdead;
  EXPECT_EQ(GetFileSize(h, &high), bytes.size());
  EXPECT_EQ(high, 0u);
  // The buffer is 100 bytes larger than the file, so the read is asked for more than exists and
  // must stop at the end.
  std::string read(bytes.size() + 100, '\0');
  DWORD count = 0;
  ASSERT_TRUE(ReadFile(h, read.data(), static_cast<DWORD>(read.size()), &count, nullptr));
  EXPECT_EQ(count, bytes.size());
  EXPECT_EQ(read.substr(0, count), bytes);
  // At end of file ReadFile still succeeds and reports 0 bytes.
  ASSERT_TRUE(ReadFile(h, read.data(), 10, &count, nullptr));  // at the end: success, nothing read
  EXPECT_EQ(count, 0u);
  EXPECT_TRUE(CloseHandle(h));
}

TEST_F(Files, SizeAboveFourGigabytesReportsTheHighPart) {
  const std::string path = PathOf("sparse");
  { std::ofstream touch(path); }
  // The size is 5 * 2^32 + 7, so the low DWORD returned is 7 and the high part is 5; with a null
  // high pointer only 7 comes back.
  fs::resize_file(path, (std::uintmax_t{5} << 32) + 7);  // sparse: no disk space used
  HANDLE h = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD high = 0;
  EXPECT_EQ(GetFileSize(h, &high), 7u);
  EXPECT_EQ(high, 5u);
  EXPECT_EQ(GetFileSize(h, nullptr), 7u);
}

TEST_F(Files, OneReadOfMoreThanTwoGigabytesReadsItAll) {
  const std::string path = PathOf("large");
  // 2^31 + 4099 bytes is more than a signed 32-bit count can hold.
  const DWORD size = (DWORD{1} << 31) + 4096 + 3;
  {
    std::ofstream out(path, std::ios::binary);
    // Seeking past the start and writing "TAIL" leaves the first size - 4 bytes as zeros.
    out.seekp(size - 4);
    out.write("TAIL", 4);
  }
  ASSERT_EQ(fs::file_size(path), size);
  // The nothrow new lets the ASSERT end the test cleanly when 2 GiB cannot be allocated.
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
  ASSERT_NE(buffer, nullptr);
  // 'x' is placed in the first byte so the later check shows the read really overwrote it with the
  // file's 0.
  buffer[0] = 'x';
  HANDLE h = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD count = 0;
  ASSERT_TRUE(ReadFile(h, buffer.get(), size, &count, nullptr));
  EXPECT_EQ(count, size);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(std::string(buffer.get() + size - 4, 4), "TAIL");
}

TEST_F(Files, SharingBetweenOpensOfOneFile) {
  WriteHost("shared.bmp", "BM");
  const std::string path = PathOf("shared.bmp");
  // The second open reaches the same file through "." so the share checks follow the file, not the
  // spelling of its path.
  const std::string samePathAnotherWay = (folder_ / "." / "shared.bmp").string();
  struct Case {
    const char* what;
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool secondOpens;
  } cases[] = {
      {"readers that share reading", GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, true},
      {"reader not sharing reading blocks a reader", GENERIC_READ, 0, GENERIC_READ, FILE_SHARE_READ, false},
      {"sharing reading still blocks a writer", GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE,
       FILE_SHARE_READ | FILE_SHARE_WRITE, false},
      {"a new open that does not share what an open one does", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
       GENERIC_WRITE, FILE_SHARE_WRITE, false},
      {"a writer sharing nothing blocks a reader", GENERIC_READ | GENERIC_WRITE, 0, GENERIC_READ,
       FILE_SHARE_READ, false},
      {"writers that share everything", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_READ,
       FILE_SHARE_READ | FILE_SHARE_WRITE, true},
  };
  // For each case, the second open either succeeds or fails with ERROR_SHARING_VIOLATION. After
  // both are closed, an open with the second's modes must succeed, showing no share state is left
  // behind.
  for (const Case& c : cases) {
    HANDLE first = Open(path, c.firstAccess, c.firstShare, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE) << c.what;
    SetLastError(0);
    HANDLE second = Open(samePathAnotherWay, c.secondAccess, c.secondShare, OPEN_EXISTING);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens) << c.what;
    if (second == INVALID_HANDLE_VALUE) EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION) << c.what;
    else EXPECT_TRUE(Close(second));
    EXPECT_TRUE(Close(first));
    // Once the first is closed, nothing holds the file any more.
    HANDLE again = Open(path, c.secondAccess, c.secondShare, OPEN_EXISTING);
    EXPECT_NE(again, INVALID_HANDLE_VALUE) << c.what;
    Close(again);
  }
}

TEST_F(Files, CreatingOverAFileHeldOpenLeavesItUntouched) {
  WriteHost("held.bmp", "BM-original");
  HANDLE reader = Open(PathOf("held.bmp"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  // CREATE_ALWAYS with no sharing must fail on the share check without truncating, so the held
  // file keeps its contents.
  EXPECT_EQ(Open(PathOf("held.bmp"), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(ReadHost("held.bmp"), "BM-original");
}

// CREATE_ALWAYS on an existing file opens it, empties it and sets ERROR_ALREADY_EXISTS. CREATE_NEW
// on an existing file fails with ERROR_FILE_EXISTS and leaves it alone. New files report
// ERROR_SUCCESS. OPEN_EXISTING on a missing name fails and creates nothing.
TEST_F(Files, DispositionsCreateEmptyOrKeep) {
  WriteHost("existing", "old contents");
  struct Case {
    const char* name;
    DWORD disposition;
    bool opens;
    DWORD error;
    const char* contentsAfter;  // null: no file
  } cases[] = {
      {"existing", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
      {"new-always", CREATE_ALWAYS, true, ERROR_SUCCESS, ""},
      {"existing", CREATE_NEW, false, ERROR_FILE_EXISTS, ""},
      {"new-new", CREATE_NEW, true, ERROR_SUCCESS, ""},
      {"new-open-always", OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
      {"missing", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
  };
  for (const Case& c : cases) {
    // "existing" is rewritten for every case because an earlier CREATE_ALWAYS case emptied it.
    WriteHost("existing", "old contents");
    // 12345 is set first so the check sees the value the call itself leaves, including
    // ERROR_SUCCESS after a plain create.
    SetLastError(12345);
    HANDLE h = Open(PathOf(c.name), GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.name << " " << c.disposition;
    EXPECT_EQ(GetLastError(), c.error) << c.name << " " << c.disposition;
    if (h != INVALID_HANDLE_VALUE) Close(h);
    // A case that did not open expects the old contents, because a failed CREATE_NEW must not
    // touch the file.
    if (c.contentsAfter) EXPECT_EQ(ReadHost(c.name), c.opens ? c.contentsAfter : "old contents") << c.name;
    else EXPECT_FALSE(fs::exists(PathOf(c.name)));
  }
  // Keeping and truncating an existing file.
  WriteHost("existing", "old contents");
  HANDLE kept = Open(PathOf("existing"), GENERIC_READ, FILE_SHARE_READ, OPEN_ALWAYS);
  ASSERT_NE(kept, INVALID_HANDLE_VALUE);
  // OPEN_ALWAYS succeeds on an existing file and still sets ERROR_ALREADY_EXISTS; 12 is the length
  // of "old contents".
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(GetFileSize(kept, nullptr), 12u);
  Close(kept);
  HANDLE truncated = Open(PathOf("existing"), GENERIC_WRITE, 0, TRUNCATE_EXISTING);
  ASSERT_NE(truncated, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(truncated, nullptr), 0u);
  Close(truncated);
}

// Each 4-byte word holds its own offset, so a piece read to the wrong place shows.
std::string OffsetWords(std::size_t n) {
  std::string bytes(n, '\0');
  // Byte i is byte i % 4 of the word number i / 4, low byte first. Example: bytes 4 to 7 are 01 00
  // 00 00, and byte 1025 is 01 because word 256 is 00 01 00 00.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(((i / 4) >> (8 * (i % 4))) & 0xff);
  return bytes;
}

// Large reads of a regular file are shared among threads; each must read as one sequential
// read would: the bytes in order, the count up to the end of the file, the position moved.
TEST_F(Files, LargeReadsReadAsOneSequentialRead) {
  // The file is 40 MiB + 13 bytes, so no request size or offset lines up with its end.
  const std::size_t size = (std::size_t{40} << 20) + 13;
  const std::string bytes = OffsetWords(size);
  WriteHost("large.bmp", bytes);
  struct Case {
    const char* name;
    std::size_t start, request, expected;
  } cases[] = {
      {"whole file, more asked", 0, size + 100, size},
      {"from an odd offset", 7, std::size_t{20} << 20, std::size_t{20} << 20},
      {"just above the threshold", 3, (std::size_t{16} << 20) + 1, (std::size_t{16} << 20) + 1},
      {"past the end", size - (std::size_t{1} << 20) - 5, std::size_t{32} << 20, (std::size_t{1} << 20) + 5},
  };
  for (const Case& c : cases) {
    HANDLE h = Open(PathOf("large.bmp"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << c.name;
    std::string skipped(c.start, '\0');
    DWORD count = 0;
    // The leading bytes are consumed by an ordinary read, so the large read starts at an unaligned
    // file position.
    if (c.start) {
      ASSERT_TRUE(ReadFile(h, skipped.data(), static_cast<DWORD>(c.start), &count, nullptr)) << c.name;
    }
    std::string read(c.request, '\0');
    ASSERT_TRUE(ReadFile(h, read.data(), static_cast<DWORD>(c.request), &count, nullptr)) << c.name;
    ASSERT_EQ(count, c.expected) << c.name;
    // The read is compared against the file's bytes at the same offset, so a piece placed at the
    // wrong position shows.
    EXPECT_TRUE(read.compare(0, count, bytes, c.start, count) == 0) << c.name;
    // The next read goes on where this one ended.
    char next[8] = {};
    ASSERT_TRUE(ReadFile(h, next, sizeof next, &count, nullptr)) << c.name;
    const std::size_t after = c.start + c.expected;
    // The follow-up read gets at most 8 bytes, and 0 when the large read already reached the end.
    EXPECT_EQ(count, std::min(sizeof next, size - after)) << c.name;
    EXPECT_EQ(std::string(next, count), bytes.substr(after, count)) << c.name;
    Close(h);
  }
}

// A large read into a fresh global block (a whole file read at once) maps the block in step by
// step ahead of the copy, every page the read fills once, and reads every byte in order.
TEST_F(Files, ALargeReadMapsItsFreshBlockInAhead) {
  const std::size_t size = (std::size_t{40} << 20) + 13;
  const std::string bytes = OffsetWords(size);
  WriteHost("large.bmp", bytes);
  // Kept blocks are released first so GlobalAlloc returns a fresh block, not one that was already
  // mapped in.
  brisvo::platform::ReleaseKeptBlocks();
  auto* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, size));
  ASSERT_NE(block, nullptr);
  const std::uint64_t before = brisvo::platform::MappedInBytesForTests();
  HANDLE h = Open(PathOf("large.bmp"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD count = 0;
  ASSERT_TRUE(ReadFile(h, block, static_cast<DWORD>(size), &count, nullptr));
  Close(h);
  ASSERT_EQ(count, size);
  EXPECT_TRUE(bytes.compare(0, size, block, size) == 0);
  const std::uint64_t granule = brisvo::platform::kMapInGranuleBytes;
  // The mapped-in count must grow by the file size rounded up to whole granules: (size + granule -
  // 1) / granule * granule, which shows each filled page was mapped in exactly once.
  EXPECT_EQ(brisvo::platform::MappedInBytesForTests() - before, (size + granule - 1) / granule * granule);
  GlobalFree(block);
  // Released again so the block freed here is not carried into later tests.
  brisvo::platform::ReleaseKeptBlocks();
}

// A pipe has no position to read pieces at: a large read takes what the writer sends.
TEST_F(Files, LargeReadFromAPipeTakesEveryByteInOrder) {
  const std::string path = PathOf("pipe");
  // mkfifo makes a named pipe in the scratch folder, readable and writable only by the owner.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const std::string bytes = OffsetWords(std::size_t{24} << 20);
  // Opened for both ends, so that it neither waits for a reader nor leaves the reader at an
  // end of file before the first byte is sent.
  const int writeEnd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writeEnd, 0);
  // The writer loops because a write to a pipe may send fewer bytes than asked. Closing writeEnd
  // removes the last writer, so the reader sees end of file right after the last byte.
  std::thread writer([&] {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = ::write(writeEnd, bytes.data() + sent, bytes.size() - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::close(writeEnd);
  });
  HANDLE h = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  // The buffer is 10 bytes longer than the data, so the count must stop at exactly what was sent.
  std::string read(bytes.size() + 10, '\0');
  DWORD count = 0;
  // The read result is kept and checked only after join, so the thread is joined even when the
  // open or the read fails; leaving a joinable std::thread would end the program.
  const BOOL ok = h != INVALID_HANDLE_VALUE && ReadFile(h, read.data(), static_cast<DWORD>(read.size()), &count, nullptr);
  writer.join();
  ASSERT_TRUE(ok);
  ASSERT_EQ(count, bytes.size());
  EXPECT_TRUE(read.compare(0, count, bytes) == 0);
}

// Write-through sends each write's whole pages on towards the disk at once; what is read back
// is still exactly what was written, wherever the writes began and ended within a page.
TEST_F(Files, WriteThroughWritesReadBackExactly) {
  // CreateFileA is called directly to pass FILE_FLAG_WRITE_THROUGH, and the handle is then
  // recorded in open_ by hand.
  HANDLE h = CreateFileA(PathOf("through.bmp").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_FLAG_WRITE_THROUGH, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  open_.push_back(h);
  // The lengths are mostly unaligned, so writes start and end in the middle of pages.
  const std::size_t pieces[] = {14, 40, (std::size_t{4} << 20) + 3, 4096, 1, (std::size_t{9} << 20) + 77, 3};
  std::string expected;
  for (const std::size_t length : pieces) {
    // Each piece continues the OffsetWords sequence from where the previous piece ended, so the
    // whole file should equal OffsetWords of the total length.
    const std::string piece = OffsetWords(expected.size() + length).substr(expected.size());
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(h, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr)) << length;
    ASSERT_EQ(written, piece.size()) << length;
    expected += piece;
  }
  EXPECT_TRUE(FlushFileBuffers(h));
  EXPECT_TRUE(Close(h));
  // The strings are compared with == inside EXPECT_TRUE, so a failure does not print many
  // megabytes.
  EXPECT_TRUE(ReadHost("through.bmp") == expected);
}

TEST_F(Files, WrittenBytesReadBack) {
  HANDLE h = Open(PathOf("out.bmp"), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  const std::string header = "BM-header-", body = Pattern(70000);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(h, header.data(), static_cast<DWORD>(header.size()), &written, nullptr));
  EXPECT_EQ(written, header.size());
  ASSERT_TRUE(WriteFile(h, body.data(), static_cast<DWORD>(body.size()), &written, nullptr));
  EXPECT_EQ(written, body.size());
  // A zero-length write with a null buffer succeeds and reports 0 written.
  ASSERT_TRUE(WriteFile(h, nullptr, 0, &written, nullptr));
  EXPECT_EQ(written, 0u);
  EXPECT_TRUE(FlushFileBuffers(h));
  // The size is 10 header bytes plus 70000 body bytes, 70010.
  EXPECT_EQ(GetFileSize(h, nullptr), header.size() + body.size());
  EXPECT_TRUE(Close(h));
  EXPECT_EQ(ReadHost("out.bmp"), header + body);
}

TEST_F(Files, CallsOnTheWrongKindOfHandleFail) {
  WriteHost("data", "0123456789");
  // Both opens share reading and writing so both succeed on the same file; each is then used for
  // the access it lacks.
  HANDLE reader = Open(PathOf("data"), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  HANDLE writer = Open(PathOf("data"), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  char buffer[4] = {};
  // count is preset to 99 so the test shows a failed call resetting it to 0.
  DWORD count = 99;
  EXPECT_FALSE(WriteFile(reader, "abcd", 4, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(count, 0u);
  count = 99;
  EXPECT_FALSE(ReadFile(writer, buffer, 4, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(ReadHost("data"), "0123456789");
}

TEST_F(Files, ClosingTwiceOrClosingNothingFails) {
  WriteHost("f", "x");
  // CreateFileA is used directly because the handle is closed by hand and must not be in open_ for
  // TearDown.
  HANDLE h = CreateFileA(PathOf("f").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(h));
  SetLastError(0);
  // A second close of the same value fails with ERROR_INVALID_HANDLE, and INVALID_HANDLE_VALUE and
  // null also fail to close.
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(CloseHandle(nullptr));
  // A closed handle is stale for every call.
  char c;
  DWORD count = 0, high = 0;
  EXPECT_FALSE(ReadFile(h, &c, 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(WriteFile(h, &c, 1, &count, nullptr));
  EXPECT_FALSE(FlushFileBuffers(h));
  EXPECT_EQ(GetFileSize(h, &high), INVALID_FILE_SIZE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(Files, FoldersAreNotFiles) {
  fs::create_directory(PathOf("sub"));
  // Opening a directory fails with ERROR_ACCESS_DENIED for each disposition, and CREATE_ALWAYS
  // must not replace it.
  for (DWORD disposition : {DWORD{OPEN_EXISTING}, DWORD{OPEN_ALWAYS}, DWORD{CREATE_ALWAYS}}) {
    const DWORD access = disposition == CREATE_ALWAYS ? GENERIC_WRITE : GENERIC_READ;
    EXPECT_EQ(Open(PathOf("sub"), access, FILE_SHARE_READ, disposition), INVALID_HANDLE_VALUE) << disposition;
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << disposition;
  }
  EXPECT_TRUE(fs::is_directory(PathOf("sub")));
}

TEST_F(Files, CreatingWhereNothingCanBeWrittenFails) {
  WriteHost("a-file", "x");
  fs::create_directory(PathOf("a-folder"));
  struct Case { std::string path; DWORD error; };
  std::vector<Case> cases = {
      {PathOf("nowhere/out.bmp"), ERROR_PATH_NOT_FOUND},
      {PathOf("a-file/out.bmp"), ERROR_PATH_NOT_FOUND},
      {PathOf("a-folder"), ERROR_ACCESS_DENIED},
  };
  // Permission bits stop everyone but root.
  if (geteuid() != 0) {
    fs::create_directory(PathOf("locked"));
    fs::permissions(PathOf("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    cases.push_back({PathOf("locked/out.bmp"), ERROR_ACCESS_DENIED});
  }
  for (const Case& c : cases) {
    EXPECT_EQ(Open(c.path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
}

TEST_F(Files, AFullDeviceFailsTheWrite) {
  // /dev/full rejects every write for lack of space, which surfaces as ERROR_DISK_FULL with
  // nothing written.
  ASSERT_TRUE(fs::exists("/dev/full"));
  HANDLE h = Open("/dev/full", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 99;
  EXPECT_FALSE(WriteFile(h, "data", 4, &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  EXPECT_EQ(written, 0u);
}

// The open shares only reading, so a delete while it is open fails with a sharing violation. Once
// the handle is closed the delete succeeds; a second delete reports file-not-found, and a folder
// gives access denied.
TEST_F(Files, DeletingRemovesAFileNotHeldOpen) {
  WriteHost("doomed", "x");
  HANDLE h = Open(PathOf("doomed"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(DeleteFileA(PathOf("doomed").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_TRUE(fs::exists(PathOf("doomed")));
  Close(h);
  EXPECT_TRUE(DeleteFileA(PathOf("doomed").c_str()));
  EXPECT_FALSE(fs::exists(PathOf("doomed")));
  EXPECT_FALSE(DeleteFileA(PathOf("doomed").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  fs::create_directory(PathOf("folder"));
  EXPECT_FALSE(DeleteFileA(PathOf("folder").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// MoveFileReplaceA replaces the target's contents with the source's and removes the source. A
// missing source fails with ERROR_FILE_NOT_FOUND and leaves the target alone.
TEST_F(Files, MovingReplacesTheTargetInOneStep) {
  WriteHost("new.tmp", "new picture");
  WriteHost("picture.bmp", "old picture");
  EXPECT_TRUE(MoveFileReplaceA(PathOf("new.tmp").c_str(), PathOf("picture.bmp").c_str()));
  EXPECT_EQ(ReadHost("picture.bmp"), "new picture");
  EXPECT_FALSE(fs::exists(PathOf("new.tmp")));

  EXPECT_FALSE(MoveFileReplaceA(PathOf("new.tmp").c_str(), PathOf("picture.bmp").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ReadHost("picture.bmp"), "new picture");

  // A target held open here is not replaced.
  WriteHost("newer.tmp", "newer picture");
  HANDLE h = Open(PathOf("picture.bmp"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // While the target is held open, the replace fails with a sharing violation and both files stay
  // as they were; after Close the same move succeeds.
  EXPECT_FALSE(MoveFileReplaceA(PathOf("newer.tmp").c_str(), PathOf("picture.bmp").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(ReadHost("picture.bmp"), "new picture");
  EXPECT_TRUE(fs::exists(PathOf("newer.tmp")));
  Close(h);
  EXPECT_TRUE(MoveFileReplaceA(PathOf("newer.tmp").c_str(), PathOf("picture.bmp").c_str()));
  EXPECT_EQ(ReadHost("picture.bmp"), "newer picture");
}

// The main thread sets one error and another thread sets a different one; each must read back only
// its own, so the last error is kept per thread.
TEST(LastError, EachThreadHasItsOwn) {
  SetLastError(ERROR_ACCESS_DENIED);
  DWORD seenByOther = 0;
  std::thread other([&] {
    SetLastError(ERROR_DISK_FULL);
    seenByOther = GetLastError();
  });
  other.join();
  EXPECT_EQ(seenByOther, static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

}  // namespace
