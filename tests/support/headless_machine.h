#pragma once
// Test fixture: the program on the headless machine. Drive C: is a fresh
// temporary directory, which is also the directory the program starts in;
// every module of the program starts from its start-up state.

#include <optional>

#include "support/pc_fixture.h"
#include "support/scoped_environment.h"

namespace support {

class HeadlessMachine : public PcFixture {
  protected:
    // $XDG_CONFIG_DIRS is siteDirectory(), which holds no site menu until a test makes one.
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path siteDirectory() const { return dir / "xdg"; }

    // Boots again (e.g. as a monochrome adapter) and resets the program state.
    void reboot(bool monochrome = false) override;

  private:
    std::optional<ScopedEnvironment> siteDirectories_;
};

}  // namespace support
