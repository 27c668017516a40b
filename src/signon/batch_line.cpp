#include "signon/batch_line.h"

#include <algorithm>
#include <cctype>

namespace signon {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Characters that end a command word, as COMMAND.COM splits them: "CD\X",
// "CD..", "ECHO." and "ECHO,text" all name their command.
bool endsWord(char c) {
    return isBlank(c) || c == ',' || c == ';' || c == '=' || c == '/' || c == '\\' || c == '.' ||
           c == '+' || c == ':' || c == '"' || c == '[' || c == ']' || c == '<' || c == '>' ||
           c == '|';
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimLeft(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view trim(std::string_view text) {
    text = trimLeft(text);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The separators DOS skips between a command and its argument.
std::string_view skipSeparators(std::string_view text) {
    while (!text.empty() && (isBlank(text.front()) || text.front() == ',' || text.front() == ';' ||
                             text.front() == '='))
        text.remove_prefix(1);
    return text;
}

// Whether the first token of `text` starts the sign-on batch: "signon" or
// "signon.bat", in any case, with or without a drive and path before it.
bool startsSignOn(std::string_view text) {
    std::string_view token = text.substr(0, std::min(text.find_first_of(" \t"), text.size()));
    size_t cut = token.find_last_of("\\/:");
    if (cut != std::string_view::npos) token.remove_prefix(cut + 1);
    std::string name = upper(token);
    return name == "SIGNON" || name == "SIGNON.BAT";
}

bool isDriveOnly(std::string_view text) {
    return text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

BatchLine echoLine(BatchLine line, std::string_view rest) {
    if (rest.empty()) {
        line.action = BatchAction::EchoStatus;
        return line;
    }
    // The one character after ECHO separates it from its text ("ECHO." is an
    // empty line); only after a blank are ON and OFF switches.
    bool afterBlank = isBlank(rest.front());
    std::string_view argument = rest;
    if (std::string_view(" \t.,;=:/\\+[]").find(rest.front()) != std::string_view::npos)
        argument.remove_prefix(1);
    std::string word = upper(trim(argument));
    if (afterBlank && word.empty()) {
        line.action = BatchAction::EchoStatus;
    } else if (afterBlank && word == "OFF") {
        line.action = BatchAction::EchoOff;
    } else if (afterBlank && word == "ON") {
        line.action = BatchAction::EchoOn;
    } else {
        line.action = BatchAction::EchoText;
        line.argument = std::string(argument);
    }
    return line;
}

}  // namespace

std::vector<std::string> splitBatchLines(std::string_view bytes) {
    bytes = bytes.substr(0, std::min(bytes.find('\x1a'), bytes.size()));
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return lines;
}

BatchLine parseBatchLine(std::string_view raw) {
    BatchLine line;
    std::string_view text = trimLeft(raw);
    if (!text.empty() && text.front() == '@') {
        line.echoed = false;
        text = trimLeft(text.substr(1));
    }
    line.text = std::string(text);
    if (trim(text).empty()) return line;

    if (isDriveOnly(trim(text))) {
        line.action = BatchAction::SelectDrive;
        line.argument = std::string(
            1, static_cast<char>(std::toupper(static_cast<unsigned char>(trim(text)[0]))));
        return line;
    }
    if (startsSignOn(text)) {
        line.action = BatchAction::SignOn;
        return line;
    }

    size_t wordEnd = 0;
    while (wordEnd < text.size() && !endsWord(text[wordEnd])) ++wordEnd;
    std::string word = upper(text.substr(0, wordEnd));
    std::string_view rest = text.substr(wordEnd);

    if (word == "REM") {
        line.action = BatchAction::Remark;
    } else if (word == "ECHO" && rest.find_first_of("<>|") == std::string_view::npos) {
        return echoLine(std::move(line), rest);
    } else if (word == "CD" || word == "CHDIR") {
        std::string_view path = trim(skipSeparators(rest));
        if (path.empty() || isDriveOnly(path)) {
            line.action = BatchAction::ShowDirectory;
        } else {
            line.action = BatchAction::ChangeDirectory;
        }
        line.argument = std::string(path);
    } else if (word == "CLS") {
        line.action = BatchAction::ClearScreen;
    } else if (word == "PAUSE") {
        line.action = BatchAction::Pause;
    } else if (word == "CALL" && startsSignOn(trim(skipSeparators(rest)))) {
        line.action = BatchAction::SignOn;
    } else {
        line.action = BatchAction::Shell;
        line.argument = std::string(trim(text));
    }
    return line;
}

std::vector<BatchLine> parseBatch(std::string_view bytes) {
    std::vector<BatchLine> lines;
    for (const std::string& text : splitBatchLines(bytes)) lines.push_back(parseBatchLine(text));
    return lines;
}

}  // namespace signon
