#include "config/configuration.h"

namespace config {

void resetConfiguration() {
    configuration = Configuration{};
    resetScreenAttributes();
}

void resetScreenAttributes() {
    screenAttributes = ScreenAttributes{};
}

}  // namespace config
