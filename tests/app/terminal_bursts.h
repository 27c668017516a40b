#pragma once
// Terminal bytes for the headless machine. Each burst (what one read of
// the terminal gives) goes through the terminal's real decoder, and what
// it decodes to joins the key script at once, in its order, as from one
// read; a pause lets the program poll and find nothing. The SGR reports of
// the mouse by their 1-based cell.

#include <chrono>
#include <string>
#include <string_view>
#include <variant>

#include "pc/headless/headless_host.h"
#include "pc/terminal/key_decoder.h"

namespace apptest {

class TerminalBursts {
  public:
    explicit TerminalBursts(pc::headless::HeadlessHost& host) : host_(host) {}

    TerminalBursts& read(std::string_view bytes) {
        now_ += std::chrono::milliseconds(1);
        decoder_.feed(bytes, now_);
        toScript();
        return *this;
    }
    // Nothing comes for a second: what waited for time is settled, and the
    // program polls `polls` times in vain.
    TerminalBursts& pause(int polls = 1) {
        now_ += std::chrono::seconds(1);
        decoder_.expire(now_);
        toScript();
        host_.noKey(polls);
        return *this;
    }
    bool keysLost() { return decoder_.takeOverflow(); }

  private:
    void toScript() {
        while (std::optional<pc::terminal::DecodedInput> input = decoder_.take()) {
            if (const pc::BiosKey* key = std::get_if<pc::BiosKey>(&*input)) host_.key(*key);
            if (const pc::MouseEvent* event = std::get_if<pc::MouseEvent>(&*input))
                host_.mouse(*event);
        }
    }

    pc::headless::HeadlessHost& host_;
    pc::terminal::KeyDecoder decoder_;
    std::chrono::milliseconds now_{0};
};

inline std::string sgr(int button, int row, int column, char final) {
    return "\033[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
           std::to_string(row) + final;
}
inline std::string press(int row, int column) {
    return sgr(0, row, column, 'M');
}
inline std::string release(int row, int column) {
    return sgr(0, row, column, 'm');
}
inline std::string click(int row, int column) {
    return press(row, column) + release(row, column);
}
inline std::string wheelDown(int row, int column) {
    return sgr(65, row, column, 'M');
}

}  // namespace apptest
