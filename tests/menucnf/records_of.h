#pragma once
// Test helper: MENU.CNF records made by the configuration layer's own
// writer, for the default configuration as changed by `change`.

#include <functional>
#include <string>

#include "config/configuration.h"
#include "menucnf/menu_cnf_records.h"

namespace menucnf_test {

inline std::string recordsOf(const std::function<void(config::Configuration&)>& change = {}) {
    config::Configuration c;
    config::setDefaults(c);
    if (change) change(c);
    return menucnf::encodeRecords(c);
}

}  // namespace menucnf_test
