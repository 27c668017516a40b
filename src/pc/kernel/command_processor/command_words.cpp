// Splitting DOS command lines into words and redirections.

#include "pc/kernel/command_processor/command_words.h"

namespace pc::kernel::command_processor {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads one word from `text` at `at`: up to a blank outside quotes, or (with
// `stopAtRedirect`) up to a ">" outside quotes. Returns false when only
// blanks were left.
bool nextWord(std::string_view text, size_t& at, bool stopAtRedirect, std::string& word) {
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at >= text.size()) return false;
    if (stopAtRedirect && text[at] == '>') return false;
    word.clear();
    bool quoted = false;
    for (; at < text.size(); ++at) {
        char c = text[at];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (isBlank(c) || (stopAtRedirect && c == '>'))) break;
        word.push_back(c);
    }
    return true;
}

}  // namespace

CommandLine parseCommandLine(std::string_view text) {
    CommandLine line;
    size_t at = 0;
    std::string word;
    while (at < text.size()) {
        if (nextWord(text, at, true, word)) {
            line.words.push_back(word);
            continue;
        }
        while (at < text.size() && isBlank(text[at])) ++at;
        if (at >= text.size()) break;
        // A redirection: ">" or ">>" and the name that follows.
        ++at;
        line.append = at < text.size() && text[at] == '>';
        if (line.append) ++at;
        if (!nextWord(text, at, true, word) || word.empty()) {
            line.valid = false;
            break;
        }
        line.output = word;
    }
    return line;
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    std::string word;
    while (nextWord(text, at, false, word)) words.push_back(word);
    return words;
}

std::string commandTailText(const std::string& countedTail) {
    if (countedTail.empty()) return {};
    size_t count = static_cast<unsigned char>(countedTail[0]);
    std::string text = countedTail.substr(1, count);
    if (size_t cr = text.find('\r'); cr != std::string::npos) text.resize(cr);
    return text;
}

}  // namespace pc::kernel::command_processor
