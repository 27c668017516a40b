#pragma once
// Runs part of a test as a user without privileges: root passes checks
// that a user fails (writing into a read-only directory, linking a file
// by its descriptor). As root, the part runs in a child process that has
// become the user "nobody" (the test's directory handed to it first, but
// for the entries in `notHandedOver`, which stay another owner's); as
// anyone else, in the test itself. The part's failures are the test's.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace support {

// False (with the reason in `why`) when the part cannot run as a user here.
inline bool asUnprivilegedUser(const std::filesystem::path& dir, const std::function<void()>& part,
                               std::string& why,
                               const std::vector<std::filesystem::path>& notHandedOver = {}) {
    if (::geteuid() != 0) {
        part();
        return true;
    }
    const struct passwd* user = ::getpwnam("nobody");
    if (!user) {
        why = "there is no user \"nobody\" to run as";
        return false;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (std::find(notHandedOver.begin(), notHandedOver.end(), entry.path()) ==
                notHandedOver.end() &&
            ::lchown(entry.path().c_str(), user->pw_uid, user->pw_gid) != 0) {
            why = "cannot hand " + entry.path().string() + " to nobody";
            return false;
        }
    if (::chown(dir.c_str(), user->pw_uid, user->pw_gid) != 0) {
        why = "cannot hand the test directory to nobody";
        return false;
    }
    const ::testing::TestResult* result =
        ::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int failuresBefore = result->total_part_count();
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) {
        why = "cannot fork";
        return false;
    }
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user->pw_gid) != 0 ||
            ::setuid(user->pw_uid) != 0)
            ::_exit(2);
        part();
        std::fflush(nullptr);
        ::_exit(result->total_part_count() == failuresBefore ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    // Back to root's, so that the test's directory can be removed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        [[maybe_unused]] int ignored = ::lchown(entry.path().c_str(), 0, 0);
    [[maybe_unused]] int ignored = ::chown(dir.c_str(), 0, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        why = "cannot become nobody";
        return false;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run as nobody failed (its failures are above)";
    return true;
}

}  // namespace support
