// Saving over what the user's path points at: the file keeps being what it was (a link stays
// a link, the mode, owner, group and other names stay), a file the saver may not write is
// refused, and a failed save leaves the old file and nothing else.
//
// Each save runs in a child process as an ordinary user: when the tests run as root, the
// child drops to nobody (65534), so that permissions mean what they mean for a user.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "bmpfile/bmp_fixtures.h"
#include "bmpfile/packed_dib.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr uid_t kNobody = 65534;
const bool kRunAsRoot = geteuid() == 0;
const uid_t kSaverUid = kRunAsRoot ? kNobody : geteuid();
const gid_t kSaverGid = kRunAsRoot ? kNobody : getegid();

const Bytes kOldContents(100, 0x5A);  // shorter than the new picture
const std::string kLongName = std::string(246, 'p') + ".bmp";  // 250 bytes

enum class Contents { New, Old, Absent };

struct SaveCase {
  const char* name;
  void (*prepare)(const bmptest::TempFolder&);  // makes the folder as the case needs it
  std::string savedPath;                         // what the user chose, in the folder
  std::string filePath;                          // where the picture's bytes are looked for
  rlim_t fileSizeLimit;                          // RLIM_INFINITY, or a full disk's stand-in
  int result;
  Contents contents;
  bool savedPathIsLink;
  mode_t mode;
  nlink_t links;
  uid_t owner;  // of the file after the save
  std::vector<std::string> folderAfter;
};

void OldFile(const std::string& path, mode_t mode, uid_t owner = kSaverUid) {
  bmptest::WriteBytes(path, kOldContents);
  ASSERT_EQ(::chown(path.c_str(), owner, kSaverGid), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

void MakeSubfolder(const std::string& path) {
  fs::create_directory(path);
  ASSERT_EQ(::chown(path.c_str(), kSaverUid, kSaverGid), 0);
}

const SaveCase kCases[] = {
    {"Plain", [](const bmptest::TempFolder& f) { OldFile(f.File("picture.bmp"), 0644); }, "picture.bmp",
     "picture.bmp", RLIM_INFINITY, 1, Contents::New, false, 0644, 1, kSaverUid, {"picture.bmp"}},
    {"NewFile", [](const bmptest::TempFolder&) {}, "picture.bmp", "picture.bmp", RLIM_INFINITY, 1, Contents::New,
     false, 0644, 1, kSaverUid, {"picture.bmp"}},
    {"SymbolicLink",
     [](const bmptest::TempFolder& f) {
       MakeSubfolder(f.File("real"));
       OldFile(f.File("real/picture.bmp"), 0640);
       fs::create_symlink("real/picture.bmp", f.File("link.bmp"));
     },
     "link.bmp", "real/picture.bmp", RLIM_INFINITY, 1, Contents::New, true, 0640, 1, kSaverUid,
     {"link.bmp", "real", "real/picture.bmp"}},
    {"Mode0600", [](const bmptest::TempFolder& f) { OldFile(f.File("picture.bmp"), 0600); }, "picture.bmp",
     "picture.bmp", RLIM_INFINITY, 1, Contents::New, false, 0600, 1, kSaverUid, {"picture.bmp"}},
    {"ReadOnly0444", [](const bmptest::TempFolder& f) { OldFile(f.File("picture.bmp"), 0444); }, "picture.bmp",
     "picture.bmp", RLIM_INFINITY, 0, Contents::Old, false, 0444, 1, kSaverUid, {"picture.bmp"}},
    {"HardLink",
     [](const bmptest::TempFolder& f) {
       OldFile(f.File("picture.bmp"), 0644);
       fs::create_hard_link(f.File("picture.bmp"), f.File("other-name.bmp"));
     },
     "picture.bmp", "other-name.bmp", RLIM_INFINITY, 1, Contents::New, false, 0644, 2, kSaverUid,
     {"other-name.bmp", "picture.bmp"}},
    {"HardLinkOnAFullDisk",
     [](const bmptest::TempFolder& f) {
       OldFile(f.File("picture.bmp"), 0644);
       fs::create_hard_link(f.File("picture.bmp"), f.File("other-name.bmp"));
     },
     "picture.bmp", "other-name.bmp", 2000, 0, Contents::Old, false, 0644, 2, kSaverUid,
     {"other-name.bmp", "picture.bmp"}},
    // Root's file, writable by everyone: saved by nobody, it stays root's.
    {"AnotherUsersFile", [](const bmptest::TempFolder& f) { OldFile(f.File("picture.bmp"), 0666, geteuid()); },
     "picture.bmp", "picture.bmp", RLIM_INFINITY, 1, Contents::New, false, 0666, 1, geteuid(), {"picture.bmp"}},
    {"Name250Bytes", [](const bmptest::TempFolder& f) { OldFile(f.File(kLongName), 0644); }, kLongName, kLongName,
     RLIM_INFINITY, 1, Contents::New, false, 0644, 1, kSaverUid, {kLongName}},
    // A file size limit stands for a full disk: writes fail for real, without privileges.
    {"FullFileSystem", [](const bmptest::TempFolder& f) { OldFile(f.File("picture.bmp"), 0644); }, "picture.bmp",
     "picture.bmp", 2000, 0, Contents::Old, false, 0644, 1, kSaverUid, {"picture.bmp"}},
    {"MissingFolder", [](const bmptest::TempFolder&) {}, "gone/picture.bmp", "gone/picture.bmp", RLIM_INFINITY, 0,
     Contents::Absent, false, 0, 0, 0, {}},
};

// Saves in a child process as the saving user; the child's exit status is WriteBmpFile's result.
int SaveAsUser(const std::string& path, HBITMAP bitmap, rlim_t fileSizeLimit) {
  const pid_t child = fork();
  if (child == 0) {
    if (kRunAsRoot && (setgroups(0, nullptr) != 0 || setgid(kSaverGid) != 0 || setuid(kSaverUid) != 0)) _exit(99);
    umask(022);
    if (fileSizeLimit != RLIM_INFINITY) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{fileSizeLimit, fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(98);
    }
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFOHEADER* header = MakeInfoHeader(bitmap);
    const int result = WriteBmpFile(path.c_str(), header, bitmap, dc);
    _exit(result);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<std::string> FolderEntries(const bmptest::TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
    names.push_back(entry.path().lexically_relative(folder.Path()).string());
  std::sort(names.begin(), names.end());
  return names;
}

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SaveOverFile : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveOverFile, KeepsWhatThePathPointsAt) {
  const SaveCase& c = GetParam();
  // 40 x 30 at 24 bits: a 3654-byte file, past the 2000-byte limit and the old contents.
  std::vector<std::uint32_t> pixels(40 * 30);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
  HBITMAP bitmap = CreateBitmap(40, 30, 1, 24, pixels.data());
  ASSERT_NE(bitmap, nullptr);

  // What a plain save of this picture writes, for comparison.
  bmptest::TempFolder reference;
  ASSERT_EQ(::chown(reference.Path().c_str(), kSaverUid, kSaverGid), 0);
  ASSERT_EQ(SaveAsUser(reference.File("x.bmp"), bitmap, RLIM_INFINITY), 1);
  const Bytes newContents = bmptest::ReadBytes(reference.File("x.bmp"));
  ASSERT_EQ(newContents.size(), 54u + 120 * 30);

  bmptest::TempFolder folder;
  ASSERT_EQ(::chown(folder.Path().c_str(), kSaverUid, kSaverGid), 0);
  c.prepare(folder);
  EXPECT_EQ(SaveAsUser(folder.File(c.savedPath), bitmap, c.fileSizeLimit), c.result);

  const std::string file = folder.File(c.filePath);
  struct stat info {};
  if (c.contents == Contents::Absent) {
    EXPECT_NE(::lstat(file.c_str(), &info), 0);
  } else {
    EXPECT_EQ(bmptest::ReadBytes(file), c.contents == Contents::New ? newContents : kOldContents);
    // The name the user saved to shows the same contents.
    EXPECT_EQ(bmptest::ReadBytes(folder.File(c.savedPath)), bmptest::ReadBytes(file));
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(info.st_nlink, c.links);
    EXPECT_EQ(info.st_uid, c.owner);
    EXPECT_EQ(info.st_gid, kSaverGid);
    struct stat saved {};
    ASSERT_EQ(::lstat(folder.File(c.savedPath).c_str(), &saved), 0);
    EXPECT_EQ(S_ISLNK(saved.st_mode), c.savedPathIsLink);
  }
  EXPECT_EQ(FolderEntries(folder), c.folderAfter);
  DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveOverFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

}  // namespace
