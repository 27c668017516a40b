#pragma once
// MENU.CNF in the current directory: reading it into the configuration and
// writing the configuration back.

namespace config {

// False when there is no usable MENU.CNF (missing, or too short for record 1).
bool loadConfiguration();
// Writes records 1-43 beside the old file and renames the new one into
// place, keeping every byte after record 43.
void saveConfiguration();

}  // namespace config
