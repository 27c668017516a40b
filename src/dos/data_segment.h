#pragma once
// Fixed places in the program's data segment for the buffers DOS reads and
// writes, so the register set carries real offsets.

#include <cstdint>
#include <string>

namespace dos {

namespace place {
constexpr uint16_t transferArea = 0x0100;     // the transfer area, extended (dos::findArea)
constexpr uint16_t searchSpec = 0x0140;       // NUL-terminated find pattern (up to 128)
constexpr uint16_t pathText = 0x01C0;         // NUL-terminated path for 39h-41h, 56h old name
constexpr uint16_t secondPathText = 0x0240;   // 56h new name (ES:DI)
constexpr uint16_t directoryBuffer = 0x02C0;  // 64-byte buffer of 47h
constexpr uint16_t execBlock = 0x0300;        // 14-byte EXEC parameter block
constexpr uint16_t programPath = 0x0320;      // EXEC program path
constexpr uint16_t commandTail = 0x03A0;      // EXEC command tail (count, text, CR)
constexpr uint16_t firstFcb = 0x0440;
constexpr uint16_t secondFcb = 0x0480;
constexpr uint16_t messageText = 0x0500;     // "$"-terminated text for 09h
constexpr uint16_t longPath = 0x0600;        // 7160h's answer, extended (dos::longPathArea)
constexpr uint16_t longFindRecord = 0x1700;  // 714Eh's record of the entry found (dos::longFindRecord)
}  // namespace place

// The program's data segment (DS).
uint16_t dataSegment();
// Reading and writing the program's data at an offset.
void putBytes(uint16_t offset, const std::string& bytes);
std::string getBytes(uint16_t offset, size_t count);

// The 43-byte transfer area and the search pattern, as texts.
std::string transferArea();
void blankTransferArea();  // 43 blanks, as each search starts
// Appends the NUL; a pattern longer than its place (127 characters) is
// stored empty, so it matches nothing rather than a shortened name.
void setSearchSpec(const std::string& pattern);
// A path text for DOS at `place` (place::pathText or place::secondPathText),
// NUL appended. One longer than the place holds (127 characters) is stored
// empty, so DOS refuses it rather than acting on a shortened path; false then.
bool setPathText(uint16_t place, const std::string& path);
// The same for a path that ends in its NUL already, stored as it is; one
// without that NUL is stored empty too.
bool setTerminatedPathText(uint16_t place, const std::string& path);

}  // namespace dos
