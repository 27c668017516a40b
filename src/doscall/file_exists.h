#pragma once
// Disk questions on top of callDos.

namespace doscall {

// Input ui::field.fieldText (a file name, with or without drive and path);
// output ui::keys.keyText "Y" or "N".
void fileExists();

}  // namespace doscall
