#pragma once
// The host calls the kernel makes: every file-system call of the kernel is
// one of these. Each returns 0 or the errno of its failure, takes a failure
// armed by the fault-injection seam first (fault_injection.h), and retries
// a call that a signal interrupted (EINTR), here and nowhere else.

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <time.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pc::kernel::host {

// An owned host file descriptor, closed when it goes.
class HostFd {
  public:
    HostFd() = default;
    explicit HostFd(int fd) : fd_(fd) {}
    HostFd(HostFd&& other) noexcept : fd_(other.release()) {}
    HostFd& operator=(HostFd&& other) noexcept;
    HostFd(const HostFd&) = delete;
    HostFd& operator=(const HostFd&) = delete;
    ~HostFd();

    int get() const { return fd_; }
    int release();
    // Closes now; the errno of a failed close, else 0.
    int close();

  private:
    int fd_ = -1;
};

// Opening. Every descriptor is close-on-exec; `mode` is for a new file.
int hostOpen(const std::filesystem::path& path, int flags, HostFd& fd, mode_t mode = 0666);
int hostOpenAt(int directory, const char* name, int flags, HostFd& fd, mode_t mode = 0666);
// Takes O_NONBLOCK off an open descriptor.
int hostMakeBlocking(int fd);

// Reading and writing whole counts: a read stops short only at the end of
// the file; a write is done whole or fails.
int hostRead(int fd, char* into, size_t count, size_t& done);
int hostWrite(int fd, const char* bytes, size_t count);
// Up to `count` bytes from `from` to `to` at their file positions, inside
// the host (it may share or offload them); `done` 0 at the source's end.
int hostCopyFileRange(int from, int to, size_t count, size_t& done);
int hostSeek(int fd, off_t offset, int whence, off_t& at);

// Flushing: the whole file (or directory) to the disk, and write-back of a
// range started without waiting for it.
int hostFsync(int fd);
int hostSyncFileRange(int fd, off_t from, off_t count);

// A file's details.
int hostFchmod(int fd, mode_t mode);
int hostFchown(int fd, uid_t owner, gid_t group);
int hostFutimens(int fd, const struct timespec times[2]);
int hostFstat(int fd, struct stat& info);
int hostStatAt(int directory, const char* name, struct stat& info, int flags);
int hostStat(const std::filesystem::path& path, struct stat& info);
int hostLstat(const std::filesystem::path& path, struct stat& info);
int hostStatvfs(const std::filesystem::path& path, struct statvfs& info);
// `mode` as access(2) takes it (X_OK ...).
int hostAccess(const std::filesystem::path& path, int mode);
// The path with every link, "." and ".." resolved; the file must exist.
int hostRealPath(const std::filesystem::path& path, std::filesystem::path& resolved);

// Names in directories.
int hostLinkAt(int fromDirectory, const char* from, int toDirectory, const char* to, int flags);
// `flags` as renameat2 takes them (RENAME_NOREPLACE).
int hostRenameAt(int fromDirectory, const char* from, int toDirectory, const char* to,
                 unsigned flags);
int hostUnlinkAt(int directory, const char* name, int flags);
int hostRemoveDirectory(const std::filesystem::path& path);
int hostUnlink(const std::filesystem::path& path);
// Renames; with `noReplace` an existing target fails with EEXIST.
int hostRename(const std::filesystem::path& from, const std::filesystem::path& to, bool noReplace);
// Every entry of the open directory `fd` but "." and "..", with the type
// the directory gives it (DT_REG, DT_DIR, DT_LNK, DT_UNKNOWN ...).
int hostListDirectory(int fd,
                      const std::function<void(std::string_view name, unsigned char type)>& each);

// The working directory.
int hostChangeDirectory(const std::filesystem::path& path);
int hostCurrentDirectory(std::filesystem::path& path);

// For a signal handler: removes a name, async-signal-safe, beside the seam.
void hostUnlinkAtInSignal(int directory, const char* name);

// Whether the calling user may write an entry: as root, some write bit must
// be set; otherwise the owner, group or other bits, as access(W_OK) reads
// them. Taken once per listing, since it asks the host for the user's groups.
struct WriteCheck {
    uid_t user = 0;
    std::vector<gid_t> groups;  // the effective group first

    static WriteCheck ofCurrentUser();
    bool mayWrite(const struct stat& info) const;
};
bool userMayWrite(const struct stat& info);

}  // namespace pc::kernel::host
