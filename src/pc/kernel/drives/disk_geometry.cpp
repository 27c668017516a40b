#include "pc/kernel/drives/disk_geometry.h"

#include <algorithm>

namespace pc::kernel::drives {

namespace {

constexpr uint64_t maxClusters = 0xFFFF;
constexpr uint64_t maxSectorsPerCluster = 128;
constexpr uint64_t dosSectorSize = 512;
constexpr uint64_t maxSectorSize = 0x7FFF;

struct Choice {
    uint64_t sectorsPerCluster = 1, bytesPerSector = dosSectorSize, clusters = 0, product = 0;
};

// Takes the geometry when its product comes closer to `freeBytes` than the best so far.
void consider(uint64_t freeBytes, uint64_t sectorsPerCluster, uint64_t bytesPerSector,
              Choice& best) {
    uint64_t cluster = sectorsPerCluster * bytesPerSector;
    uint64_t clusters = std::min(freeBytes / cluster, maxClusters);
    uint64_t product = clusters * cluster;
    if (product > best.product) best = Choice{sectorsPerCluster, bytesPerSector, clusters, product};
}

}  // namespace

DiskGeometry diskGeometry(uint64_t freeBytes, uint64_t totalBytes) {
    // The cluster grows with the disk, as DOS's do: the fewest sectors per
    // cluster that let the free clusters fit in 16 bits.
    uint64_t spc = 1;
    while (spc < maxSectorsPerCluster && freeBytes > spc * maxSectorSize * maxClusters) spc *= 2;
    Choice best{spc, dosSectorSize, 0, 0};
    consider(freeBytes, spc, dosSectorSize, best);
    // Then the sector size that comes closest, from the smallest that lets
    // the clusters fit in 16 bits.
    uint64_t smallest = (freeBytes + spc * maxClusters - 1) / (spc * maxClusters);
    smallest = std::max(smallest, dosSectorSize);
    if (smallest > maxSectorSize) consider(freeBytes, spc, maxSectorSize, best);
    for (uint64_t bps = smallest; bps <= maxSectorSize && best.product < freeBytes; ++bps)
        consider(freeBytes, spc, bps, best);
    DiskGeometry g;
    g.sectorsPerCluster = static_cast<uint16_t>(best.sectorsPerCluster);
    g.bytesPerSector = static_cast<uint16_t>(best.bytesPerSector);
    g.freeClusters = static_cast<uint16_t>(best.clusters);
    uint64_t total = totalBytes / (best.sectorsPerCluster * best.bytesPerSector);
    g.totalClusters = static_cast<uint16_t>(std::min(total, maxClusters));
    return g;
}

}  // namespace pc::kernel::drives
