/*
 * Fills the tables from a DOS directory search. startSearch loads the registers, forEachFound
 * raises the calls, and each entry is read out of the shared transfer area by the add functions.
 * Paths come from the view, so it must be set before a search starts; the scans also write back
 * the file total and, for a directory scan, the viewed place.
 */
#include "diskmgr/scans.h"

#include "diskmgr/columns.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/found_entry.h"
#include "diskmgr/sort_files.h"
#include "diskmgr/view_state.h"
#include "dos/data_segment.h"
#include "dos/dos_registers.h"
#include "doscall/call_dos.h"

namespace diskmgr {

namespace {

namespace fileAttribute = dos::fileAttribute;

constexpr int everyKindOfEntry = fileAttribute::readOnly | fileAttribute::hidden |
                                 fileAttribute::system | fileAttribute::directory |
                                 fileAttribute::archive;
constexpr int notAnOrdinaryFile = fileAttribute::readOnly | fileAttribute::hidden |
                                  fileAttribute::system | fileAttribute::volumeLabel |
                                  fileAttribute::directory;

// Raises the prepared find first, then find next, handing every entry
// found to `take`; the first failed call ends it (no more files silently,
// other errors shown by callDos first).
template <class Take>
void forEachFound(Take take) {
    for (;;) {
        doscall::callDos();
        // A failed find first ends the loop too, so an empty directory leaves the tables as they
        // were cleared.
        if (!dos::regs.status().isSuccess()) return;
        // Runs before find next, which overwrites the transfer area with the following entry.
        take();
        dos::regs.ah = dos::dosFunction::findNext;
    }
}

void takeOrdinaryFile() {
    if ((foundAttributes() & notAnOrdinaryFile) == 0) addFileEntry();
}

void clearFileTable() {
    tables().fileCount = 0;
    view.dirSpace = 0;
}

}  // namespace

void startSearch() {
    dos::blankTransferArea();
    dos::setSearchSpec(view.viewDisk + view.viewDirPath + "*.*");
    dos::regs.ah = dos::dosFunction::setTransferArea;
    // DX serves two calls in turn: the transfer area for this one, then the search pattern for
    // find first. The call must therefore come between the two settings.
    dos::setDx(dos::place::transferArea);
    doscall::callDos();
    dos::regs.ah = dos::dosFunction::findFirst;
    dos::setDx(dos::place::searchSpec);
    dos::regs.cl = everyKindOfEntry;
    dos::regs.ch = dos::findArea::extendedMarker;  // sizes of 4 GiB and more exact too
}

void scanFiles() {
    startSearch();
    // addFileEntry appends and adds to dirSpace, so both must start at zero or a second scan would
    // add to the first.
    clearFileTable();
    forEachFound(takeOrdinaryFile);
}

void scanDirectories() {
    tables().dirCount = 1;
    tables().dirNames[1] = std::string(11, ' ');
    view.dirWindowEnd = windowRows;
    // Set before startSearch, which builds the pattern from it.
    view.viewDirPath = "\\";
    startSearch();
    clearFileTable();
    // The root is listed once for both tables: on a large root the listing
    // is the whole cost of the scan.
    forEachFound([] {
        // At most one of the two takes an entry, since the directory bit rules out an ordinary
        // file.
        addDirectoryEntry();
        takeOrdinaryFile();
    });
    view.viewDirName = "";
    if (tables().dirCount == 1)
        view.viewDirPath = "";
    else
        sortDirectoryNames();
}

void addFileEntry() {
    // Files past the limit are left out of dirSpace as well, so the total matches the table.
    if (tables().fileCount >= maxFiles) return;
    const int i = ++tables().fileCount;
    const auto at = static_cast<size_t>(i);
    tables().fileNames[at] = foundNameField();
    const size_t nul = tables().fileNames[at].find('\0');
    // Stored from 1: "A.TXT" has its NUL at index 5, giving 6. Without a NUL the end lies just
    // past the field, so bareName returns all of it.
    tables().fileNameEnds[at] =
        static_cast<int>(nul == std::string::npos ? tables().fileNames[at].size() : nul) + 1;
    tables().fileSizes[at] = foundFileSize();
    const int date = foundDate();
    const int low = date & 0xFF, high = date >> 8;
    // The month straddles the two bytes. For 0ECFh, high is 14 and low is 207: year 14 / 2 + 80 =
    // 87, month 0 * 8 + 192 / 32 = 6, day 15.
    tables().fileYears[at] = high / 2 + 80;
    tables().fileMonths[at] = (high & 1) * 8 + (low & 0xE0) / 32;
    tables().fileDays[at] = low & 0x1F;
    view.dirSpace += tables().fileSizes[at];
}

void addDirectoryEntry() {
    if ((foundAttributes() & fileAttribute::directory) == 0) return;
    // The root entry counts towards the limit, which leaves room for 99 subdirectories.
    if (tables().dirCount >= maxDirectories) return;
    const std::string field = foundNameField();
    tables().dirNames[static_cast<size_t>(++tables().dirCount)] = field.substr(0, field.find('\0'));
}

}  // namespace diskmgr
