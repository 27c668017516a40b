#pragma once
// The long name of the entry under the cursor, on the status side below
// the status block: "Long Name:" on row 12 and the name from row 13, 24
// characters a row in columns 2 to 25, down to row 23 (264 characters,
// room for any host name). DOS gives it whole (714Eh through callDos, for
// that one entry), so a name gone or changed since the listing gives blank
// rows, never another file's name, and a host name holding a "\" shows as
// it is.

namespace diskmgr {

// Rows 12 to 23 drawn for the entry under the cursor; blank when the cursor
// stands on no entry (or the root entry) and when the long name is, byte
// for byte, the 8.3 name the column shows, so that a host of DOS names only
// looks as it always did.
void drawLongNameRows();

}  // namespace diskmgr
