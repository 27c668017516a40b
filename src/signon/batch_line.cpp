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

// Characters that end a command name, as COMMAND.COM reads one.
bool endsCommandName(char c) {
    return isBlank(c) || c == ';' || c == ',' || c == '=' || c == '<' || c == '>' || c == '|';
}

// Characters that end a file name after a redirection sign.
bool endsFileName(char c) {
    return endsCommandName(c);
}

// Whether the command name at the start of `text` is the sign-on batch:
// "signon" or "signon.bat", in any case, with or without a drive and path
// before it; a trailing point is no part of a name ("signon.").
bool startsSignOn(std::string_view text) {
    size_t end = 0;
    while (end < text.size() && !endsCommandName(text[end])) ++end;
    std::string_view token = text.substr(0, end);
    size_t cut = token.find_last_of("\\/:");
    if (cut != std::string_view::npos) token.remove_prefix(cut + 1);
    while (!token.empty() && token.back() == '.') token.remove_suffix(1);
    std::string name = upper(token);
    return name == "SIGNON" || name == "SIGNON.BAT";
}

// Takes the redirections out of one of the runner's own command lines, as
// DOS does before it runs the command: "| command" ends the line, "> NAME",
// ">> NAME" and "< NAME" go wherever they stand (each sign with the blanks
// before it). What is left is the command.
std::string takeRedirections(std::string_view text, Redirection& r) {
    size_t bar = text.find('|');
    if (bar != std::string_view::npos) {
        r.pipeTo = std::string(trim(text.substr(bar + 1)));
        if (r.pipeTo.empty()) r.missingName = true;
        text = text.substr(0, bar);
        while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    }
    std::string command;
    size_t i = 0;
    while (i < text.size()) {
        const char sign = text[i];
        if (sign != '<' && sign != '>') {
            command += sign;
            ++i;
            continue;
        }
        const bool append = sign == '>' && i + 1 < text.size() && text[i + 1] == '>';
        i += append ? 2 : 1;
        while (i < text.size() && isBlank(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !endsFileName(text[i])) ++i;
        std::string name(text.substr(start, i - start));
        while (!command.empty() && isBlank(command.back())) command.pop_back();
        if (name.empty()) {
            r.missingName = true;
        } else if (sign == '<') {
            r.input = std::move(name);
        } else {
            r.output = std::move(name);
            r.append = append;
        }
    }
    return command;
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

// One of the runner's own commands, its redirections taken out; false when
// it is none after all ("D:FILE").
bool classifyInternal(std::string_view command, BatchLine& line) {
    if (isDriveOnly(trim(command))) {
        line.action = BatchAction::SelectDrive;
        line.argument = std::string(
            1, static_cast<char>(std::toupper(static_cast<unsigned char>(trim(command)[0]))));
        return true;
    }
    size_t wordEnd = 0;
    while (wordEnd < command.size() && !endsWord(command[wordEnd])) ++wordEnd;
    const std::string word = upper(command.substr(0, wordEnd));
    const std::string_view rest = command.substr(wordEnd);
    if (word == "ECHO") {
        line = echoLine(std::move(line), rest);
    } else if (word == "CD" || word == "CHDIR") {
        std::string_view path = trim(skipSeparators(rest));
        line.action = path.empty() || isDriveOnly(path) ? BatchAction::ShowDirectory
                                                        : BatchAction::ChangeDirectory;
        line.argument = std::string(path);
    } else if (word == "CLS") {
        line.action = BatchAction::ClearScreen;
    } else if (word == "PAUSE") {
        line.action = BatchAction::Pause;
    } else {
        return false;
    }
    return true;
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
    if (startsSignOn(text)) {
        line.action = BatchAction::SignOn;
        return line;
    }

    size_t wordEnd = 0;
    while (wordEnd < text.size() && !endsWord(text[wordEnd])) ++wordEnd;
    const std::string word = upper(text.substr(0, wordEnd));
    if (word == "REM") {
        line.action = BatchAction::Remark;
        return line;
    }
    if (word == "CALL" && startsSignOn(trim(skipSeparators(text.substr(wordEnd))))) {
        line.action = BatchAction::SignOn;
        return line;
    }
    const bool driveWord = word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0])) &&
                           wordEnd < text.size() && text[wordEnd] == ':';
    const bool internal = driveWord || word == "ECHO" || word == "CD" || word == "CHDIR" ||
                          word == "CLS" || word == "PAUSE";
    if (internal) {
        Redirection redirection;
        const std::string command = takeRedirections(text, redirection);
        if (classifyInternal(command, line)) {
            line.redirection = std::move(redirection);
            return line;
        }
    }
    line.action = BatchAction::Shell;
    line.argument = std::string(trim(text));
    return line;
}

std::vector<BatchLine> parseBatch(std::string_view bytes) {
    std::vector<BatchLine> lines;
    for (const std::string& text : splitBatchLines(bytes)) lines.push_back(parseBatchLine(text));
    return lines;
}

}  // namespace signon
