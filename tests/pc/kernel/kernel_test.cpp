// Installing the kernel builds its state afresh and uninstalling takes it
// away: whatever one install left in any room of the kernel is gone after
// the next.

#include "pc/kernel/kernel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "dos_calls.h"
#include "pc/kernel/drives/drives_state.h"
#include "pc/kernel/files/file_table.h"
#include "pc/kernel/files/leftover_sweep.h"
#include "pc/kernel/files/scratch_name.h"
#include "pc/kernel/host/fault_injection.h"
#include "pc/kernel/host/installed.h"
#include "pc/kernel/host/kernel_machine.h"
#include "pc/kernel/names/directory_names.h"
#include "pc/kernel/names/local_clock.h"
#include "pc/kernel/process/process.h"
#include "pc/kernel/process/process_state.h"
#include "pc/kernel/search/find_state.h"
#include "pc/machine/dos_codes.h"
#include "pc/machine/interrupts.h"

namespace {

using namespace kerneltest;
namespace kernel = pc::kernel;
using kernel::host::HostCall;
using support::writeHostFile;

// Both tests go through reinstall(): the first calls it over a kernel still in use, without
// uninstalling, the second after an uninstall.
class KernelInstall : public DosTest {
  protected:
    // Only the drives and the working directory are carried over from the fixture's options; the
    // others take their defaults. The same host files are therefore reachable afterwards, and what
    // differs is kernel state alone.
    void reinstall() {
        kernel::KernelOptions again;
        again.drives = options.drives;
        again.workingDirectory = options.workingDirectory;
        kernel::install(m(), again);
    }
    CpuRegisters call(uint8_t function) {
        CpuRegisters r;
        r.setAh(function);
        return r;
    }
};

TEST_F(KernelInstall, EveryRoomIsBackAtItsStartAfterAReinstall) {
    namespace fn = pc::dosFunction;
    fs::create_directory(dir / "SUB");
    writeHostFile(dir / "a long file name.txt", "one");
    writeHostFile(dir / "SUB" / "B.TXT", "two");
    writeHostFile(dir / "SUB" / "C.TXT", "three");
    // With a null new action, sigaction only reports the current one. It must be read before a
    // scratch name is noted below, as it is what the handler is compared with after the reinstall.
    const struct sigaction before = [] {
        struct sigaction a {};
        sigaction(SIGTERM, nullptr, &a);
        return a;
    }();

    // One install's leftovers, in every room.
    // Names: another current directory, names handed out, a listing's times.
    ASSERT_EQ(chdir("SUB"), 0);
    // From SUB, ".." is the root, which lists no dot entries, so the two names are SUB and the
    // alias of the long file name.
    ASSERT_EQ(names("..\\*.*").size(), 2u);
    // Search: one under way, in a transfer area of the program's.
    ASSERT_EQ(findFirst("*.TXT"), 0);
    // This has to differ from the default, or the comparison after the reinstall would prove
    // nothing.
    kernel::search::findState().reuseWithin = std::chrono::hours(1);
    // Drives: a free-space answer kept.
    CpuRegisters space = call(fn::getFreeSpace);
    // Drive 0 is the default drive; AX = FFFFh would mean the drive was refused.
    space.setDl(0);
    ASSERT_NE(dos(space).ax, 0xFFFF);
    // Process: a smaller block, a stand-in replacer, a child's end.
    CpuRegisters resize = call(fn::resizeMemory);
    resize.es = pc::layout::pspSegment;
    // Counted in paragraphs of 16 bytes: 1000h is 4096 * 16 = 64 KB.
    resize.bx = 0x1000;
    ASSERT_FALSE(dos(resize).carry);
    kernel::process::setProcessReplacer([](const std::string&, const std::vector<std::string>&) {});
    kernel::process::processState().lastChild.returnCode = 7;
    // Files: one left open, a failure's words, a setting, a scratch name noted.
    int handle = -1;
    // An empty result is success. SUB is current, so the file lands there, and it is deliberately
    // never closed by the test.
    ASSERT_FALSE(kernel::files::openFile("KEPT.TXT", kernel::files::OpenMode::Create, handle));
    ASSERT_TRUE(kernel::files::writeFile(handle, "x") == done);
    // Here the open must fail, as no such file exists, so that an error text is left behind.
    ASSERT_TRUE(kernel::files::openFile("NONE.TXT", kernel::files::OpenMode::Read, handle));
    ASSERT_NE(kernel::files::lastErrorText(), "");
    kernel::files::leftoverSweep().age = std::chrono::seconds(1);
    const int directory = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    {
        // The braces end the hold as soon as the name is noted.
        kernel::files::EndingSignalsHeld held;
        kernel::files::noteScratchName(directory, ".torva-abcdefghijkl");
    }
    // Host: failures armed, flushes skipped, calls counted.
    kernel::host::skipFlushes(true);
    kernel::host::refuseUnnamedFiles(EOPNOTSUPP);
    // Armed last, because the steps above still need to open files.
    kernel::host::failHostCall(HostCall::open, EIO, 0, 100);

    reinstall();

    EXPECT_EQ(cwd(), "") << "at the start-up directory again";
    EXPECT_TRUE(kernel::names::nameTables().directories.empty());
    EXPECT_EQ(kernel::names::localClock().hourStart, -1);
    // Fetched after the reinstall, so that the checks read the state now installed.
    const kernel::search::FindState& find = kernel::search::findState();
    EXPECT_TRUE(find.searches.empty());
    EXPECT_EQ(find.recent, nullptr);
    EXPECT_EQ(find.transferSegment, pc::layout::pspSegment);
    EXPECT_EQ(find.transferOffset, pc::psp::commandTail);
    // Compared with a freshly built state, not a literal, so the test follows a changed default.
    EXPECT_EQ(find.reuseWithin, kernel::search::FindState{}.reuseWithin);
    EXPECT_FALSE(
        kernel::host::Installed<kernel::drives::DrivesState>::record().lastFreeSpace.valid);
    const kernel::process::ProcessState& process = kernel::process::processState();
    EXPECT_EQ(process.blockParagraphs, kernel::process::ProcessState{}.blockParagraphs);
    EXPECT_FALSE(process.replacer);
    EXPECT_EQ(process.lastChild.returnCode, 0);
    EXPECT_TRUE(kernel::files::fileTable().files.empty());
    EXPECT_EQ(kernel::files::lastErrorText(), "");
    EXPECT_EQ(kernel::files::leftoverSweep().age, kernel::files::LeftoverSweep{}.age);
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "the handler before the noted name's";
    EXPECT_FALSE(kernel::host::flushesSkipped());
    EXPECT_EQ(kernel::host::unnamedFilesRefused(), 0);
    EXPECT_EQ(kernel::host::hostCallCount(HostCall::write), 0);
    // The path is taken from the root now, and finding "x" shows that the byte written through the
    // unclosed handle was kept.
    EXPECT_EQ(readThroughDos("SUB\\KEPT.TXT"), "x")
        << "the file closed, opening it no longer fails";
    ::close(directory);
}

TEST_F(KernelInstall, UninstallTakesTheKernelAway) {
    kernel::uninstall();
    EXPECT_FALSE(m().vector(pc::interruptVector::dos));
    EXPECT_FALSE(m().vector(pc::interruptVector::criticalError));
    // Asking for kernel state with no kernel installed throws instead of returning something
    // stale.
    EXPECT_THROW(kernel::host::kernelMachine(), std::logic_error);
    EXPECT_THROW(kernel::search::findState(), std::logic_error);
    reinstall();
    EXPECT_EQ(&kernel::host::kernelMachine(), &m());
    // Drives count from 0 for A:, so 2 is C:.
    EXPECT_EQ(currentDrive(), 2);
}

}  // namespace
