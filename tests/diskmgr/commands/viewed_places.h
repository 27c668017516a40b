#pragma once
// Where the list viewer and the print command find their file and what
// they leave behind: the DOS default drive and current directories before,
// while and after they run, for the root, a subdirectory and another disk.
// A file READ.ME in each place says by its text which one was opened.

#include <string>
#include <vector>

#include "viewed_files_fixture.h"

namespace diskmgrtest {

struct PlaceCase {
    const char* name;
    bool rootHasSubdirectories;  // false: the view's path is empty
    std::string entryDisk, entryDir, viewDisk, viewDir;
    std::string before, during, after;  // dosPlaces()
    std::string text;                   // the first line of the file opened
};

inline const std::vector<PlaceCase>& placeCases() {
    static const std::vector<PlaceCase> all = {
        {"the root of a disk without subdirectories", false, "C:", "", "C:", "",  //
         "C: C:\\ D:\\", "C: C:\\ D:\\", "C: C:\\ D:\\", "root of C"},
        {"the root, entered from a subdirectory", true, "C:", "WORK", "C:", "", "C: C:\\WORK D:\\",
         "C: C:\\ D:\\", "C: C:\\WORK D:\\", "root of C"},
        {"a subdirectory", true, "C:", "WORK", "C:", "SUB",  //
         "C: C:\\WORK D:\\", "C: C:\\SUB D:\\", "C: C:\\WORK D:\\", "SUB of C"},
        // The way back changes to \WORK on the viewed disk, which is the
        // default drive until the entry disk is selected again.
        {"a subdirectory of another disk", true, "C:", "WORK", "D:", "SUB", "C: C:\\WORK D:\\",
         "D: C:\\WORK D:\\SUB", "C: C:\\WORK D:\\WORK", "SUB of D"},
        {"the root of another disk", true, "C:", "WORK", "D:", "", "C: C:\\WORK D:\\",
         "D: C:\\WORK D:\\", "C: C:\\WORK D:\\WORK", "root of D"},
    };
    return all;
}

// Prepares the drives afresh, the DOS state at entry and the view of `c`.
inline void preparePlace(ViewedFiles& f, const PlaceCase& c) {
    f.reboot();
    for (char drive : {'C', 'D'})
        for (const char* name : {"SUB", "WORK", "READ.ME"})
            fs::remove_all(f.driveRoot(drive) / name);
    if (c.rootHasSubdirectories)
        for (char drive : {'C', 'D'}) {
            f.putFile(drive, "SUB/READ.ME", std::string("SUB of ") + drive + "\r\n");
            f.putFile(drive, "WORK/OTHER.TXT", "other\r\n");
        }
    for (char drive : {'C', 'D'})
        f.putFile(drive, "READ.ME", std::string("root of ") + drive + "\r\n");
    f.enterAt(c.entryDisk, c.entryDir);
    f.viewFiles(c.viewDisk, c.viewDir, {"READ.ME"}, 1, !c.rootHasSubdirectories);
}

}  // namespace diskmgrtest
