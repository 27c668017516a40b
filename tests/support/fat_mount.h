#pragma once
// A FAT filesystem through FUSE (fusefat) for a test: an image in the
// test's directory, formatted by mkfs.fat and mounted while the FatMount
// lives, then unmounted and its fusefat ended. FAT keeps no owners or modes
// (fchown and fchmod answer ENOSYS), has no unnamed files, and neither
// renames without replacing nor links. Where the machine cannot mount one
// (no /dev/fuse, no fusefat or mkfs.fat, not allowed, a mount that fails),
// mounted() is false and why() says why.

#include <fcntl.h>
#include <signal.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/run_program.h"

namespace support {

class FatMount {
  public:
    explicit FatMount(const std::filesystem::path& dir)
        : image_(dir / "fat.img"), root_(dir / "fat") {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            why_ = "/dev/fuse cannot be opened here";
            return;
        }
        for (const char* tool : {"fusefat", "mkfs.fat", "fusermount"})
            if (runProgram({"sh", "-c", std::string("command -v ") + tool}).status != 0) {
                why_ = std::string(tool) + " is not installed (Debian: fusefat, dosfstools)";
                return;
            }
        std::error_code error;
        std::filesystem::create_directories(root_, error);
        { std::ofstream(image_).flush(); }
        std::filesystem::resize_file(image_, 16 * 1024 * 1024, error);
        if (error || runProgram({"mkfs.fat", image_.string()}).status != 0) {
            why_ = "mkfs.fat cannot format an image";
            return;
        }
        daemon_ = ::fork();
        if (daemon_ == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execlp("fusefat", "fusefat", "-f", "-o", "rw+", image_.c_str(), root_.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        constexpr long fuseMagic = 0x65735546;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            struct statfs fs {};
            if (::statfs(root_.c_str(), &fs) == 0 && fs.f_type == fuseMagic) {
                mounted_ = true;
                return;
            }
            if (::waitpid(daemon_, nullptr, WNOHANG) == daemon_) {
                daemon_ = -1;
                why_ = "fusefat could not mount the image here";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        why_ = "fusefat did not mount the image in time";
    }
    ~FatMount() {
        if (mounted_ && runProgram({"fusermount", "-u", root_.string()}).status != 0)
            runProgram({"umount", root_.string()});
        if (daemon_ <= 0) return;
        // fusefat ends once unmounted; one that does not is ended.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (::waitpid(daemon_, nullptr, WNOHANG) != daemon_) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(daemon_, SIGKILL);
                ::waitpid(daemon_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path image_, root_;
    pid_t daemon_ = -1;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace support
