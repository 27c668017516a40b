// Drives as DOS reports them: selecting the default drive, the current
// drive and directory, the free space.

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include "dos_calls.h"

namespace {

using namespace kerneltest;

class Disk : public DosTest {
  protected:
    CpuRegisters freeSpace(uint8_t drive) {
        CpuRegisters r;
        r.setAh(0x36);
        r.setDl(drive);
        return dos(r);
    }
};

TEST_F(Disk, SelectDiskIgnoresInvalidDrives) {
    options.drives['E'] = dir;
    reboot();
    CpuRegisters r;
    r.setAh(0x0E);
    r.setDl(4);
    EXPECT_EQ(dos(r).al(), 26);
    EXPECT_EQ(currentDrive(), 4);
    for (uint8_t invalid : {0, 1, 3, 25, 26, 200}) {
        selectDrive(invalid);
        EXPECT_EQ(currentDrive(), 4) << int(invalid);
    }
}

TEST_F(Disk, CurrentDirectoryComesBackUpperCaseAndWithoutItsRoot) {
    makeDir("Mixed Case/sub");
    EXPECT_EQ(cwd(), "");
    EXPECT_EQ(cwd(3), "");
    EXPECT_EQ(chdir("mixedc~1\\Sub"), 0);
    EXPECT_EQ(cwd(), "MIXEDC~1\\SUB");
    for (uint8_t invalid : {1, 2, 4, 27, 255}) EXPECT_EQ(cwd(invalid), "!15") << int(invalid);
}

TEST_F(Disk, FreeSpaceComesCloseToTheHostsFigure) {
    struct statvfs info;
    ASSERT_EQ(::statvfs(dir.c_str(), &info), 0);
    CpuRegisters r = freeSpace(0);
    ASSERT_FALSE(r.carry);
    uint64_t reported = uint64_t{r.ax} * r.bx * r.cx;
    // Another process may write meanwhile; compare with the figure read just before.
    uint64_t hostFree = uint64_t{info.f_bavail} * info.f_frsize;
    uint64_t cluster = uint64_t{r.ax} * r.cx;
    EXPECT_LE(reported, hostFree + hostFree / 100 + cluster);
    EXPECT_GE(reported + cluster + hostFree / 100, hostFree);
    EXPECT_EQ(freeSpace(3).ax, r.ax);  // drive 3 = C: is the default here
}

TEST_F(Disk, FreeSpaceOfAnInvalidDriveIsFFFFh) {
    for (uint8_t invalid : {1, 2, 4, 27}) {
        CpuRegisters r = freeSpace(invalid);
        EXPECT_EQ(r.ax, 0xFFFF) << int(invalid);
        EXPECT_FALSE(r.carry);
    }
}

}  // namespace
