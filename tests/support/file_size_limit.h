#pragma once
// Lets files grow only to `bytes` while it lives: a disk that fills up
// part-way through a write, for root as for anyone. The program under test
// must keep SIGXFSZ from ending the process itself; this helper leaves the
// signal alone.

#include <sys/resource.h>

namespace support {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &kept_);
        rlimit limit = kept_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &kept_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit kept_{};
};

}  // namespace support
