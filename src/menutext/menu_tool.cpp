/*
 * Turns the command line into one of three commands and its outcome into the exit status. The
 * arguments are checked as a whole first, so the commands can count on having the files they need.
 * A MENU.CNF to be exported or checked must pass the soundness test, while a text passes through
 * importText, whose problems and warnings are told by line. An import saves only after the text
 * has proved free of problems, so a refused text leaves the old MENU.CNF as it was.
 */
#include "menutext/menu_tool.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "menucnf/menu_cnf_format.h"
#include "menucnf/menu_cnf_records.h"
#include "menutext/menu_files.h"
#include "menutext/menu_text.h"
#include "pc/machine/printable_text.h"

namespace menutext {

const char* const usageText =
    "Usage: torva-menu export [MENU.CNF]\n"
    "       torva-menu import FILE.toml [MENU.CNF]\n"
    "       torva-menu check FILE\n"
    "       torva-menu --help | --version\n"
    "\n"
    "TORVA's menu file MENU.CNF as text (TOML), and back.\n"
    "  export  writes the menu of MENU.CNF as TOML on standard output\n"
    "  import  writes MENU.CNF from the TOML of FILE.toml (\"-\": standard input)\n"
    "  check   checks a TOML text or a MENU.CNF and tells every problem\n"
    "MENU.CNF is the one in the current directory unless one is named.\n"
    "Exit status: 0 done, 1 a problem with the input, 2 wrong usage.\n"
    "The text format is described in torva-menu(1).\n";

namespace {

// Begins the tool's own messages; those about a line of a text begin with the file's name instead.
constexpr const char* program = "torva-menu: ";

// When `wrong` is empty, the command is one of the three known ones and the number of files suits
// it; runMenuTool indexes `files` on the strength of that.
struct Usage {
    std::string command;
    std::vector<std::string> files;
    std::string wrong;  // why the arguments make no call
};

Usage parseUsage(const std::vector<std::string>& arguments) {
    Usage usage;
    // Cleared by the first "--", after which a name may begin with a dash: "check -- -menu.toml"
    // checks the file -menu.toml. A lone "-" is never an option, as it stands for standard input.
    bool options = true;
    for (const std::string& a : arguments) {
        if (options && a == "--") {
            options = false;
        } else if (options && a.size() > 1 && a[0] == '-') {
            usage.wrong = "unknown option " + a;
            return usage;
        } else if (usage.command.empty()) {
            usage.command = a;
        } else {
            usage.files.push_back(a);
        }
    }
    // The fewest and the most files the command takes; export may have none, since the MENU.CNF
    // has a default name.
    size_t least = 0, most = 0;
    if (usage.command == "export") {
        most = 1;
    } else if (usage.command == "import") {
        least = 1, most = 2;
    } else if (usage.command == "check") {
        least = most = 1;
    } else {
        usage.wrong =
            usage.command.empty() ? "no command given" : "unknown command " + usage.command;
        return usage;
    }
    if (usage.files.size() < least) usage.wrong = usage.command + ": a file is missing";
    if (usage.files.size() > most) usage.wrong = usage.command + ": too many files";
    return usage;
}

// For messages only; files are opened by the name as given.
std::string shown(const std::string& name) {
    return pc::printableText(name == "-" ? "<stdin>" : name);
}

// Every problem and warning of a text, in the order of their lines.
void tellProblems(std::ostream& err, const std::string& name, const ImportResult& result) {
    // Points into the ImportResult, which has to outlive the list.
    struct Told {
        const TextProblem* said;
        bool warning;
    };
    std::vector<Told> told;
    for (const TextProblem& p : result.problems) told.push_back({&p, false});
    for (const TextProblem& w : result.warnings) told.push_back({&w, true});
    std::stable_sort(told.begin(), told.end(),
                     [](const Told& a, const Told& b) { return a.said->line < b.said->line; });
    for (const Told& t : told) {
        err << shown(name);
        if (t.said->line > 0) err << ':' << t.said->line;
        err << ": " << (t.warning ? "warning: " : "") << pc::printableText(t.said->message) << '\n';
    }
}

// Returns the exit status for bad input, so that a command can tell the problem and end in one
// statement.
int fail(std::ostream& err, const std::string& name, const std::string& problem) {
    err << program << shown(name) << ": " << pc::printableText(problem) << '\n';
    return 1;
}

// The MENU.CNF at `name` when it is sound; else every problem told.
bool readSoundMenuCnf(std::ostream& err, const std::string& name, std::string& records) {
    std::string problem;
    if (!readMenuCnf(name, records, problem)) {
        fail(err, name, problem);
        return false;
    }
    // `records` is filled by now even if the answer turns out false, so callers must go by the
    // result and not by the contents.
    const std::vector<std::string> problems = menucnf::soundnessProblems(records);
    for (const std::string& p : problems) fail(err, name, p);
    return problems.empty();
}

int exportMenu(const std::string& name, std::ostream& out, std::ostream& err) {
    std::string records;
    if (!readSoundMenuCnf(err, name, records)) return 1;
    out << exportText(records);
    // Output may sit in a buffer, and a full disk or a failed write can show only when it is
    // flushed; testing the stream earlier could report success for a text that was lost.
    out.flush();
    if (!out) {
        err << program << "cannot write the text on standard output\n";
        return 1;
    }
    return 0;
}

int importMenu(const std::string& textName, const std::string& name, std::ostream& err) {
    std::string text, problem;
    if (!readMenuText(textName, text, problem)) return fail(err, textName, problem);
    const ImportResult result = importText(text);
    tellProblems(err, textName, result);
    // Only problems stop the import. Warnings have been told by now, and the values they speak of
    // are written as given.
    if (!result.problems.empty()) {
        err << program << shown(name) << ": not written\n";
        return 1;
    }
    if (!saveMenuCnf(name, result.records, problem)) return fail(err, name, problem);
    return 0;
}

// The last `length` characters of `name`, in lower case.
std::string endingOf(const std::string& name, size_t length) {
    // A name shorter than the ending gives an empty string, which matches neither ".toml" nor
    // ".cnf".
    std::string ending = name.size() >= length ? name.substr(name.size() - length) : "";
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending;
}

// A text, unlike a MENU.CNF (whose version word has one in its first two
// bytes), begins with no control bytes other than tab and line ends.
bool beginsAsText(const std::string& bytes) {
    // Only the first record's worth of bytes is looked at. An empty file has no control byte and
    // so counts as a text.
    const size_t head = std::min<size_t>(bytes.size(), menucnf::recordLength);
    return std::none_of(bytes.begin(), bytes.begin() + static_cast<long>(head), [](char c) {
        // Unsigned, or bytes from 0x80 up could turn negative and pass for control bytes.
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F;
    });
}

// A text with warnings alone is still sound: they go to `err`, and the status is 0.
int checkText(const std::string& name, const std::string& text, std::ostream& out,
              std::ostream& err) {
    const ImportResult result = importText(text);
    tellProblems(err, name, result);
    if (!result.problems.empty()) return 1;
    out << shown(name) << ": a sound menu text\n";
    return 0;
}

int checkFile(const std::string& name, std::ostream& out, std::ostream& err) {
    std::string bytes, problem;
    // These two are texts whatever they contain, so a failure to read them is final and no
    // MENU.CNF is tried.
    if (name == "-" || endingOf(name, 5) == ".toml") {
        if (!readMenuText(name, bytes, problem)) return fail(err, name, problem);
        return checkText(name, bytes, out, err);
    }
    // A file of another name that reads as text is taken as one; the rest,
    // and a name only DOS finds (in another case), as a MENU.CNF.
    if (endingOf(name, 4) != ".cnf" && readMenuText(name, bytes, problem) && beginsAsText(bytes))
        return checkText(name, bytes, out, err);
    // Read afresh through DOS. If the attempt as a text failed, its message is dropped, and what
    // is told is what this second reading finds.
    std::string records;
    if (!readSoundMenuCnf(err, name, records)) return 1;
    out << shown(name) << ": a sound MENU.CNF\n";
    return 0;
}

}  // namespace

int runMenuTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // Recognised only as the sole argument; beside others, --help is refused by parseUsage as an
    // unknown option.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << usageText;
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        out << "torva-menu " << TORVA_VERSION << '\n';
        return 0;
    }
    const Usage usage = parseUsage(arguments);
    if (!usage.wrong.empty()) {
        err << program << pc::printableText(usage.wrong) << "; try --help\n";
        // Wrong usage has its own status, so that a script can tell it from bad input, which gives
        // 1.
        return 2;
    }
    const std::string menuCnf = menucnf::fileName;
    if (usage.command == "export")
        return exportMenu(usage.files.empty() ? menuCnf : usage.files[0], out, err);
    if (usage.command == "import")
        return importMenu(usage.files[0], usage.files.size() > 1 ? usage.files[1] : menuCnf, err);
    // Only check is left here, since parseUsage refuses other commands and makes sure that one
    // file is named.
    return checkFile(usage.files[0], out, err);
}

}  // namespace menutext
