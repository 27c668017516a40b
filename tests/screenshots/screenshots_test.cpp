// The README's pictures (doc/*.svg) are the program's screens as they are
// now: each is rendered again from the headless machine and compared with
// the committed file. After a change to a screen, `make screenshots`
// renders them anew.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "screenshots/scenes.h"
#include "screenshots/screen_svg.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Screenshots, MatchTheProgramsScreens) {
    std::string pattern = (fs::temp_directory_path() / "torva-screenshots-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path scratch = pattern;
    const auto shots = screenshots::takeScreenshots(scratch);
    fs::remove_all(scratch);
    ASSERT_EQ(shots.size(), 4u);
    for (const screenshots::Screenshot& shot : shots) {
        const fs::path committed = fs::path(TORVA_SOURCE_DIR) / "doc" / shot.name;
        ASSERT_TRUE(fs::exists(committed)) << committed << " is missing: make screenshots";
        EXPECT_TRUE(readFile(committed) == screenshots::screenSvg(shot.cells))
            << committed << " no longer shows the program's screen: make screenshots";
        // Small enough to keep in the repository.
        EXPECT_LT(fs::file_size(committed), 40'000u) << committed;
    }
}

// The picture holds what the screen holds: every cell's glyph in its
// colours, markup escaped.
TEST(Screenshots, SvgShowsGlyphsAndColoursOfTheCells) {
    std::string cells;
    for (int i = 0; i < 2000; ++i) cells += std::string{' ', '\x07'};
    const std::string text = "A<&\xC9\xCD\x01";
    for (size_t i = 0; i < text.size(); ++i) {
        cells[2 * i] = text[i];
        cells[2 * i + 1] = '\x1E';  // yellow on blue
    }
    const std::string svg = screenshots::screenSvg(cells);
    EXPECT_NE(svg.find("<text x=\"0 10 20 30 40 50\" y=\"14\" fill=\"#ff5\">A&lt;&amp;╔═☺</text>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"60\" height=\"18\" fill=\"#00a\"/>"),
              std::string::npos)
        << svg;
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
}

}  // namespace
