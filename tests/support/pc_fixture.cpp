/*
 * Boots the headless machine on a fresh temporary directory and reads results back from its
 * memory. SetUp fills the boot options and calls reboot, which boots with whatever the options
 * then hold, so a test can change them and boot again. The text and attribute helpers find their
 * bytes in the active video segment through cell, while cursor reads the BIOS data area.
 */
#include "support/pc_fixture.h"

#include <fstream>
#include <random>
#include <sstream>


namespace support {

namespace {

uint16_t video() { return pc::machine().videoSegment(); }
// Each cell takes two bytes, character then attribute, so a row of 80 is 160 bytes: row 2, column
// 3 gives 160 + 4 = 164.
uint16_t cell(int row, int column) { return static_cast<uint16_t>((row - 1) * 160 + (column - 1) * 2); }

}  // namespace

std::string screenText(int row) { return screenText(row, 1, 80); }

std::string screenText(int row, int column, int length) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        uint16_t at = static_cast<uint16_t>(cell(row, column) + 2 * i);
        out.push_back(static_cast<char>(pc::machine().peekByte(video(), at)));
    }
    return out;
}

int charAt(int row, int column) { return pc::machine().peekByte(video(), cell(row, column)); }

int attrAt(int row, int column) {
    return pc::machine().peekByte(video(), static_cast<uint16_t>(cell(row, column) + 1));
}

CursorInfo cursor() {
    auto& m = pc::machine();
    uint16_t position = m.peekWord(pc::layout::biosDataSegment, pc::layout::cursorPositionWord);
    uint16_t shape = m.peekWord(pc::layout::biosDataSegment, pc::layout::cursorShapeWord);
    int start = shape >> 8;
    return CursorInfo{(position >> 8) + 1, (position & 0xFF) + 1, start & 0x1F, shape & 0x1F,
                      (start & 0x20) != 0};
}

std::string readHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeHostFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void PcFixture::SetUp() {
    std::random_device random;
    dir = std::filesystem::temp_directory_path() /
          ("torva-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(dir);
    options.drives = {{'C', dir}};
    options.workingDirectory = dir;
    reboot(false);
}

void PcFixture::TearDown() {
    pc::shutdown();
    std::error_code ignored;
    // A test may have taken write permission off its directory; an ordinary user could not empty
    // it then.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir, ignored);
}

void PcFixture::reboot(bool monochrome) {
    options.monochrome = monochrome;
    pc::boot(host, options);
}

bool PcFixture::run(const std::function<void()>& part) {
    try {
        part();
        return true;
    } catch (const pc::headless::ScriptEnded&) {
        return false;
    }
}

}  // namespace support
