// Drives as DOS reports them: selecting the default drive, the current
// drive and directory, the free space.

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include "dos_calls.h"
#include "pc/kernel/drives/disk_geometry.h"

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
    EXPECT_EQ(chdir("mixe~q1n\\Sub"), 0);
    EXPECT_EQ(cwd(), "MIXE~Q1N\\SUB");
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
    EXPECT_EQ(r.ax & (r.ax - 1), 0) << r.ax;  // a power of two
    EXPECT_LE(r.ax, 128);
    EXPECT_EQ(freeSpace(3).ax, r.ax);  // drive 3 = C: is the default here
}

TEST(DiskGeometry, ComesAsCloseAsTheFieldsAllowNeverAbove) {
    using pc::kernel::drives::diskGeometry;
    constexpr uint64_t most = uint64_t{128} * 0x7FFF * 0xFFFF;
    struct Case {
        uint64_t freeBytes;
        uint64_t product;  // what AX * BX * CX must come to
    } cases[] = {
        {0, 0},
        {511, 0},
        {512, 512},
        {1000, 1000},
        {33554432, 33554432},        // 32 MiB: 512-byte sectors still do
        {70000000, 70000000},        // no power of two, but exact
        {80000000000, 80000000000},  // 80 GB
        {123456789012, 0},           // 0: as close as may be
        {1000000007, 0},             // a prime
        {most, most},
        {most + 1, most},
        {uint64_t{1} << 50, most},  // a petabyte: the most the fields hold
    };
    for (const auto& c : cases) {
        auto g = diskGeometry(c.freeBytes, c.freeBytes * 2);
        uint64_t spc = g.sectorsPerCluster, bps = g.bytesPerSector;
        uint64_t product = spc * g.freeClusters * bps;
        EXPECT_EQ(spc & (spc - 1), 0u) << c.freeBytes;
        EXPECT_LE(spc, 128u) << c.freeBytes;
        EXPECT_GE(bps, 512u) << c.freeBytes;
        EXPECT_LT(bps, 0x8000u) << c.freeBytes;  // CH stays below 80h
        EXPECT_LE(product, c.freeBytes) << c.freeBytes;
        if (c.product != 0 || c.freeBytes < 512) {
            EXPECT_EQ(product, c.product) << c.freeBytes;
        } else {
            EXPECT_LT(c.freeBytes - product, c.freeBytes / 1000000) << c.freeBytes;
        }
        uint64_t total = std::min<uint64_t>(c.freeBytes * 2 / (spc * bps), 0xFFFF);
        EXPECT_EQ(g.totalClusters, total) << c.freeBytes;
        // The cluster does not change as a few files come and go.
        if (c.freeBytes > 1000000 && c.freeBytes < most) {
            EXPECT_EQ(diskGeometry(c.freeBytes - 40960, c.freeBytes * 2).sectorsPerCluster, spc)
                << c.freeBytes;
        }
    }
    // DOS's own 512-byte sectors whenever they do as well as any.
    auto small = diskGeometry(4096 * 1000, 4096 * 2000);
    EXPECT_EQ(small.bytesPerSector, 512);
    EXPECT_EQ(small.sectorsPerCluster, 1);
    EXPECT_EQ(small.freeClusters, 8000);
}

TEST_F(Disk, FreeSpaceOfAnInvalidDriveIsFFFFh) {
    for (uint8_t invalid : {1, 2, 4, 27}) {
        CpuRegisters r = freeSpace(invalid);
        EXPECT_EQ(r.ax, 0xFFFF) << int(invalid);
        EXPECT_FALSE(r.carry);
    }
}

}  // namespace
