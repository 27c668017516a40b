#pragma once
// Test fixture: the program on the headless machine. Drive C: is a fresh
// temporary directory, which is also the directory the program starts in;
// every module of the program starts from its start-up state.

#include "support/pc_fixture.h"

namespace support {

class HeadlessMachine : public PcFixture {
protected:
    // Boots again (e.g. as a monochrome adapter) and resets the program state.
    void reboot(bool monochrome = false) override;
};

}  // namespace support
