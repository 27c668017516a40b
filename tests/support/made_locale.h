#pragma once
// A single-byte locale for the length of a test: one this machine has, else
// one made with localedef into a scratch directory (LOCPATH), as any user
// can. The locale in force before comes back at the end.

#include <stdlib.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "support/run_program.h"

namespace support {

class MadeLocale {
  public:
    MadeLocale() = default;
    MadeLocale(const MadeLocale&) = delete;
    MadeLocale& operator=(const MadeLocale&) = delete;
    ~MadeLocale() {
        std::setlocale(LC_CTYPE, kept_.c_str());
        if (!made_.empty()) {
            unsetenv("LOCPATH");
            std::error_code ignored;
            std::filesystem::remove_all(made_, ignored);
        }
    }

    // Puts `source`.`charset` ("de_DE", "ISO-8859-1") in force for LC_CTYPE:
    // empty, or else why it cannot be had.
    std::string use(const std::string& source, const std::string& charset) {
        const std::string name = source + "." + charset;
        if (std::setlocale(LC_CTYPE, name.c_str())) return "";
        std::string pattern =
            (std::filesystem::temp_directory_path() / "torva-locale-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return "no scratch directory for a locale";
        made_ = pattern;
        Result made =
            runProgram({"localedef", "-i", source, "-f", charset, (made_ / name).string()}, true);
        if (made.status != 0)
            return "localedef cannot make " + name + " (status " + std::to_string(made.status) +
                   "): " + made.output;
        setenv("LOCPATH", made_.c_str(), 1);
        if (!std::setlocale(LC_CTYPE, name.c_str()))
            return "the locale made by localedef does not load";
        return "";
    }

  private:
    std::string kept_ = std::setlocale(LC_CTYPE, nullptr);
    std::filesystem::path made_;
};

}  // namespace support
