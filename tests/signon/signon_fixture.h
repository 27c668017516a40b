/*
 * Runs batch text against two throwaway drive directories and gathers its output in a string
 * stream. SetUp prepares the directories, the drive map and the context; runText then opens a DOS
 * session, parses and runs the bytes, and closes the session again. The context and the stream
 * live for the whole test, so a second runText starts with what the first left in them.
 */
#pragma once
// Runner tests on real temporary directories: drive C: (and D:) are fresh
// host directories; the test process's working directory is put back after.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "signon/batch_runner.h"
#include "signon/dos_session.h"
#include "support/pc_fixture.h"

namespace signontest {

class RunnerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = std::filesystem::current_path();
        std::random_device random;
        root = std::filesystem::temp_directory_path() /
               ("torva-signon-test-" + std::to_string(random()) + std::to_string(random()));
        driveC = root / "c";
        driveD = root / "d";
        std::filesystem::create_directories(driveC / "MENU");
        std::filesystem::create_directories(driveD / "WORK");
        drives = {{'C', driveC}, {'D', driveD}};
        std::filesystem::current_path(driveC / "MENU");
        context.out = &out;
    }

    void TearDown() override {
        // Covers a runText that an exception left before its own closing call.
        signon::endDosSession();
        // Leaves the tree before it is deleted.
        std::filesystem::current_path(saved_);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    signon::BatchEnd runText(const std::string& bytes) {
        signon::startDosSession(drives);
        signon::BatchEnd end = signon::runBatch(signon::parseBatch(bytes), context);
        signon::endDosSession();
        return end;
    }

    std::filesystem::path root, driveC, driveD;
    std::map<char, std::filesystem::path> drives;
    std::ostringstream out;
    signon::BatchContext context;

  private:
    std::filesystem::path saved_;
};

}  // namespace signontest
