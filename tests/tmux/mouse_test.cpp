// The mouse on a real terminal: torva switches the terminal's mouse
// reporting on while it runs and off at its end; SGR reports sent as raw
// bytes turn the help pages, open the disk manager from F9's line, put the
// cursor on a clicked file and leave by F10:EXit. With TORVA_MOUSE=0, or on
// a terminal without a mouse (ansi has none), reporting is never switched on.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tmux/first_start.h"
#include "tmux/scratch_files.h"
#include "tmux/tmux_session.h"

namespace {

namespace fs = std::filesystem;

const std::string torva = std::string(TORVA_BIN_DIR) + "/torva";
const std::string mouseOn = "\033[?1000h";
const std::string mouseOff = "\033[?1000l";

// Drive C: (the folder c) holds MENU, where torva starts (a first start),
// and three files; beside it the record of torva's output.
struct Drive : tmux::ScratchDir {
    Drive() : ScratchDir("torva-mouse") {
        fs::create_directories(c() / "MENU");
        for (const char* name : {"ONE.TXT", "TWO.TXT", "THREE.TXT"})
            tmux::writeFile(c() / name, "text\r\n");
    }
    fs::path c() const { return dir / "c"; }
    fs::path output() const { return dir / "output"; }
};

// torva once the file "go" exists (so that its output is recorded from its
// first byte), then a shell that stays, so the pane outlives it.
std::string torvaIn(const Drive& drive) {
    const std::string go = (drive.dir / "go").string();
    return "cd '" + (drive.c() / "MENU").string() + "' && while [ ! -e '" + go +
           "' ]; do sleep 0.02; done; '" + torva + "'; echo ended; exec sleep 600";
}

// The SGR report of a left click (press and release) on a 1-based cell.
std::string click(int row, int column) {
    const std::string place = "0;" + std::to_string(column) + ";" + std::to_string(row);
    return "\033[<" + place + "M\033[<" + place + "m";
}

struct TorvaRun {
    Drive drive;
    tmux::Session session;
    TorvaRun(const std::string& term, const std::map<std::string, std::string>& env)
        : session(torvaIn(drive), options(term, env)) {
        if (!session.started()) return;
        session.recordOutput(drive.output());
        tmux::writeFile(drive.dir / "go", "");
    }
    tmux::Options options(const std::string& term, std::map<std::string, std::string> env) {
        tmux::Options o;
        o.term = term;
        env["TORVA_DRIVE_C"] = drive.c().string();
        o.env = env;
        return o;
    }
    std::string output() const { return tmux::readFile(drive.output()); }
    // F10 on the main screen ends torva; the shell after it says so.
    bool end() const {
        session.sendKey("F10");
        return session.waitForText("ended");
    }
};

class MouseOnTerminal : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (!tmux::available()) GTEST_SKIP() << "tmux is not installed";
        if (!fs::exists(torva)) GTEST_SKIP() << "torva is not built";
    }
};

TEST_P(MouseOnTerminal, ClicksAreTheKeysOfTheirPlacesAndReportingEndsWithTheProgram) {
    TorvaRun run(GetParam(), {});
    tmux::Session& s = run.session;
    ASSERT_TRUE(s.started()) << s.startError();
    ASSERT_TRUE(s.waitForText("next page")) << s.capture();
    EXPECT_NE(run.output().find(mouseOn + "\033[?1006h"), std::string::npos) << "SGR reports";
    EXPECT_EQ(s.display("#{mouse_standard_flag} #{mouse_sgr_flag} #{mouse_button_flag} "
                        "#{mouse_all_flag}"),
              "1 1 0 0")
        << "presses and releases only, never motion";

    // A help page takes a click anywhere as any key.
    s.sendBytes(click(24, 70));
    ASSERT_TRUE(s.waitForText("Press any key to return")) << s.capture();
    s.sendBytes(click(1, 1));
    ASSERT_TRUE(s.waitForText("F9  Disk Mgr")) << s.capture();

    // A click on no place does nothing; on F9's line it opens the disk manager.
    s.sendBytes(click(20, 40));
    s.sendBytes(click(14, 12));
    ASSERT_TRUE(s.waitForText("DISK MANAGEMENT SCREEN")) << s.capture();
    ASSERT_TRUE(s.waitForText("THREE.TXT")) << s.capture();
    EXPECT_EQ(s.display("#{cursor_x} #{cursor_y}"), "67 4") << "row 5 of the directories";

    // A click on a file puts the cursor before it: TWO.TXT on row 7 (ONE, THREE, TWO).
    EXPECT_EQ(s.row(7).substr(27, 7), "TWO.TXT") << s.capture();
    s.sendBytes(click(7, 40));
    EXPECT_TRUE(tmux::Session::waitUntil([&] {
        return s.display("#{cursor_x} #{cursor_y}") == "25 6";
    })) << s.display("#{cursor_x} #{cursor_y}");

    // F10:EXit on the key bar returns to the main menu.
    s.sendBytes(click(25, 76));
    ASSERT_TRUE(s.waitForText("F10 DOS")) << s.capture();

    ASSERT_TRUE(run.end()) << s.capture();
    EXPECT_TRUE(tmux::Session::waitUntil([&] {
        const std::string out = run.output();
        size_t on = out.rfind(mouseOn);
        return on != std::string::npos && out.find(mouseOff, on) != std::string::npos;
    })) << "reporting switched off at the end";
    EXPECT_EQ(s.display("#{mouse_standard_flag} #{mouse_sgr_flag}"), "0 0");
}

// A click and a key in one write, as an SSH link delivers them: the click
// acts first, so the delete question names the file clicked.
TEST_P(MouseOnTerminal, AClickAndF7InOneWriteAskAboutTheFileClicked) {
    TorvaRun run(GetParam(), {});
    tmux::Session& s = run.session;
    ASSERT_TRUE(s.started()) << s.startError();
    tmux::passHelpPages(s);
    s.sendKey("F9");
    ASSERT_TRUE(s.waitForText("THREE.TXT")) << s.capture();
    ASSERT_EQ(s.row(7).substr(27, 7), "TWO.TXT") << s.capture();
    s.sendBytes(click(7, 40) + "\033[18~");
    EXPECT_TRUE(s.waitForText("Remove File TWO.TXT (Y/N)? Y")) << s.capture();
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForText("F7:Delete")) << s.capture();
    EXPECT_TRUE(fs::exists(run.drive.c() / "TWO.TXT"));
}

INSTANTIATE_TEST_SUITE_P(Terminals, MouseOnTerminal,
                         ::testing::Values("tmux-256color", "xterm-256color", "screen-256color"),
                         [](const auto& param) {
                             std::string name;
                             for (char c : std::string(param.param))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

struct WithoutMouse {
    const char* term;
    const char* mouseSetting;  // TORVA_MOUSE; null: unset
};

class NoMouseOnTerminal : public ::testing::TestWithParam<WithoutMouse> {
  protected:
    void SetUp() override {
        if (!tmux::available()) GTEST_SKIP() << "tmux is not installed";
        if (!fs::exists(torva)) GTEST_SKIP() << "torva is not built";
    }
};

TEST_P(NoMouseOnTerminal, ReportingIsNeverSwitchedOnAndReportsDoNothing) {
    std::map<std::string, std::string> env;
    if (GetParam().mouseSetting) env["TORVA_MOUSE"] = GetParam().mouseSetting;
    TorvaRun run(GetParam().term, env);
    tmux::Session& s = run.session;
    ASSERT_TRUE(s.started()) << s.startError();
    tmux::passHelpPages(s);
    // A report that comes all the same is no key and no click.
    s.sendBytes(click(14, 12) + "\033[M #.");
    s.sendKey("Down");  // nothing on the main screen either; a key read after the report
    ASSERT_TRUE(run.end()) << s.capture();
    EXPECT_EQ(s.capture().find("DISK MANAGEMENT"), std::string::npos);
    EXPECT_EQ(run.output().find(mouseOn), std::string::npos);
    EXPECT_EQ(s.display("#{mouse_standard_flag}"), "0");
}

INSTANTIATE_TEST_SUITE_P(Settings, NoMouseOnTerminal,
                         ::testing::Values(WithoutMouse{"tmux-256color", "0"},
                                           WithoutMouse{"xterm-256color", "0"},
                                           WithoutMouse{"ansi", nullptr}),
                         [](const auto& param) {
                             std::string name;
                             for (char c : std::string(param.param.term))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name + (param.param.mouseSetting ? "Mouse0" : "");
                         });

}  // namespace
