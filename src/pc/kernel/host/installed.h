#pragma once
// A room's record while the kernel is installed. The kernel's state is one
// record (kernel.cpp), built at install and gone at uninstall; each room
// of it keeps its own part, of a type of its own, in one of these, so that
// no room sees the rooms above it. The holder's construction makes the
// room's record and its destruction takes it away; the room reaches the
// record there is through `record()`.

#include <optional>
#include <stdexcept>
#include <utility>

namespace pc::kernel::host {

template <class Record>
class Installed {
  public:
    template <class... Args>
    explicit Installed(Args&&... args) {
        if (current_) throw std::logic_error("DOS is installed already");
        current_ = &record_.emplace(std::forward<Args>(args)...);
    }
    // The record stays the room's while it goes (a signal may come meanwhile).
    ~Installed() {
        record_.reset();
        current_ = nullptr;
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    // Only valid between install and uninstall.
    static Record& record() {
        if (!current_) throw std::logic_error("DOS is not installed");
        return *current_;
    }
    // The record, or none; for a signal handler, which must not throw.
    static Record* recordIfAny() noexcept { return current_; }

  private:
    std::optional<Record> record_;
    static inline Record* current_ = nullptr;
};

}  // namespace pc::kernel::host
