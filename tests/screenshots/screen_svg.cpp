/*
 * Turns a text screen's bytes into an SVG picture, drawn in layers: a black ground, then the
 * coloured backgrounds, then the glyphs on top. Both passes walk each row and join neighbouring
 * cells of the same colour into one element, which keeps the file small. The cell readers do not
 * check bounds, so cells must hold all 4,000 bytes.
 */
#include "screenshots/screen_svg.h"

#include "pc/machine/cp437.h"

namespace screenshots {

namespace {

// The picture is 80 * 10 = 800 by 25 * 18 = 450 units; baseline is measured down from a cell's
// top.
constexpr int rows = 25, columns = 80;
constexpr int cellWidth = 10, cellHeight = 18, baseline = 14;

// The colour adapter's palette, PC colours 0-15.
constexpr const char* palette[16] = {"#000", "#00a", "#0a0", "#0aa", "#a00", "#a0a",
                                     "#a50", "#aaa", "#555", "#55f", "#5f5", "#5ff",
                                     "#f55", "#f5f", "#ff5", "#fff"};

// Each cell is a character byte and then its attribute: row 1, column 2 has them at 2 * (80 + 2) =
// 164 and 165. The cast keeps codes above 127 from turning negative.
uint8_t codeAt(const std::string& cells, int row, int column) {
    return static_cast<uint8_t>(cells[static_cast<size_t>(2 * (row * columns + column))]);
}
int foregroundAt(const std::string& cells, int row, int column) {
    return static_cast<uint8_t>(cells[static_cast<size_t>(2 * (row * columns + column) + 1)]) &
           0x0F;
}
// Attribute 0x1E gives background 1 and foreground 14. The mask drops the top bit, so 0x9E gives
// background 1 as well.
int backgroundAt(const std::string& cells, int row, int column) {
    return (static_cast<uint8_t>(cells[static_cast<size_t>(2 * (row * columns + column) + 1)]) >>
            4) &
           0x07;
}

// These codes show no ink, so their cells need no text; they also end a run of glyphs.
bool blank(uint8_t code) {
    return code == 0 || code == ' ' || code == 255;
}

// A glyph as XML text.
std::string xmlGlyph(uint8_t code) {
    // The glyph is tested, not the code. These three would be read as markup; quotes can stay, as
    // the result goes between tags and not into an attribute.
    char32_t c = pc::cp437Glyph(code);
    switch (c) {
        case U'&':
            return "&amp;";
        case U'<':
            return "&lt;";
        case U'>':
            return "&gt;";
        default:
            break;
    }
    return pc::cp437GlyphUtf8(code);
}

std::string number(int n) {
    return std::to_string(n);
}

}  // namespace

std::string screenSvg(const std::string& cells) {
    const int width = columns * cellWidth, height = rows * cellHeight;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) +
                      "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) + " " +
                      number(height) +
                      "\" font-family=\"DejaVu Sans Mono,Menlo,Consolas,monospace\" "
                      "font-size=\"16.6\">\n";
    svg += "<rect width=\"" + number(width) + "\" height=\"" + number(height) + "\" fill=\"" +
           palette[0] + "\"/>\n";
    // Backgrounds: one rectangle for each run of a colour other than black.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            int colour = backgroundAt(cells, row, column), end = column + 1;
            while (end < columns && backgroundAt(cells, row, end) == colour) ++end;
            // Black is already there from the full-size rectangle, so such runs are passed over.
            if (colour != 0)
                svg += "<rect x=\"" + number(column * cellWidth) + "\" y=\"" +
                       number(row * cellHeight) + "\" width=\"" +
                       number((end - column) * cellWidth) + "\" height=\"" + number(cellHeight) +
                       "\" fill=\"" + palette[colour] + "\"/>\n";
            column = end;
        }
    }
    // Text: one element for each run of glyphs of a colour between blanks,
    // each glyph placed at its cell, whatever the font's own widths.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            if (blank(codeAt(cells, row, column))) {
                ++column;
                continue;
            }
            // The cell at column passes the loop's tests itself, so end moves at least one on and
            // the outer loop cannot stall.
            int colour = foregroundAt(cells, row, column), end = column;
            std::string places, text;
            while (end < columns && !blank(codeAt(cells, row, end)) &&
                   foregroundAt(cells, row, end) == colour) {
                // One x for each character: glyphs in columns 3 and 4 give "30 40". An escape such
                // as &amp; counts as one character, so the list stays in step.
                if (!places.empty()) places += ' ';
                places += number(end * cellWidth);
                text += xmlGlyph(codeAt(cells, row, end));
                ++end;
            }
            // y is the baseline, not the cell's top: row 2 gives 2 * 18 + 14 = 50.
            svg += "<text x=\"" + places + "\" y=\"" + number(row * cellHeight + baseline) +
                   "\" fill=\"" + palette[colour] + "\">" + text + "</text>\n";
            column = end;
        }
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace screenshots
