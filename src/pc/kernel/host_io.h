#pragma once
// The host calls the kernel makes, each returning 0 or the errno of its
// failure, and each taking a failure armed by the fault-injection seam first.

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pc::kernel {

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

int hostStat(const std::filesystem::path& path, struct stat& info);
int hostLstat(const std::filesystem::path& path, struct stat& info);
int hostOpen(const std::filesystem::path& path, int flags, HostFd& fd);
int hostRead(int fd, char* into, size_t count, size_t& done);
int hostWrite(int fd, const char* bytes, size_t count);
int hostRemoveDirectory(const std::filesystem::path& path);
int hostUnlink(const std::filesystem::path& path);
// Renames; with `noReplace` an existing target fails with EEXIST.
int hostRename(const std::filesystem::path& from, const std::filesystem::path& to, bool noReplace);
int hostStatvfs(const std::filesystem::path& path, struct statvfs& info);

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

}  // namespace pc::kernel
