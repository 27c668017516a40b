#pragma once
// What the disk manager keeps from one visit to the next: the disk it
// showed and whether its directory table is built.

#include <string>

namespace diskmgr {

struct ViewState {
    std::string viewDisk;  // empty: no disk shown yet
    int dirCount = 0;      // 0: the directory table is not built
};
inline ViewState view;

inline void resetViewState() {
    view = ViewState{};
}

}  // namespace diskmgr
