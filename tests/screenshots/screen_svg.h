#pragma once
// A picture of the PC's text screen for the documentation: the 80 x 25
// cells of video memory as an SVG image, the text in a monospace font with
// the CP437 glyphs as their Unicode characters, in the colour adapter's
// sixteen colours (the blink bit shows as the background it blinks on).

#include <cstdint>
#include <string>

namespace screenshots {

// `cells` holds the 4,000 bytes of the screen: character, attribute, ...
std::string screenSvg(const std::string& cells);

}  // namespace screenshots
