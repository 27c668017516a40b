#pragma once
// How a process running a program of the machine tells the process that
// started it that another program has taken its place (the overlay start,
// as the menu starts the phone program): the waiting parent then knows that
// the child's end is that program's, not the menu's.
//
// The parent hands the child the write end of a pipe and names its number
// in the environment variable below. The child takes it at its start
// (close-on-exec, the variable removed, so no program it starts inherits
// either), writes `replacedByte` just before the replacement, and
// `replacementFailedByte` when the replacement did not happen after all.
// The last of these bytes in the pipe when the child has ended is the answer.
//
// The same pipe carries notes: a line for the parent to show once the child
// has ended (why the site menu was not used), sent as `noteByte`, the text
// without control bytes, and a line feed.

namespace pc {

inline constexpr const char* replacementReportVariable = "TORVA_REPLACEMENT_REPORT";
inline constexpr char replacedByte = 'R';
inline constexpr char replacementFailedByte = 'F';
inline constexpr char noteByte = 'N';

}  // namespace pc
