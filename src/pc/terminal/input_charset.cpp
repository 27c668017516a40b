/*
 * Decodes the first character of typed bytes, through iconv when a converter could be opened and
 * as UTF-8 otherwise. The converter tries longer and longer prefixes until one gives a character
 * or fails, and reports its result in the same form as the UTF-8 decoder, so callers need not know
 * which of the two ran.
 */
#include "pc/terminal/input_charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstdint>

namespace pc::terminal {

namespace {

// The longest character of any character set iconv knows, in bytes.
constexpr size_t longestCharacter = 8;

bool namesUtf8(const std::string& codeset) {
    return codeset == "UTF-8" || codeset == "utf-8" || codeset == "UTF8" || codeset == "utf8";
}

}  // namespace

// One character at a time from the set into UTF-32.
class InputCharset::Converter {
  public:
    explicit Converter(iconv_t cd) : cd_(cd) {}
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    Utf8Step decode(std::string_view bytes) const {
        Utf8Step step;
        // Only a prefix cut short leads to another round, so the shortest prefix that converts is
        // the character.
        for (size_t length = 1; length <= std::min(bytes.size(), longestCharacter); ++length) {
            uint8_t out[4];
            char* in = const_cast<char*>(bytes.data());
            size_t inLeft = length;
            char* outPlace = reinterpret_cast<char*>(out);
            size_t outLeft = sizeof out;
            // Puts the descriptor back in its initial state, so that nothing of the shorter
            // attempt or of an earlier call carries over.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            size_t done = iconv(cd_, &in, &inLeft, &outPlace, &outLeft);
            if (done == static_cast<size_t>(-1) && errno == EINVAL) {
                // Cut short: a longer piece may be a character.
                step.kind = Utf8Step::Kind::incomplete;
                step.length = length;
                continue;
            }
            // Output space left over means that the bytes were accepted but gave no character, as
            // a bare shift sequence does.
            if (done == static_cast<size_t>(-1) || inLeft != 0 || outLeft != 0) {
                step.kind = Utf8Step::Kind::invalid;
                step.length = 1;
                return step;
            }
            step.kind = Utf8Step::Kind::character;
            step.length = length;
            step.code = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) |
                                              (static_cast<uint32_t>(out[3]) << 24));
            return step;
        }
        // Longer than any character, or all there is so far.
        if (bytes.size() > longestCharacter) step = {Utf8Step::Kind::invalid, 0, 1};
        return step;
    }

  private:
    iconv_t cd_;
};

InputCharset::InputCharset(const std::string& codeset) {
    if (codeset.empty() || namesUtf8(codeset)) return;
    // Naming the byte order keeps iconv from writing a byte order mark, which would fill the four
    // bytes of output.
    iconv_t cd = iconv_open("UTF-32LE", codeset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    // Copies of an InputCharset share this one descriptor, which is closed with the last of them.
    converter_ = std::make_shared<const Converter>(cd);
}

Utf8Step InputCharset::decode(std::string_view bytes) const {
    return converter_ ? converter_->decode(bytes) : decodeUtf8(bytes);
}

InputCharset localeInputCharset() {
    return InputCharset(nl_langinfo(CODESET));
}

}  // namespace pc::terminal
