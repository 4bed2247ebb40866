// Saving over a file without changing what its path is: the file that a symbolic link
// names is the one replaced, the new contents keep the old file's mode, owner, group and
// other names, and a file the caller may not write is left alone.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/file_paths.h"
#include "kernel/host_error.h"
#include "kernel/open_files.h"

namespace brisvo::kernel {
namespace {

constexpr int kLinksFollowedAtMost = 40;  // as the host does before it reports a loop
constexpr std::size_t kCopyChunk = std::size_t{1} << 20;

// The path of the file that `path` names, following symbolic links in its last part; the
// file itself need not exist yet. False (errno set) on a loop or an unreadable link.
bool FollowLinks(const char* path, std::string& named) {
  std::string current = path;
  for (int followed = 0; followed < kLinksFollowedAtMost; ++followed) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      named = current;
      return true;
    }
    char link[PATH_MAX];
    const ssize_t length = ::readlink(current.c_str(), link, sizeof link);
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) == sizeof link) {
      errno = ENAMETOOLONG;
      return false;
    }
    const std::string text(link, static_cast<std::size_t>(length));
    current = text.front() == '/' ? text : FolderOf(current.c_str()) + "/" + text;
  }
  errno = ELOOP;
  return false;
}

// Only a regular file that the caller may write (by its effective ids) is saved over.
BOOL MayOverwrite(const std::string& path, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return Fail(ERROR_ACCESS_DENIED);
  return TRUE;
}

// Gives `source` the owner, group and mode of the file it will replace; false when the
// host does not let the caller give them (another user's file), which a rename would lose.
bool TakeOwnerAndMode(const char* source, const struct stat& target) {
  struct stat info {};
  if (::lstat(source, &info) != 0) return false;
  if ((info.st_uid != target.st_uid || info.st_gid != target.st_gid) &&
      ::lchown(source, target.st_uid, target.st_gid) != 0)
    return false;
  // After the owner: a change of owner clears the set-id bits.
  return ::chmod(source, target.st_mode & 07777) == 0;
}

bool WriteAt(int fd, const char* bytes, std::size_t count, off_t at) {
  while (count > 0) {
    const ssize_t n = ::pwrite(fd, bytes, count, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes += n;
    count -= static_cast<std::size_t>(n);
    at += n;
  }
  return true;
}

// Copies bytes [from, to) of `in` to the same place in `out`.
bool CopyRange(int in, int out, off_t from, off_t to) {
  std::vector<char> buffer(kCopyChunk);
  while (from < to) {
    const std::size_t want = static_cast<std::size_t>(std::min<off_t>(to - from, static_cast<off_t>(buffer.size())));
    const ssize_t n = ::pread(in, buffer.data(), want, from);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // the complete new file came out shorter than it was
      return false;
    }
    if (!WriteAt(out, buffer.data(), static_cast<std::size_t>(n), from)) return false;
    from += n;
  }
  return true;
}

int Sync(int fd) {
  int result;
  do result = ::fsync(fd);
  while (result != 0 && errno == EINTR);
  return result;
}

// Puts the complete contents of `source` into `target` itself, so that the file keeps its
// identity: its other names, its owner and group. The part beyond the old end is written
// first: a full disk or a size limit then fails before a byte of the old contents changes,
// and the file is cut back to its old length. Overwriting blocks the file already has needs
// no new space; only a device error after that point can leave it half written.
BOOL WriteInPlace(const char* source, const std::string& target, const struct stat& targetInfo) {
  const int inFd = OpenRetrying(source, O_RDONLY | O_CLOEXEC, 0);
  if (inFd < 0) return Fail(OpenError(source, errno));
  Descriptor in(inFd);
  struct stat sourceInfo {};
  if (::fstat(in.fd(), &sourceInfo) != 0) return FailWithErrno(errno);
  const int outFd = OpenRetrying(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY, 0);
  if (outFd < 0) return Fail(OpenError(target.c_str(), errno));
  Descriptor out(outFd);

  const off_t oldSize = targetInfo.st_size, newSize = sourceInfo.st_size;
  if (newSize > oldSize && (!CopyRange(in.fd(), out.fd(), oldSize, newSize) || Sync(out.fd()) != 0)) {
    const int error = errno;
    while (::ftruncate(out.fd(), oldSize) != 0 && errno == EINTR) {
    }
    return Fail(error == EIO ? ERROR_WRITE_FAULT : ErrorFromErrno(error));
  }
  if (!CopyRange(in.fd(), out.fd(), 0, std::min(oldSize, newSize)) || ::ftruncate(out.fd(), newSize) != 0 ||
      Sync(out.fd()) != 0)
    return Fail(ERROR_WRITE_FAULT);
  if (const int error = out.Close(); error != 0) return Fail(ERROR_WRITE_FAULT);
  ::unlink(source);
  return TRUE;
}

std::atomic<unsigned> sideFilesMade{0};

}  // namespace
}  // namespace brisvo::kernel

using namespace brisvo::kernel;

HANDLE CreateSideFileA(LPCSTR target, LPSTR sidePath, DWORD sidePathSize) {
  if (!target || !*target || !sidePath || sidePathSize == 0) {
    Fail(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string named;
  if (!FollowLinks(target, named)) {
    FailWithErrno(errno);
    return INVALID_HANDLE_VALUE;
  }
  // The side file starts with no more permissions than the file it will replace.
  mode_t mode = 0666;
  struct stat info {};
  if (::stat(named.c_str(), &info) == 0) {
    if (!MayOverwrite(named, info)) return INVALID_HANDLE_VALUE;
    mode = info.st_mode & 0666;
  } else if (errno != ENOENT) {
    Fail(OpenError(named.c_str(), errno));
    return INVALID_HANDLE_VALUE;
  }
  // A short name of its own, so that a target name of any valid length can have one.
  const std::string folder = FolderOf(named.c_str());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string side = folder + "/.brisvo-save-" + std::to_string(::getpid()) + "-" +
                             std::to_string(sideFilesMade.fetch_add(1));
    if (side.size() >= sidePathSize) {
      Fail(ERROR_FILENAME_EXCED_RANGE);
      return INVALID_HANDLE_VALUE;
    }
    // Written to be flushed: its pages go to the disk while the rest is still being written.
    HANDLE file =
        CreateFileWithMode(side.c_str(), GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW, FILE_FLAG_WRITE_THROUGH, mode);
    if (file != INVALID_HANDLE_VALUE) {
      std::memcpy(sidePath, side.c_str(), side.size() + 1);
      return file;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

BOOL MoveFileReplaceA(LPCSTR source, LPCSTR target) {
  if (!source || !*source || !target || !*target) return Fail(ERROR_PATH_NOT_FOUND);
  OpenFiles& files = TheOpenFiles();
  std::lock_guard lock(files.Mutex());
  std::string named;
  if (!FollowLinks(target, named)) return FailWithErrno(errno);
  bool sourceExists = false, targetExists = false;
  if (!MayRemove(files, source, sourceExists)) return FALSE;
  if (!sourceExists) return Fail(NotFoundError(source));
  if (!MayRemove(files, named.c_str(), targetExists)) return FALSE;
  if (targetExists) {
    struct stat info {};
    if (::stat(named.c_str(), &info) != 0) return FailWithErrno(errno);
    if (!MayOverwrite(named, info)) return FALSE;
    // A rename would split a file from its other names, or give another user's file to
    // the caller: such a file is written in place instead.
    if (info.st_nlink > 1 || !TakeOwnerAndMode(source, info)) return WriteInPlace(source, named, info);
  }
  if (::rename(source, named.c_str()) != 0) {
    const int error = errno;
    // The source was there a moment ago, so a missing path now is the target's folder.
    return Fail(error == ENOENT ? NotFoundError(named.c_str()) : ErrorFromErrno(error));
  }
  return SyncFolderOf(named.c_str());
}
