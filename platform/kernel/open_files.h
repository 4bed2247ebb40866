// The process's open files: each handle's descriptor, what it was opened for and
// what it lets others do, so that sharing is enforced between opens of one file.
#pragma once

#include <sys/types.h>

#include <memory>
#include <mutex>

#include "common/handle_table.h"
#include "win32/kernel.h"

namespace brisvo::kernel {

// A host file descriptor, closed on destruction unless closed before.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int fd() const { return fd_; }
  // Closes now; returns 0 or the host's error.
  int Close();

 private:
  int fd_;
};

// A file is the same file whatever path reached it.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct OpenFile {
  // Shared with calls in progress, so that closing a handle during a long read on
  // another thread cannot pull the descriptor away under it.
  std::shared_ptr<Descriptor> descriptor;
  FileIdentity identity;
  DWORD access = 0;  // GENERIC_READ and GENERIC_WRITE bits
  DWORD share = 0;   // FILE_SHARE_* bits
  bool writeThrough = false;  // FILE_FLAG_WRITE_THROUGH
};

class OpenFiles {
 public:
  // Held across a check and the change it allows.
  std::mutex& Mutex() { return mutex_; }

  // The rest expect Mutex() held.

  // Whether a new open of `identity` would clash with one already open: either side
  // asks for access that the other does not share.
  bool WouldConflict(const FileIdentity& identity, DWORD access, DWORD share) const;
  // Whether some open of `identity` does not let the file be deleted or replaced.
  bool HeldAgainstDeletion(const FileIdentity& identity) const;

  // The new handle, or null when the table is full.
  HANDLE Add(std::unique_ptr<OpenFile> file);
  const OpenFile* Find(HANDLE handle) const;
  std::unique_ptr<OpenFile> Remove(HANDLE handle);

 private:
  std::mutex mutex_;
  HandleTable<OpenFile> table_{0x46};  // 'F'
};

OpenFiles& TheOpenFiles();

}  // namespace brisvo::kernel
