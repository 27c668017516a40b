#pragma once
// The current locale's character set for the length of a test, and a
// Latin-1 locale to use: one this machine has, else one made with
// localedef into a scratch directory (support/made_locale.h). Where neither
// can be had, useLatin1 says why.

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "support/made_locale.h"

namespace terminal_test {

class LocaleFixture : public ::testing::Test {
  protected:
    void TearDown() override {
        latin1_.reset();
        std::setlocale(LC_CTYPE, kept_.c_str());
    }
    bool use(const char* locale) { return std::setlocale(LC_CTYPE, locale) != nullptr; }

    // A Latin-1 locale in force; empty, or else why there is none.
    std::string useLatin1() {
        for (const char* name : {"en_US.ISO-8859-1", "fr_FR.ISO-8859-1"})
            if (use(name)) return "";
        latin1_.emplace();
        return latin1_->use("de_DE", "ISO-8859-1");
    }

  private:
    std::string kept_ = std::setlocale(LC_CTYPE, nullptr);
    std::optional<support::MadeLocale> latin1_;
};

}  // namespace terminal_test
