#pragma once
// The current locale's character set for the length of a test, and a
// Latin-1 locale to use: one this machine has, else one made with
// localedef into a scratch directory (LOCPATH), as any user can. Where
// neither can be had, useLatin1 says why.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "support/run_program.h"

namespace terminal_test {

class LocaleFixture : public ::testing::Test {
  protected:
    void TearDown() override {
        std::setlocale(LC_CTYPE, kept_.c_str());
        if (!made_.empty()) {
            unsetenv("LOCPATH");
            std::error_code ignored;
            std::filesystem::remove_all(made_, ignored);
        }
    }
    bool use(const char* locale) { return std::setlocale(LC_CTYPE, locale) != nullptr; }

    // A Latin-1 locale in force; empty, or else why there is none.
    std::string useLatin1() {
        for (const char* name : {"de_DE.ISO-8859-1", "en_US.ISO-8859-1", "fr_FR.ISO-8859-1"})
            if (use(name)) return "";
        std::string pattern =
            (std::filesystem::temp_directory_path() / "torva-locale-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return "no scratch directory for a locale";
        made_ = pattern;
        const std::string name = "de_DE.ISO-8859-1";
        support::Result made = support::runProgram(
            {"localedef", "-i", "de_DE", "-f", "ISO-8859-1", (made_ / name).string()}, true);
        if (made.status != 0)
            return "localedef cannot make " + name + " (status " + std::to_string(made.status) +
                   "): " + made.output;
        setenv("LOCPATH", made_.c_str(), 1);
        if (!use(name.c_str())) return "the locale made by localedef does not load";
        return "";
    }

  private:
    std::string kept_ = std::setlocale(LC_CTYPE, nullptr);
    std::filesystem::path made_;
};

}  // namespace terminal_test
