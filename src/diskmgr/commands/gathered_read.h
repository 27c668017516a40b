#pragma once
// A read of a text line as the reader gathers it, counted by characters.
// While its bytes are valid UTF-8 each character counts once, whatever its
// length, and the read takes up to 255 of them, never half of one. A byte
// that is no part of valid UTF-8 makes the read DOS text: then each byte is
// a character of its own, and the read holds at most 255 bytes, exactly as
// a DOS file has always been read. Whether a read shows as UTF-8 is then
// told by the bytes it holds.

#include <string>
#include <string_view>

namespace diskmgr::commands {

constexpr size_t maxReadCharacters = 255;

struct GatheredRead {
    std::string text;        // the bytes taken, without NULs and line ends
    size_t whole = 0;        // bytes of `text` that form whole UTF-8 characters
    size_t characters = 0;   // the UTF-8 characters among them
    bool utf8 = true;        // no byte so far is invalid UTF-8
    bool multiByte = false;  // a character of two bytes or more was met
    bool cutBack = false;    // DOS text cut back to 255 bytes: the read is complete
};

// Adds `bytes` and counts them. When that makes the read DOS text longer
// than 255 bytes, its bytes past the 255th are taken off and returned: they
// belong to the next read.
std::string addToRead(GatheredRead& read, std::string_view bytes);
// As many bytes as may be added at once without passing 255 characters
// (at least 1 while the read is not full).
size_t roomInRead(const GatheredRead& read);
bool readIsFull(const GatheredRead& read);
// The line or the text ended here: a character left unfinished makes the
// read DOS text. Returns the bytes taken off, as addToRead does.
std::string endRead(GatheredRead& read);
// A read to show character by character: valid UTF-8 with a multi-byte
// character in it. Any other read shows its bytes as PC characters.
bool readIsUtf8(const GatheredRead& read);

}  // namespace diskmgr::commands
