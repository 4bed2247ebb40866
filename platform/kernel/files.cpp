// File calls on the host's own paths, with sharing between the process's own opens.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "kernel/file_paths.h"
#include "kernel/host_error.h"
#include "kernel/open_files.h"
#include "kernel/read_across_cores.h"

namespace brisvo::kernel {
namespace {

// Reads and writes go in pieces the host takes whole (it moves at most ~2 GiB at once).
constexpr std::size_t kChunk = std::size_t{1} << 30;

// A large read of a regular file, in pieces on the cores, from the file position on, which it
// then moves past what was read. Nothing when the descriptor has no position to read at.
std::optional<ReadOutcome> ReadLargeFromRegularFile(int fd, char* buffer, std::size_t count) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const off_t position = ::lseek(fd, 0, SEEK_CUR);
  if (position < 0) return std::nullopt;
  const ReadOutcome outcome = ReadAcrossCores(fd, buffer, count, position);
  ::lseek(fd, position + static_cast<off_t>(outcome.done), SEEK_SET);
  return outcome;
}

// Sends the whole pages of a write that just ended towards the disk without waiting; the
// page it ended in stays for the next write, which would change it under the writeback.
// Whatever goes wrong here is found again, and reported, by FlushFileBuffers.
void StartWriteback(int fd, off_t start, std::size_t written) {
  constexpr off_t kPage = 4096;
  const off_t first = start / kPage * kPage;
  const off_t end = (start + static_cast<off_t>(written)) / kPage * kPage;
  if (end > first) ::sync_file_range(fd, first, end - first, SYNC_FILE_RANGE_WRITE);
}

HANDLE FailOpen(DWORD error) {
  Fail(error);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

DWORD NotFoundError(const char* path) {
  const std::string text(path);
  const std::size_t slash = text.find_last_of('/');
  if (slash == std::string::npos) return ERROR_FILE_NOT_FOUND;
  const std::string folder = slash == 0 ? "/" : text.substr(0, slash);
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

DWORD OpenError(const char* path, int error) { return error == ENOENT ? NotFoundError(path) : ErrorFromErrno(error); }

int OpenRetrying(const char* path, int flags, mode_t mode) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

namespace {

struct Opened {
  int fd = -1;
  bool created = false;
};

// Opens as the disposition asks, without truncating: sharing is checked first.
Opened OpenForDisposition(const char* path, int flags, DWORD disposition, mode_t mode) {
  switch (disposition) {
    case CREATE_NEW:
      return {OpenRetrying(path, flags | O_CREAT | O_EXCL, mode), true};
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
      // Create if absent, else open what is there; a few tries ride out a file
      // that appears or vanishes in between.
      for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = OpenRetrying(path, flags | O_CREAT | O_EXCL, mode);
        if (fd >= 0 || errno != EEXIST) return {fd, true};
        fd = OpenRetrying(path, flags, mode);
        if (fd >= 0 || errno != ENOENT) return {fd, false};
      }
      return {-1, false};
    default:
      return {OpenRetrying(path, flags, mode), false};
  }
}

struct Lookup {
  std::shared_ptr<Descriptor> descriptor;
  DWORD access = 0;
  bool writeThrough = false;
};

Lookup Find(HANDLE handle) {
  OpenFiles& files = TheOpenFiles();
  std::lock_guard lock(files.Mutex());
  const OpenFile* file = files.Find(handle);
  if (!file) return {};
  return {file->descriptor, file->access, file->writeThrough};
}

}  // namespace

std::string FolderOf(const char* path) {
  const std::string text(path);
  const std::size_t slash = text.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : text.substr(0, slash);
}

BOOL SyncFolderOf(const char* path) {
  const int fd = OpenRetrying(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return TRUE;  // a folder that cannot be opened for reading cannot be synced; the rename stands
  Descriptor folder(fd);
  int result;
  do result = ::fsync(folder.fd());
  while (result != 0 && errno == EINTR);
  if (result != 0 && (errno == EIO || errno == ENOSPC || errno == EDQUOT)) return Fail(ERROR_WRITE_FAULT);
  return TRUE;
}

BOOL MayRemove(const OpenFiles& files, const char* path, bool& exists) {
  struct stat info {};
  exists = ::lstat(path, &info) == 0;
  if (!exists) return errno == ENOENT ? TRUE : FailWithErrno(errno);
  if (files.HeldAgainstDeletion(FileIdentity{info.st_dev, info.st_ino})) return Fail(ERROR_SHARING_VIOLATION);
  return TRUE;
}

HANDLE CreateFileWithMode(LPCSTR path, DWORD access, DWORD shareMode, DWORD disposition, DWORD flags, mode_t mode) {
  if (!path || !*path) return FailOpen(ERROR_PATH_NOT_FOUND);
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) return FailOpen(ERROR_INVALID_PARAMETER);
  const bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
  const bool truncates = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
  if (truncates && !write) return FailOpen(ERROR_INVALID_PARAMETER);

  // Non-blocking only while opening, so that a pipe's path cannot hang the open.
  const int hostFlags = (write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  OpenFiles& files = TheOpenFiles();
  std::lock_guard lock(files.Mutex());
  const Opened opened = OpenForDisposition(path, hostFlags, disposition, mode);
  if (opened.fd < 0) return FailOpen(OpenError(path, errno));
  auto descriptor = std::make_shared<Descriptor>(opened.fd);
  const int fd = descriptor->fd();

  struct stat info {};
  if (::fstat(fd, &info) != 0) return FailOpen(ErrorFromErrno(errno));
  if (S_ISDIR(info.st_mode)) return FailOpen(ERROR_ACCESS_DENIED);
  const FileIdentity identity{info.st_dev, info.st_ino};
  if (files.WouldConflict(identity, access, shareMode)) return FailOpen(ERROR_SHARING_VIOLATION);
  const int statusFlags = ::fcntl(fd, F_GETFL);
  if (statusFlags == -1 || ::fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) == -1) return FailOpen(ErrorFromErrno(errno));
  if (truncates && !opened.created && S_ISREG(info.st_mode) && info.st_size > 0) {
    int result;
    do result = ::ftruncate(fd, 0);
    while (result != 0 && errno == EINTR);
    if (result != 0) return FailOpen(ErrorFromErrno(errno));
  }
  if (flags & FILE_FLAG_SEQUENTIAL_SCAN) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

  auto file = std::make_unique<OpenFile>();
  file->descriptor = std::move(descriptor);
  file->identity = identity;
  file->access = access & (GENERIC_READ | GENERIC_WRITE);
  file->share = shareMode;
  file->writeThrough = (flags & FILE_FLAG_WRITE_THROUGH) && S_ISREG(info.st_mode);
  HANDLE handle = files.Add(std::move(file));
  if (!handle) return FailOpen(ERROR_TOO_MANY_OPEN_FILES);
  const bool keptExisting = !opened.created && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
  SetLastError(keptExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

}  // namespace brisvo::kernel

using namespace brisvo::kernel;

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, SECURITY_ATTRIBUTES* /*security*/,
                   DWORD disposition, DWORD flags, HANDLE /*templateFile*/) {
  return CreateFileWithMode(path, access, shareMode, disposition, flags, 0666);
}

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
  const Lookup file = Find(handle);
  if (!file.descriptor) {
    Fail(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  struct stat info {};
  if (::fstat(file.descriptor->fd(), &info) != 0) {
    FailWithErrno(errno);
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  // A low part of all ones is a real size only when the caller can see the high part.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD count, LPDWORD countRead, OVERLAPPED* overlapped) {
  if (countRead) *countRead = 0;
  if (overlapped) return Fail(ERROR_INVALID_PARAMETER);
  const Lookup file = Find(handle);
  if (!file.descriptor) return Fail(ERROR_INVALID_HANDLE);
  if (!(file.access & GENERIC_READ)) return Fail(ERROR_ACCESS_DENIED);
  if (count > 0 && !buffer) return Fail(ERROR_INVALID_PARAMETER);
  auto* bytes = static_cast<char*>(buffer);
  if (count >= kParallelReadBytes) {
    if (const auto large = ReadLargeFromRegularFile(file.descriptor->fd(), bytes, count)) {
      if (countRead) *countRead = static_cast<DWORD>(large->done);
      if (large->error) return Fail(large->error == EIO ? ERROR_READ_FAULT : ErrorFromErrno(large->error));
      return TRUE;
    }
  }
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(file.descriptor->fd(), bytes + done, std::min<std::size_t>(count - done, kChunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      if (countRead) *countRead = static_cast<DWORD>(done);
      return Fail(error == EIO ? ERROR_READ_FAULT : ErrorFromErrno(error));
    }
    if (n == 0) break;  // end of file
    done += static_cast<std::size_t>(n);
  }
  if (countRead) *countRead = static_cast<DWORD>(done);
  return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD count, LPDWORD countWritten, OVERLAPPED* overlapped) {
  if (countWritten) *countWritten = 0;
  if (overlapped) return Fail(ERROR_INVALID_PARAMETER);
  const Lookup file = Find(handle);
  if (!file.descriptor) return Fail(ERROR_INVALID_HANDLE);
  if (!(file.access & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
  if (count > 0 && !buffer) return Fail(ERROR_INVALID_PARAMETER);
  const auto* bytes = static_cast<const char*>(buffer);
  const off_t start = file.writeThrough ? ::lseek(file.descriptor->fd(), 0, SEEK_CUR) : -1;
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(file.descriptor->fd(), bytes + done, std::min<std::size_t>(count - done, kChunk));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that moves nothing means the device is full.
      const DWORD error = n == 0 ? ERROR_DISK_FULL : errno == EIO ? ERROR_WRITE_FAULT : ErrorFromErrno(errno);
      if (countWritten) *countWritten = static_cast<DWORD>(done);
      return Fail(error);
    }
    done += static_cast<std::size_t>(n);
  }
  if (start >= 0) StartWriteback(file.descriptor->fd(), start, done);
  if (countWritten) *countWritten = static_cast<DWORD>(done);
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
  const Lookup file = Find(handle);
  if (!file.descriptor) return Fail(ERROR_INVALID_HANDLE);
  int result;
  do result = ::fsync(file.descriptor->fd());
  while (result != 0 && errno == EINTR);
  // Devices and pipes have nothing to flush.
  if (result != 0 && errno != EINVAL && errno != EROFS) return Fail(errno == EIO ? ERROR_WRITE_FAULT : ErrorFromErrno(errno));
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  std::unique_ptr<OpenFile> file;
  {
    OpenFiles& files = TheOpenFiles();
    std::lock_guard lock(files.Mutex());
    file = files.Remove(handle);
  }
  if (!file) return Fail(ERROR_INVALID_HANDLE);
  // With no call in progress on another thread, close now and report how it went;
  // otherwise the last call to finish closes it.
  if (file->descriptor.use_count() == 1) {
    if (const int error = file->descriptor->Close(); error != 0) return Fail(error == EIO ? ERROR_WRITE_FAULT : ErrorFromErrno(error));
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR path) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  OpenFiles& files = TheOpenFiles();
  std::lock_guard lock(files.Mutex());
  bool exists = false;
  if (!MayRemove(files, path, exists)) return FALSE;
  if (!exists) return Fail(NotFoundError(path));
  struct stat info {};
  if (::lstat(path, &info) == 0 && S_ISDIR(info.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (::unlink(path) != 0) return Fail(OpenError(path, errno));
  return TRUE;
}
