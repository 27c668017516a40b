/*
 * Orders the file table and the directory names in place through one shared gapSort, which knows
 * entries only by their 1-based index: one callback says which entry goes first, the other
 * exchanges two of them. The file sorts share swapFileEntries, while the directory sort swaps the
 * names alone.
 */
#include "diskmgr/sort_files.h"

#include <utility>

#include "diskmgr/entry_tables.h"

namespace diskmgr {

namespace {

size_t at(int i) {
    return static_cast<size_t>(i);
}

// Sorts entries 1 to n: `before(a, b)` says entry a sorts before entry b.
template <class Before, class Exchange>
void gapSort(int n, Before before, Exchange exchange) {
    int gap = n;
    // With n = 5 the gaps run 3, 2, 1, and the last pass compares neighbours; with n of 0 or 1 no
    // pass runs.
    while (gap > 1) {
        gap = (gap + 1) / 2;
        for (int i = 1; i <= n - gap; ++i)
            for (int j = i; j >= 1; j -= gap)
                if (before(j + gap, j)) exchange(j, j + gap);
    }
}

template <class Before>
void sortFiles(Before before) {
    gapSort(tables().fileCount, before, swapFileEntries);
}

}  // namespace

std::string extensionOf(int i) {
    const std::string name = bareName(i);
    const int length = static_cast<int>(name.size());
    // Position p (1-based) holds a point; a position below 1 never does.
    auto pointAt = [&](int p) { return p >= 1 && name[static_cast<size_t>(p - 1)] == '.'; };
    // Three characters are tried first, so "A.B.C" gives "B.C" and not "C" with two blanks.
    if (pointAt(length - 3)) return name.substr(name.size() - 3);
    if (pointAt(length - 1)) return name.substr(name.size() - 1) + "  ";
    if (pointAt(length - 2)) return name.substr(name.size() - 2) + " ";
    return "   ";
}

long dateKey(int i) {
    // The weights keep month and year ends in order: 31 January adds 62 and 1 February 63; 31
    // December adds 403 and the next 1 January 407.
    return tables().fileYears[at(i)] * 375L + tables().fileMonths[at(i)] * 31L +
           tables().fileDays[at(i)];
}

void sortFilesByName() {
    sortFiles([](int a, int b) { return tables().fileNames[at(a)] < tables().fileNames[at(b)]; });
}

void sortFilesByExtension() {
    sortFiles([](int a, int b) {
        const int byExtension = extensionOf(a).compare(extensionOf(b));
        if (byExtension != 0) return byExtension < 0;
        return tables().fileNames[at(a)] < tables().fileNames[at(b)];
    });
}

void sortFilesBySize() {
    sortFiles([](int a, int b) { return tables().fileSizes[at(a)] < tables().fileSizes[at(b)]; });
}

void sortFilesByDate() {
    sortFiles([](int a, int b) { return dateKey(a) < dateKey(b); });
}

void sortDirectoryNames() {
    gapSort(
        tables().dirCount,
        [](int a, int b) { return tables().dirNames[at(a)] < tables().dirNames[at(b)]; },
        [](int a, int b) { std::swap(tables().dirNames[at(a)], tables().dirNames[at(b)]); });
}

}  // namespace diskmgr
