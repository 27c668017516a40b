#include "config/configuration.h"

namespace config {

void resetConfiguration() {
    configuration = Configuration{};
    screenAttributes = ScreenAttributes{};
}

}  // namespace config
