#include "config/configuration.h"
#include "configscreens/config_screen.h"
#include "configscreens/field_session.h"
#include "configscreens/phone_program.h"
#include "ui/field.h"
#include "ui/video.h"

namespace configscreens {

void editLongDistanceNumber() {
    const int attr = config::screenAttributes.instructionsAttr;
    ui::writeText("Enter Long Distance Number,,,Code", 11, 28, attr);
    openField(config::configuration.longDistanceNumber, 12, 28, 58, 1);
    if (!editUntilDone()) {
        config::configuration.longDistanceNumber = ui::field.fieldText;
        configScreen.configChanged = 1;
    }
    // The cursor stays where the edit left it, until the next full redraw.
    ui::writeText(std::string(33, ' '), 11, 28, attr);
    ui::writeText(std::string(33, ' '), 12, 28, attr);
}

}  // namespace configscreens
