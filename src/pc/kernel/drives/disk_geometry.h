#pragma once
// The disk geometry that DOS's free-space call (36h) reports for a host
// filesystem: sectors per cluster, free clusters, bytes per sector and
// total clusters, 16-bit fields all.

#include <cstdint>

namespace pc::kernel::drives {

struct DiskGeometry {
    uint16_t sectorsPerCluster = 1, freeClusters = 0, bytesPerSector = 512, totalClusters = 0;
};

// Sectors per cluster a power of two from 1 to 128, as DOS has them: the
// fewest that let the free clusters fit in 16 bits, so it changes only with
// the size of the free space. Bytes per sector from 512 up to 7FFFh (so CH
// never holds 80h or more after the call): of those the size whose product
// with the clusters comes closest to `freeBytes` without going above it,
// DOS's usual 512 when it does as well as any. A disk with more free bytes
// than the fields can hold reports the most they hold. The total counts
// clusters of the same size, at most FFFFh.
DiskGeometry diskGeometry(uint64_t freeBytes, uint64_t totalBytes);

}  // namespace pc::kernel::drives
