#pragma once
// F8 "Copy": the file under the cursor is copied by the command processor.

namespace diskmgr::commands {

// Asks "Copy File NAME to ?" on the message line. One character is taken
// as a disk; a longer target is completed (copy_target.h). Esc and an empty
// answer copy nothing. An invalid target or a copy that was not made shows
// "UNABLE TO COPY" until a key is pressed. The tables are left as they are.
void copyCommand();

}  // namespace diskmgr::commands
