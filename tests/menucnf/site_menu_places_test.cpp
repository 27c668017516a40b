// Where the site menu is looked for: the XDG base directory rules.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menucnf/site_menu.h"

namespace {

TEST(SiteMenuPlaces, DirectoriesOfXdgConfigDirsInOrder) {
    struct Case {
        std::optional<std::string> value;
        std::vector<std::string> places;
    };
    const Case cases[] = {
        {std::nullopt, {"/etc/xdg/torva/MENU.CNF"}},
        {"", {"/etc/xdg/torva/MENU.CNF"}},
        {"/site", {"/site/torva/MENU.CNF"}},
        {"/a:/b/", {"/a/torva/MENU.CNF", "/b/torva/MENU.CNF"}},
        // Empty and relative entries count for nothing.
        {"::relative:./here:/c", {"/c/torva/MENU.CNF"}},
        {"relative", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)"));
        std::vector<std::string> places;
        for (const auto& p : menucnf::siteMenuPlaces(c.value ? c.value->c_str() : nullptr))
            places.push_back(p.lexically_normal().string());
        EXPECT_EQ(places, c.places);
    }
}

}  // namespace
