#pragma once
// Fixed screen text goes straight into text video memory, one cell per
// horizontal retrace, without moving the cursor.

#include <string>

namespace ui {

// Writes `text` (CP437 bytes) from (row, column) on in `attribute`. No
// clipping, no wrapping logic: past column 80 the text runs on in the next row.
void writeText(const std::string& text, int row, int column, int attribute);

}  // namespace ui
