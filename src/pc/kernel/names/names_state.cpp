/*
 * Hands out the drive table, name tables and clock as references into the NamesState record
 * obtained from host::Installed, so callers change shared state.
 */
#include "pc/kernel/names/names_state.h"

#include "pc/kernel/host/installed.h"

namespace pc::kernel::names {

namespace {

NamesState& installed() {
    return host::Installed<NamesState>::record();
}

}  // namespace

DriveTable& driveTable() {
    return installed().driveTable;
}

NameTables& nameTables() {
    return installed().nameTables;
}

LocalClock& localClock() {
    return installed().localClock;
}

}  // namespace pc::kernel::names
