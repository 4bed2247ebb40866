/*
 * Holds the process's open-file table and decides, from each open's access and share bits, whether
 * a new open or a deletion clashes with opens already there. Each check scans every entry; callers
 * hold Mutex() across the check and the change.
 */
#include "kernel/open_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace brisvo::kernel {

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

// Clearing fd_ first means the destructor never closes the same number again, even after the host
// has reused it.
int Descriptor::Close() {
  const int fd = fd_;
  fd_ = -1;
  // Linux releases the descriptor even when close fails, so it is never retried.
  return fd >= 0 && ::close(fd) != 0 ? errno : 0;
}

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;

// One direction only: reading needs the other open to share reads, writing to share writes. For
// example, an open for reading that shares only reads refuses a new writer, whatever the writer
// shares.
bool Clash(DWORD access, DWORD othersShare) {
  return ((access & GENERIC_READ) && !(othersShare & FILE_SHARE_READ)) ||
         ((access & GENERIC_WRITE) && !(othersShare & FILE_SHARE_WRITE));
}

std::uintptr_t Key(HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

bool OpenFiles::WouldConflict(const FileIdentity& identity, DWORD access, DWORD share) const {
  bool conflict = false;
  table_.ForEach([&](std::uintptr_t, const OpenFile& open) {
    if (open.identity == identity &&
        (Clash(access & kReadWrite, open.share) || Clash(open.access & kReadWrite, share)))
      conflict = true;
  });
  return conflict;
}

bool OpenFiles::HeldAgainstDeletion(const FileIdentity& identity) const {
  bool held = false;
  table_.ForEach([&](std::uintptr_t, const OpenFile& open) {
    if (open.identity == identity && !(open.share & FILE_SHARE_DELETE)) held = true;
  });
  return held;
}

HANDLE OpenFiles::Add(std::unique_ptr<OpenFile> file) {
  return reinterpret_cast<HANDLE>(table_.Add(std::move(file)));
}

const OpenFile* OpenFiles::Find(HANDLE handle) const { return table_.Find(Key(handle)); }

std::unique_ptr<OpenFile> OpenFiles::Remove(HANDLE handle) { return table_.Remove(Key(handle)); }

OpenFiles& TheOpenFiles() {
  static OpenFiles files;
  return files;
}

}  // namespace brisvo::kernel
