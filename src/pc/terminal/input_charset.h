#pragma once
// The character set that typed and pasted text comes in: the locale's, as
// the screen's output is (nl_langinfo(CODESET)). UTF-8 is read by the
// machine's own decoder; any other set through iconv, one character at a
// time, so that a character cut short by the end of a read waits for the
// rest of it as a UTF-8 one does.

#include <memory>
#include <string>
#include <string_view>

#include "pc/machine/utf8.h"

namespace pc::terminal {

class InputCharset {
  public:
    // UTF-8.
    InputCharset() = default;
    // The character set iconv knows by `codeset`; UTF-8 when it names
    // UTF-8 or one iconv does not know.
    explicit InputCharset(const std::string& codeset);

    // The character that `bytes` (not empty) begins with, in Unicode, with
    // the same kinds of result as the UTF-8 decoder's.
    Utf8Step decode(std::string_view bytes) const;

    bool isUtf8() const { return converter_ == nullptr; }

  private:
    class Converter;
    std::shared_ptr<const Converter> converter_;  // none: UTF-8
};

// The current locale's (after setlocale).
InputCharset localeInputCharset();

}  // namespace pc::terminal
