// The kernel's one replace step, as a save (MENU.CNF, keeping its tail) and
// as COPY (over an existing file and to a new name) use it, with unnamed
// files and with the scratch-name fallback of a filesystem that has none:
// every host call of a step failed in turn, links, modes, a read-only
// directory, a file that appears meanwhile.

#include "pc/kernel/files/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exec_call.h"
#include "pc/kernel/files/file_save.h"
#include "pc/kernel/files/files.h"
#include "pc/kernel/files/leftover_sweep.h"
#include "pc/kernel/host/fault_injection.h"
#include "support/dos_error_printing.h"
#include "support/other_user.h"
#include "support/pc_fixture.h"

namespace {

namespace fs = std::filesystem;
using pc::DosError;
using pc::kernel::host::HostCall;
using support::readHostFile;
using support::writeHostFile;

const std::string oldMenu = std::string(5504, 'o') + "what follows record 43";
const std::string newRecords = std::string(5504, 'n');
const std::string oldTarget = "the old target, longer than a line";

std::string sourceBytes() {
    std::string bytes;
    for (int i = 0; bytes.size() < 200000; ++i) bytes += std::to_string(i) + ' ';
    return bytes;
}
const std::string source = sourceBytes();

enum class Step { save, copyOver, copyToNew };
const Step allSteps[] = {Step::save, Step::copyOver, Step::copyToNew};

const char* nameOf(Step step) {
    switch (step) {
        case Step::save:
            return "save of MENU.CNF";
        case Step::copyOver:
            return "copy over T.DAT";
        case Step::copyToNew:
            return "copy to NEW.DAT";
    }
    return "";
}

// How the filesystem takes a new file: unnamed, or (without O_TMPFILE) by
// the scratch name, whichever error says it has none.
struct Mode {
    const char* what;
    int noUnnamedFiles;
};
const Mode modes[] = {{"unnamed file", 0},
                      {"scratch name (EOPNOTSUPP)", EOPNOTSUPP},
                      {"scratch name (EISDIR)", EISDIR},
                      {"scratch name (EINVAL)", EINVAL}};

struct Outcome {
    bool done = false;
    std::optional<DosError> error;  // a save's
    std::string message;            // a save's cause, or COPY's first line
};

// The messages COPY gives for the DOS errors of a failed target.
std::string copyMessage(DosError error) {
    switch (error) {
        case DosError::diskFull:
            return "Insufficient disk space";
        case DosError::accessDenied:
            return "Access denied";
        case DosError::tooManyOpenFiles:
            return "Too many open files";
        default:
            return "Disk error";
    }
}

// The DOS error of a host failure; a read-only filesystem and a failing
// disk are critical errors, which DOS's own handler fails (83).
DosError dosErrorOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return DosError::diskFull;
        case EMFILE:
            return DosError::tooManyOpenFiles;
        case EIO:
        case EROFS:
            return DosError::failedOnCriticalError;
        default:
            return DosError::accessDenied;
    }
}

class ReplaceStep : public support::PcFixture {
  protected:
    void SetUp() override {
        PcFixture::SetUp();
        work = dir / "WORK";
        writeHostFile(dir / "SRC.DAT", source);
        prepare();
        kerneltest::shrinkProgramMemory();
    }

    // WORK as every case starts: MENU.CNF and T.DAT, old.
    void prepare() {
        std::error_code ignored;
        fs::permissions(work, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(work, ignored);
        fs::create_directory(work);
        writeHostFile(work / "MENU.CNF", oldMenu);
        writeHostFile(work / "T.DAT", oldTarget);
    }

    // A fresh machine, so that every run asks the host the same things.
    void restart(const Mode& mode) {
        reboot();
        kerneltest::shrinkProgramMemory();
        pc::kernel::host::refuseUnnamedFiles(mode.noUnnamedFiles);
    }

    static fs::path fileOf(Step step) {
        switch (step) {
            case Step::save:
                return "MENU.CNF";
            case Step::copyOver:
                return "T.DAT";
            case Step::copyToNew:
                return "NEW.DAT";
        }
        return "";
    }

    static std::string oldContent(Step step) { return step == Step::save ? oldMenu : oldTarget; }
    static std::string newContent(Step step) {
        return step == Step::save ? newRecords + oldMenu.substr(5504) : source;
    }

    Outcome perform(Step step) {
        Outcome outcome;
        if (step == Step::save) {
            outcome.error = pc::kernel::files::saveFile("WORK\\MENU.CNF", newRecords, 5504);
            outcome.done = !outcome.error;
            outcome.message = pc::kernel::files::lastErrorText();
            return outcome;
        }
        // COPY's messages on a clear screen, its first line read back.
        pc::Machine& m = pc::machine();
        m.writeBytes(m.videoSegment(), 0, std::string(4000, '\0'));
        m.pokeWord(pc::layout::biosDataSegment, pc::layout::cursorPositionWord, 0);
        const std::string target = step == Step::copyOver ? "WORK\\T.DAT" : "WORK\\NEW.DAT";
        if (kerneltest::execProgram("\\COMMAND.COM", "/c copy SRC.DAT " + target).carry)
            return outcome;
        pc::CpuRegisters code;
        code.ax = 0x4D00;
        m.interrupt(0x21, code);
        outcome.done = code.al() == 0;
        std::string line = support::screenText(1);
        line.erase(
            std::find_if(line.rbegin(), line.rend(), [](char c) { return c != ' ' && c != '\0'; })
                .base(),
            line.end());
        outcome.message = line;
        return outcome;
    }

    // Every name in WORK, hidden ones included.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(work))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    std::vector<std::string> namesAfter(Step step, bool done) const {
        std::vector<std::string> expected = {"MENU.CNF", "T.DAT"};
        if (step == Step::copyToNew && done) expected.insert(expected.begin() + 1, "NEW.DAT");
        return expected;
    }

    // The step failed and changed nothing.
    void expectUntouched(Step step) {
        EXPECT_TRUE(readHostFile(work / "MENU.CNF") == oldMenu) << "MENU.CNF changed";
        EXPECT_EQ(readHostFile(work / "T.DAT"), oldTarget);
        EXPECT_EQ(names(), namesAfter(step, false));
    }

    // The step went through: the new content whole, nothing else new.
    void expectReplaced(Step step) {
        EXPECT_TRUE(readHostFile(work / fileOf(step)) == newContent(step)) << "not the new content";
        EXPECT_EQ(names(), namesAfter(step, true));
    }

    // The step failed with `error` for the host's `errnoValue`, as DOS and
    // the program tell it, and changed nothing.
    void expectFailure(Step step, const Outcome& outcome, int errnoValue) {
        EXPECT_FALSE(outcome.done);
        if (step == Step::save) {
            EXPECT_EQ(outcome.error, dosErrorOf(errnoValue));
            EXPECT_EQ(outcome.message, std::strerror(errnoValue));
        } else {
            EXPECT_EQ(outcome.message, copyMessage(dosErrorOf(errnoValue)));
        }
        expectUntouched(step);
    }

    fs::path work;
};

// A failure of the host call of any kind that makes the new file: the
// unnamed file, or the scratch file, cannot be created.
TEST_F(ReplaceStep, NewFileThatCannotBeMade) {
    for (const Mode& mode : modes)
        for (Step step : allSteps)
            for (int error : {ENOSPC, EDQUOT, EACCES, EPERM, EROFS, EIO, EMFILE}) {
                SCOPED_TRACE(std::string(mode.what) + ", " + nameOf(step) + ", " +
                             std::strerror(error));
                prepare();
                restart(mode);
                pc::kernel::host::failNextHostOperation(error, 1,
                                                        pc::kernel::host::HostOperations::Writing);
                expectFailure(step, perform(step), error);
            }
}

// Each host call of each step fails in turn, with the errors it can give.
// The calls that only the replace step makes must fail the step (except the
// directory's flush after the rename, and the head start of write-back,
// which cannot cost the new file); a look-up that fails may end the step or
// be passed over. Whatever happens, the target is the old file or the whole
// new one, and nothing else is left in the directory.
TEST_F(ReplaceStep, EachHostCallFailedInTurn) {
    enum class Expect { failure, success, lastSucceeds, eitherWay };
    struct Row {
        HostCall call;
        int error;
        Expect expect;
    };
    const Row rows[] = {
        {HostCall::write, ENOSPC, Expect::failure},
        {HostCall::write, EFBIG, Expect::failure},
        {HostCall::write, EIO, Expect::failure},
        {HostCall::copyFileRange, ENOSPC, Expect::failure},
        {HostCall::copyFileRange, EDQUOT, Expect::failure},
        {HostCall::copyFileRange, EIO, Expect::failure},
        {HostCall::read, EIO, Expect::failure},
        {HostCall::lseek, EIO, Expect::failure},
        {HostCall::fchmod, EROFS, Expect::failure},
        {HostCall::fchown, EIO, Expect::failure},
        // The owner and mode are given as far as we may, and as far as the
        // filesystem keeps them.
        {HostCall::fchown, EPERM, Expect::success},
        {HostCall::fchown, ENOSYS, Expect::success},
        {HostCall::fchown, EOPNOTSUPP, Expect::success},
        {HostCall::fchmod, EPERM, Expect::success},
        {HostCall::fchmod, ENOSYS, Expect::success},
        {HostCall::fchmod, EOPNOTSUPP, Expect::success},
        {HostCall::fsync, EIO, Expect::lastSucceeds},
        {HostCall::fsync, ENOSPC, Expect::lastSucceeds},
        {HostCall::fsync, EROFS, Expect::lastSucceeds},
        {HostCall::linkat, EIO, Expect::failure},
        {HostCall::linkat, ENOSPC, Expect::failure},
        {HostCall::linkat, EMLINK, Expect::failure},
        {HostCall::renameat, EIO, Expect::failure},
        {HostCall::renameat, EBUSY, Expect::failure},
        {HostCall::renameat, EROFS, Expect::failure},
        {HostCall::syncFileRange, EIO, Expect::success},
        {HostCall::futimens, EPERM, Expect::success},
        {HostCall::open, ENOSPC, Expect::eitherWay},
        {HostCall::open, EIO, Expect::eitherWay},
        {HostCall::open, EACCES, Expect::eitherWay},
        {HostCall::fstat, EIO, Expect::eitherWay},
        {HostCall::fstatat, EIO, Expect::eitherWay},
        {HostCall::fstatat, EACCES, Expect::eitherWay},
        {HostCall::getdents, EIO, Expect::eitherWay},
        {HostCall::fcntl, EIO, Expect::eitherWay},
    };
    int failedRuns = 0;
    for (const Mode& mode : {modes[0], modes[1]})
        for (Step step : allSteps) {
            // How often the step makes each call when nothing fails.
            prepare();
            restart(mode);
            int counts[static_cast<int>(HostCall::count)] = {};
            for (int i = 0; i < static_cast<int>(HostCall::count); ++i)
                counts[i] = -pc::kernel::host::hostCallCount(static_cast<HostCall>(i));
            ASSERT_TRUE(perform(step).done) << mode.what << ", " << nameOf(step);
            for (int i = 0; i < static_cast<int>(HostCall::count); ++i)
                counts[i] += pc::kernel::host::hostCallCount(static_cast<HostCall>(i));
            ASSERT_GT(counts[static_cast<int>(HostCall::fsync)], 1);

            for (const Row& row : rows) {
                const int calls = counts[static_cast<int>(row.call)];
                for (int n = 0; n < calls; ++n) {
                    SCOPED_TRACE(std::string(mode.what) + ", " + nameOf(step) + ": call " +
                                 std::to_string(n + 1) + " of " + std::to_string(calls) +
                                 " of kind " + std::to_string(static_cast<int>(row.call)) +
                                 " fails with " + std::strerror(row.error));
                    prepare();
                    restart(mode);
                    pc::kernel::host::failHostCall(row.call, row.error, n);
                    const Outcome outcome = perform(step);
                    pc::kernel::host::resetFaultInjection();
                    Expect expect = row.expect;
                    if (expect == Expect::lastSucceeds)
                        expect = n == calls - 1 ? Expect::success : Expect::failure;
                    if (expect == Expect::eitherWay) {
                        if (outcome.done) {
                            expectReplaced(step);
                        } else {
                            EXPECT_FALSE(outcome.message.empty());
                            expectUntouched(step);
                        }
                    } else if (expect == Expect::success) {
                        EXPECT_TRUE(outcome.done) << outcome.message;
                        expectReplaced(step);
                    } else {
                        expectFailure(step, outcome, row.error);
                    }
                    failedRuns += outcome.done ? 0 : 1;
                }
            }
        }
    EXPECT_GT(failedRuns, 100);
}

// A filesystem that keeps no owners or modes answers fchown and fchmod so
// even when nothing would change (FAT through FUSE: ENOSYS): every step
// goes through, the new file with what the filesystem gives it.
TEST_F(ReplaceStep, AFilesystemWithoutOwnersOrModes) {
    for (const Mode& mode : {modes[0], modes[1]})
        for (Step step : allSteps)
            for (int error : {ENOSYS, EOPNOTSUPP}) {
                SCOPED_TRACE(std::string(mode.what) + ", " + nameOf(step) + ", " +
                             std::strerror(error));
                prepare();
                restart(mode);
                pc::kernel::host::failHostCall(HostCall::fchown, error, 0, 1000);
                pc::kernel::host::failHostCall(HostCall::fchmod, error, 0, 1000);
                EXPECT_TRUE(perform(step).done);
                pc::kernel::host::resetFaultInjection();
                expectReplaced(step);
            }
}

// A new name where the filesystem renames only over what is there and
// links nothing (FAT through FUSE: EINVAL for RENAME_NOREPLACE, EPERM for
// the link): the name is claimed by an exclusive create, an empty file
// while it stands alone, and the new file renamed over that claim.
TEST_F(ReplaceStep, ANewNameWhereTheFilesystemTakesNeitherNoReplaceNorALink) {
    for (int renameError : {EINVAL, ENOSYS, EOPNOTSUPP})
        for (int linkError : {EPERM, ENOSYS, EOPNOTSUPP, EINVAL}) {
            SCOPED_TRACE(std::string("rename: ") + std::strerror(renameError) +
                         ", link: " + std::strerror(linkError));
            prepare();
            restart(modes[1]);
            pc::kernel::host::failHostCall(HostCall::renameat, renameError);
            pc::kernel::host::failHostCall(HostCall::linkat, linkError, 0, 1000);
            std::optional<std::string> claimed;
            pc::kernel::host::beforeHostCall(
                HostCall::renameat, [&] { claimed = readHostFile(work / "NEW.DAT"); }, 1);
            EXPECT_TRUE(perform(Step::copyToNew).done);
            pc::kernel::host::resetFaultInjection();
            EXPECT_EQ(claimed, std::optional<std::string>(""));
            expectReplaced(Step::copyToNew);
        }
    // A file that appears before the claim is never written over.
    prepare();
    restart(modes[1]);
    pc::kernel::host::failHostCall(HostCall::renameat, EINVAL);
    pc::kernel::host::failHostCall(HostCall::linkat, EPERM, 0, 1000);
    pc::kernel::host::beforeHostCall(HostCall::linkat,
                                     [&] { writeHostFile(work / "NEW.DAT", "theirs"); });
    const Outcome outcome = perform(Step::copyToNew);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, "Access denied");
    EXPECT_EQ(readHostFile(work / "NEW.DAT"), "theirs");
    EXPECT_EQ(names(), (std::vector<std::string>{"MENU.CNF", "NEW.DAT", "T.DAT"}));
    // A rename over the claim that fails takes the claim away again.
    prepare();
    restart(modes[1]);
    pc::kernel::host::failHostCall(HostCall::renameat, EINVAL);
    pc::kernel::host::failHostCall(HostCall::linkat, EPERM, 0, 1000);
    pc::kernel::host::beforeHostCall(
        HostCall::renameat, [] { pc::kernel::host::failHostCall(HostCall::renameat, EIO); }, 1);
    EXPECT_FALSE(perform(Step::copyToNew).done);
    expectUntouched(Step::copyToNew);
}

// What a SIGKILL of a replace step left is taken away by the next step in
// that directory: regular files of the step's own hidden names, the user's,
// of one link, older than the age. Anything else stays: a younger one, a
// link, a hard-linked one, a FIFO, a directory, a device, other names, a
// leftover in another directory; and (as a user) another owner's.
TEST_F(ReplaceStep, LeftoversOfAKillAreTakenAwayByTheNextStep) {
    const std::string old = ".torva-0ld1eft0ver1";
    const std::vector<std::string> kept = {".torva-1ink00000000",  ".torva-hard1inked00",
                                           ".torva-f1f000000000",  ".torva-d1rect0ry000",
                                           ".torva-dev1ce000000",  ".torva-short",
                                           ".torva-ABCDEFGHIJKL",  ".torva-aaaaaaaaaaaaa",
                                           "x.torva-aaaaaaaaaaaa", "MENU.$$$"};
    // A device takes the privilege to make (root's); a user's run goes without one.
    bool device = false;
    auto plant = [&] {
        writeHostFile(work / old, "left by a kill");
        fs::create_symlink(work / "T.DAT", work / kept[0]);
        writeHostFile(work / kept[1], "linked");
        fs::create_hard_link(work / kept[1], dir / "OTHER");
        ::mkfifo((work / kept[2]).c_str(), 0600);
        fs::create_directory(work / kept[3]);
        device = ::mknod((work / kept[4]).c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        for (size_t i = 5; i < kept.size(); ++i) writeHostFile(work / kept[i], "not ours");
        writeHostFile(dir / old, "in another directory");
    };
    for (const Mode& mode : {modes[0], modes[1]})
        for (Step step : allSteps) {
            SCOPED_TRACE(std::string(mode.what) + ", " + nameOf(step));
            prepare();
            restart(mode);
            plant();
            // Younger than ten minutes: another session's, perhaps, under way.
            ASSERT_TRUE(perform(step).done);
            EXPECT_TRUE(fs::exists(work / old));
            // Older (every file is, with an age below zero).
            prepare();
            restart(mode);
            fs::remove(dir / "OTHER");
            fs::remove(dir / old);
            plant();
            pc::kernel::files::leftoverSweep().age = std::chrono::seconds(-1);
            ASSERT_TRUE(perform(step).done);
            EXPECT_FALSE(fs::exists(work / old));
            for (const std::string& name : kept)
                EXPECT_TRUE(fs::symlink_status(work / name).type() != fs::file_type::not_found ||
                            (name == kept[4] && !device))
                    << name;
            EXPECT_EQ(readHostFile(dir / "OTHER"), "linked");
            EXPECT_EQ(readHostFile(dir / old), "in another directory");
            fs::remove(dir / "OTHER");
            fs::remove(dir / old);
        }
}

// Many steps in one directory list it once: it is swept again only when
// the wait between sweeps has passed, another directory meanwhile as due as
// ever.
TEST_F(ReplaceStep, ADirectoryIsSweptAgainOnlyAfterTheWait) {
    const std::string leftover = ".torva-0ld1eft0ver1";
    restart(modes[0]);
    pc::kernel::files::leftoverSweep().age = std::chrono::seconds(-1);
    writeHostFile(work / leftover, "left by a kill");
    ASSERT_TRUE(perform(Step::copyOver).done);
    EXPECT_FALSE(fs::exists(work / leftover));

    writeHostFile(work / leftover, "left by another kill");
    writeHostFile(dir / leftover, "in another directory");
    ASSERT_TRUE(perform(Step::copyToNew).done);
    EXPECT_TRUE(fs::exists(work / leftover)) << "swept twice within the wait";
    ASSERT_FALSE(pc::kernel::files::saveFile("SAVED.DAT", "saved"));
    EXPECT_FALSE(fs::exists(dir / leftover));

    pc::kernel::files::leftoverSweep().again = std::chrono::seconds(-1);
    ASSERT_TRUE(perform(Step::copyOver).done);
    EXPECT_FALSE(fs::exists(work / leftover));
}

TEST_F(ReplaceStep, ALeftoverOfAnotherOwnerStays) {
    if (::geteuid() != 0) GTEST_SKIP() << "a user cannot make a file of another owner";
    const fs::path theirs = work / ".torva-the1rs000000";
    const fs::path mine = work / ".torva-m1ne00000000";
    writeHostFile(theirs, "another owner's");
    writeHostFile(mine, "left by a kill");
    std::string why;
    const bool ran = support::asUnprivilegedUser(dir,
                                                 [&] {
                                                     restart(modes[1]);
                                                     pc::kernel::files::leftoverSweep().age =
                                                         std::chrono::seconds(-1);
                                                     EXPECT_TRUE(perform(Step::copyOver).done);
                                                     EXPECT_TRUE(fs::exists(theirs));
                                                     EXPECT_FALSE(fs::exists(mine));
                                                 },
                                                 why, {theirs});
    if (!ran) GTEST_SKIP() << why;
    EXPECT_EQ(readHostFile(theirs), "another owner's");
}

// A target with other hard links: its name gets the new content, the
// other name keeps the old.
TEST_F(ReplaceStep, HardLinkedTargetIsReplacedLikeAnyOther) {
    for (const Mode& mode : {modes[0], modes[1]})
        for (Step step : {Step::save, Step::copyOver}) {
            SCOPED_TRACE(std::string(mode.what) + ", " + nameOf(step));
            prepare();
            restart(mode);
            fs::create_hard_link(work / fileOf(step), dir / "OTHER");
            ASSERT_TRUE(perform(step).done);
            EXPECT_TRUE(readHostFile(work / fileOf(step)) == newContent(step));
            EXPECT_TRUE(readHostFile(dir / "OTHER") == oldContent(step));
            EXPECT_EQ(names(), namesAfter(step, true));
            fs::remove(dir / "OTHER");
        }
}

// The mode of the old file stays, 0600 among them; a new file gets what
// the umask allows; root's saves keep another user's owner and group.
TEST_F(ReplaceStep, ModeAndOwnerStay) {
    const bool root = ::geteuid() == 0;
    const mode_t umaskBefore = ::umask(027);
    for (const Mode& mode : {modes[0], modes[1]})
        for (Step step : allSteps)
            for (mode_t kept : {0600, 0640, 0604, 0664, 02755}) {
                SCOPED_TRACE(std::string(mode.what) + ", " + nameOf(step) + ", mode " +
                             std::to_string(kept));
                prepare();
                restart(mode);
                if (step != Step::copyToNew) {
                    // The owner first: giving a file away clears its set-group-ID bit.
                    if (root) {
                        ASSERT_EQ(::chown((work / fileOf(step)).c_str(), 4321, 4322), 0);
                    }
                    ::chmod((work / fileOf(step)).c_str(), kept);
                }
                ASSERT_TRUE(perform(step).done);
                struct stat info {};
                ASSERT_EQ(::lstat((work / fileOf(step)).c_str(), &info), 0);
                EXPECT_EQ(info.st_mode & 07777, step == Step::copyToNew ? 0640u : kept);
                if (root && step != Step::copyToNew) {
                    EXPECT_EQ(info.st_uid, 4321u);
                    EXPECT_EQ(info.st_gid, 4322u);
                }
                expectReplaced(step);
            }
    ::umask(umaskBefore);
}

// A symbolic link (to a file in another directory, through a second link)
// is followed: the file it leads to is replaced, the links stay.
TEST_F(ReplaceStep, SymbolicLinkIsFollowed) {
    for (const Mode& mode : {modes[0], modes[1]})
        for (Step step : {Step::save, Step::copyOver}) {
            SCOPED_TRACE(std::string(mode.what) + ", " + nameOf(step));
            prepare();
            restart(mode);
            fs::create_directory(dir / "REAL");
            fs::rename(work / fileOf(step), dir / "REAL" / "file");
            ::chmod((dir / "REAL" / "file").c_str(), 0600);
            fs::create_symlink("../REAL/file", dir / "REAL" / "step");
            fs::create_symlink(dir / "REAL" / "step", work / fileOf(step));
            ASSERT_TRUE(perform(step).done);
            EXPECT_TRUE(readHostFile(dir / "REAL" / "file") == newContent(step));
            EXPECT_TRUE(fs::is_symlink(work / fileOf(step)));
            EXPECT_TRUE(fs::is_symlink(dir / "REAL" / "step"));
            struct stat info {};
            ASSERT_EQ(::stat((dir / "REAL" / "file").c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0600u);
            std::vector<std::string> real;
            for (const auto& entry : fs::directory_iterator(dir / "REAL"))
                real.push_back(entry.path().filename().string());
            std::sort(real.begin(), real.end());
            EXPECT_EQ(real, (std::vector<std::string>{"file", "step"}));
            fs::remove_all(dir / "REAL");
        }
}

// Only the fallback has a name of its own while it writes; the unnamed file
// has none until it takes the target's place.
TEST_F(ReplaceStep, OnlyTheFallbackHasANameWhileItWrites) {
    for (const Mode& mode : modes)
        for (Step step : allSteps) {
            SCOPED_TRACE(std::string(mode.what) + ", " + nameOf(step));
            prepare();
            restart(mode);
            std::vector<std::string> whileFlushing;
            pc::kernel::host::beforeHostCall(HostCall::fsync, [&] { whileFlushing = names(); });
            ASSERT_TRUE(perform(step).done);
            size_t scratch = 0;
            for (const std::string& name : whileFlushing)
                if (name.rfind(".torva-", 0) == 0 && name.size() == 19) ++scratch;
            EXPECT_EQ(scratch, mode.noUnnamedFiles ? 1u : 0u);
            EXPECT_EQ(whileFlushing.size(), namesAfter(step, false).size() + scratch);
            expectReplaced(step);
        }
}

// A file that appears under the new target's name while the copy runs is
// never written over: the copy fails and the file stays as it came.
TEST_F(ReplaceStep, NewTargetThatAppearsMeanwhileIsNotOverwritten) {
    for (const Mode& mode : {modes[0], modes[1]})
        for (HostCall moment :
             {HostCall::copyFileRange, HostCall::fsync, HostCall::linkat, HostCall::renameat}) {
            SCOPED_TRACE(std::string(mode.what) + ", before call " +
                         std::to_string(static_cast<int>(moment)));
            prepare();
            restart(mode);
            pc::kernel::host::beforeHostCall(moment,
                                             [&] { writeHostFile(work / "NEW.DAT", "theirs"); });
            const Outcome outcome = perform(Step::copyToNew);
            if (pc::kernel::host::hostCallCount(moment) == 0) continue;  // not a call of this mode
            EXPECT_FALSE(outcome.done);
            EXPECT_EQ(outcome.message, "Access denied");
            EXPECT_EQ(readHostFile(work / "NEW.DAT"), "theirs");
            EXPECT_EQ(names(), (std::vector<std::string>{"MENU.CNF", "NEW.DAT", "T.DAT"}));
        }
}

// A socket file at `file`.
void makeSocket(const fs::path& file) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, file.c_str(), sizeof address.sun_path - 1);
    ::bind(fd, reinterpret_cast<const struct sockaddr*>(&address), sizeof address);
    ::close(fd);
}

// Names planted beside a target are never followed nor written over: a
// scratch name of DOS programs (MENU.$$$), links and directories of names
// like ours, and a hidden name the step draws that is taken already (the
// seam stands in for the one planted under it: the step draws another).
TEST_F(ReplaceStep, PlantedNamesAreNeverFollowedNorOverwritten) {
    for (const Mode& mode : {modes[0], modes[1]}) {
        SCOPED_TRACE(mode.what);
        prepare();
        restart(mode);
        fs::create_directory(dir / "ELSEWHERE");
        writeHostFile(dir / "ELSEWHERE" / "victim", "victim");
        fs::create_symlink(dir / "ELSEWHERE" / "victim", work / "MENU.$$$");
        fs::create_symlink(dir / "ELSEWHERE" / "victim", work / ".torva-");
        fs::create_directory(work / ".torva-copy");
        for (Step step : allSteps) {
            // The first hidden name drawn is taken: by the link of the
            // unnamed file, or the scratch file's exclusive create.
            if (mode.noUnnamedFiles == 0 && step != Step::copyToNew)
                pc::kernel::host::failHostCall(HostCall::linkat, EEXIST);
            if (mode.noUnnamedFiles != 0)
                pc::kernel::host::failNextHostOperation(EEXIST, 1,
                                                        pc::kernel::host::HostOperations::Writing);
            ASSERT_TRUE(perform(step).done) << nameOf(step);
            pc::kernel::host::resetFaultInjection();
            pc::kernel::host::refuseUnnamedFiles(mode.noUnnamedFiles);
        }
        EXPECT_EQ(readHostFile(dir / "ELSEWHERE" / "victim"), "victim");
        EXPECT_EQ(names(), (std::vector<std::string>{".torva-", ".torva-copy", "MENU.$$$",
                                                     "MENU.CNF", "NEW.DAT", "T.DAT"}));
        fs::remove_all(dir / "ELSEWHERE");
    }
}

// A target that is no regular file is refused, and never opened: a FIFO,
// a socket, a device, a link to nothing, and for a save a directory.
TEST_F(ReplaceStep, TargetsOfTheWrongKindAreRefused) {
    struct Special {
        const char* what;
        void (*make)(const fs::path& file);
    };
    const Special specials[] = {
        {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); }},
        {"a socket", makeSocket},
        {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a link to a FIFO",
         [](const fs::path& f) {
             ::mkfifo((f.parent_path() / "pipe").c_str(), 0600);
             fs::create_symlink("pipe", f);
         }},
        {"a link to nothing",
         [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone", f); }},
    };
    for (const Special& special : specials)
        for (Step step : allSteps) {
            // COPY's target that is a directory takes the file into it.
            if (special.make == specials[1].make && step != Step::save) continue;
            SCOPED_TRACE(std::string(special.what) + ", " + nameOf(step));
            prepare();
            restart(modes[0]);
            fs::remove(work / fileOf(step));
            special.make(work / fileOf(step));
            const std::vector<std::string> before = names();
            const Outcome outcome = perform(step);
            EXPECT_FALSE(outcome.done);
            if (step == Step::save) {
                EXPECT_EQ(outcome.error, DosError::accessDenied);
            } else {
                EXPECT_EQ(outcome.message, "Access denied");
            }
            EXPECT_EQ(names(), before);
            EXPECT_FALSE(fs::exists(work / "gone"));
        }
}

// As a user without privileges: the unnamed file is linked in through
// /proc where linking it by its descriptor is refused (that takes a
// capability on many kernels: the seam makes it so here), and a directory
// that takes no new file refuses the step with access denied, the old
// file as it was.
TEST_F(ReplaceStep, AsAUser) {
    std::string why;
    const bool ran = support::asUnprivilegedUser(
        dir,
        [&] {
            for (const Mode& mode : {modes[0], modes[1]})
                for (Step step : allSteps) {
                    SCOPED_TRACE(std::string(mode.what) + ", " + nameOf(step));
                    prepare();
                    restart(mode);
                    for (bool byDescriptor : {true, false}) {
                        prepare();
                        restart(mode);
                        if (!byDescriptor) pc::kernel::host::failHostCall(HostCall::linkat, ENOENT);
                        EXPECT_TRUE(perform(step).done);
                        expectReplaced(step);
                        if (mode.noUnnamedFiles == 0) {
                            EXPECT_EQ(pc::kernel::host::hostCallCount(HostCall::linkat),
                                      byDescriptor ? 1 : 2);
                        }
                    }

                    prepare();
                    restart(mode);
                    ::chmod(work.c_str(), 0555);
                    const Outcome outcome = perform(step);
                    ::chmod(work.c_str(), 0755);
                    EXPECT_FALSE(outcome.done);
                    if (step == Step::save) {
                        EXPECT_EQ(outcome.error, DosError::accessDenied);
                        EXPECT_EQ(outcome.message, "Permission denied");
                    } else {
                        EXPECT_EQ(outcome.message, "Access denied");
                    }
                    expectUntouched(step);
                }
        },
        why);
    if (!ran) GTEST_SKIP() << why;
}

}  // namespace
