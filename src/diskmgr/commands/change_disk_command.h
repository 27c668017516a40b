#pragma once
// F5 "Disk": another disk becomes the viewed disk.

namespace diskmgr::commands {

// Asks "Enter New Disk (A-M): " on the message line. One letter, A to Z in
// either case, other than the viewed disk's makes that disk the viewed one,
// at its root, both tables to be read again and both columns on their first
// pages; anything else, and Esc, changes nothing. Whether the disk exists
// shows in the requests that follow.
void changeDiskCommand();

}  // namespace diskmgr::commands
