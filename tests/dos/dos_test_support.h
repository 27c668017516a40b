#pragma once
// Shared pieces of the tests of the DOS layer: the headless program with a
// spy in front of INT 21h, and the message line on row 3.

#include <optional>
#include <string>

#include "dos/data_segment.h"
#include "dos/int21_spy.h"
#include "dos/dos_registers.h"
#include "support/headless_machine.h"

namespace dostest {

class DosLayer : public support::HeadlessMachine {
  protected:
    void SetUp() override {
        support::HeadlessMachine::SetUp();
        spy.emplace();
    }
    void TearDown() override {
        spy.reset();
        support::HeadlessMachine::TearDown();
    }

    // Row 3 full of something that is not a blank, to see what is written over it.
    static void fillRow3(char c = '#', int attribute = 0x07) {
        auto& m = pc::machine();
        for (int column = 1; column <= 80; ++column) {
            const auto at = static_cast<uint16_t>(2 * 160 + (column - 1) * 2);
            m.pokeByte(m.videoSegment(), at, static_cast<uint8_t>(c));
            m.pokeByte(m.videoSegment(), static_cast<uint16_t>(at + 1),
                       static_cast<uint8_t>(attribute));
        }
    }

    // A NUL-terminated path for DX, at the place the program keeps one.
    static void pathInDx(const std::string& path) {
        dos::putBytes(dos::place::pathText, path + '\0');
        dos::setDx(dos::place::pathText);
    }

    std::optional<Int21Spy> spy;
};

}  // namespace dostest
