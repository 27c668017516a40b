#pragma once
// Test fixture: the headless machine alone. Drive C: is a fresh temporary
// directory, which is also the directory the machine starts in.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "pc/headless/headless_host.h"
#include "pc/machine/key_codes.h"
#include "pc/pc.h"

namespace support {

struct CursorInfo {
    int row, column;  // 1-based
    int startLine, endLine;
    bool hidden;
};

// What the screen shows, read back from the active video memory.
std::string screenText(int row);            // the 80 characters of a row
std::string screenText(int row, int column, int length);
int charAt(int row, int column);
int attrAt(int row, int column);
CursorInfo cursor();

std::string readHostFile(const std::filesystem::path& path);
void writeHostFile(const std::filesystem::path& path, const std::string& bytes);

class PcFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots again, e.g. as a monochrome adapter or with more drives.
    virtual void reboot(bool monochrome = false);

    // Runs `part` of the program until it returns or the key script is used up.
    // Returns true when it returned by itself.
    bool run(const std::function<void()>& part);

    pc::headless::HeadlessHost host;
    std::filesystem::path dir;  // C:\ and the start-up directory
    pc::BootOptions options;
};

}  // namespace support
