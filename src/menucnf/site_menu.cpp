/*
 * Finds the first site menu in the configured directories, checks it and saves a copy as the
 * user's MENU.CNF. A reason for refusing it is kept in menuCnf and reported, and nothing is saved
 * then.
 */
#include "menucnf/site_menu.h"

#include <cstdlib>
#include <string>

#include "dos/host_file_read.h"
#include "dos/program_file_save.h"
#include "dos/replacement_report.h"
#include "menucnf/menu_cnf.h"
#include "menucnf/menu_cnf_format.h"
#include "menucnf/menu_cnf_records.h"

namespace menucnf {

namespace {

// Why the site menu read as `site` is not to be used; empty when it is.
std::string problemOf(const dos::HostFileRead& site) {
    if (site.outcome == dos::HostFileRead::Outcome::Failed) return site.problem;
    std::string joined;
    // Cut to 43 records because a longer file is judged by these alone; a shorter one passes whole
    // and is reported as too short.
    for (const std::string& problem : soundnessProblems(site.bytes.substr(0, fileLength)))
        joined += (joined.empty() ? "" : "; ") + problem;
    return joined;
}

}  // namespace

std::vector<std::filesystem::path> siteMenuPlaces(const char* xdgConfigDirs) {
    std::string list = xdgConfigDirs == nullptr ? "" : xdgConfigDirs;
    if (list.empty()) list = "/etc/xdg";
    std::vector<std::filesystem::path> places;
    size_t start = 0;
    // With "/a:b:/c" the turns start at 0, 3 and 5, and the relative "b" is dropped. The last turn
    // sets start past the size, which ends the loop. If every entry is relative the result is
    // empty; /etc/xdg does not step in.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::filesystem::path directory = list.substr(start, end - start);
        if (directory.is_absolute()) places.push_back(directory / "torva" / fileName);
        start = end + 1;
    }
    return places;
}

bool copySiteMenu() {
    // Drops the message of an earlier call, so a set text belongs to this one.
    menuCnf.siteMenuProblem.clear();
    for (const std::filesystem::path& place : siteMenuPlaces(std::getenv("XDG_CONFIG_DIRS"))) {
        const dos::HostFileRead site = dos::readHostFile(place, siteMenuLimit);
        if (site.outcome == dos::HostFileRead::Outcome::Missing) continue;
        // The first one found wins, also when it cannot be used.
        const std::string problem = problemOf(site);
        if (!problem.empty()) {
            menuCnf.siteMenuProblem =
                place.string() + ": not used (" + problem + "); the built-in menu was taken";
            dos::reportNote(menuCnf.siteMenuProblem);
            return false;
        }
        // Saves all the bytes read, including those after record 43.
        dos::saveFile(fileName, site.bytes);
        return true;
    }
    return false;
}

}  // namespace menucnf
