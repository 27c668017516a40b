#pragma once
// What a key decoder hands on, taken for a test: its next key, and every
// key it has ready. Mouse events on the way are passed over.

#include <gtest/gtest.h>

#include <optional>
#include <variant>
#include <vector>

#include "pc/terminal/key_decoder.h"

namespace terminal_test {

inline std::optional<pc::BiosKey> takeKey(pc::terminal::KeyDecoder& decoder) {
    while (std::optional<pc::terminal::DecodedInput> input = decoder.take()) {
        if (const pc::BiosKey* key = std::get_if<pc::BiosKey>(&*input)) return *key;
        EXPECT_TRUE(std::holds_alternative<pc::MouseEvent>(*input)) << "neither key nor mouse";
    }
    return std::nullopt;
}

inline std::vector<pc::BiosKey> keysTaken(pc::terminal::KeyDecoder& decoder) {
    std::vector<pc::BiosKey> keys;
    while (std::optional<pc::BiosKey> key = takeKey(decoder)) keys.push_back(*key);
    return keys;
}

}  // namespace terminal_test
