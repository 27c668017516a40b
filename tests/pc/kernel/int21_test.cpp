// INT 21h as a whole: which function numbers it answers, which calls count
// as work or as a clock read for idle detection, and which make the next
// search read its directory afresh.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "dos_calls.h"
#include "pc/kernel/find_state.h"
#include "pc/machine/dos_codes.h"
#include "pc/machine/program_terminated.h"

namespace {

using namespace kerneltest;
namespace fn = pc::dosFunction;

class Int21 : public DosTest {};

TEST_F(Int21, EveryFunctionNumberIsAnsweredOrInvalid) {
    const std::set<int> answered = {
        fn::writeString,     fn::selectDisk,      fn::getCurrentDisk, fn::setTransferArea,
        fn::getDate,         fn::getTime,         fn::getVersion,     fn::getFreeSpace,
        fn::removeDirectory, fn::changeDirectory, fn::deleteFile,     fn::getCurrentDirectory,
        fn::resizeMemory,    fn::execute,         fn::terminate,      fn::getReturnCode,
        fn::findFirst,       fn::findNext,        fn::renameFile,
    };
    const std::set<int> clockReads = {fn::getDate, fn::getTime};
    const std::set<int> changeFiles = {fn::removeDirectory, fn::deleteFile, fn::execute,
                                       fn::renameFile};
    // Registers that make every call fail or do nothing lasting: "$" is an
    // empty text for 09h and a name nothing bears for the path calls.
    m().writeBytes(data, pathAt, std::string("$\0", 2));
    for (int function = 0; function < 256; ++function) {
        CpuRegisters r;
        r.setAh(static_cast<uint8_t>(function));
        r.setDl(0xFF);  // no drive
        r.ds = r.es = data;
        r.dx = r.di = pathAt;
        r.si = bufferAt;
        r.bx = transferAt;  // 4Bh: a parameter block of zeros
        pc::kernel::findState.recent = std::make_shared<pc::kernel::DirectoryListing>();
        m().takeWork();
        m().takeClockRead();
        try {
            m().interrupt(0x21, r);
        } catch (const pc::ProgramTerminated&) {
            EXPECT_EQ(function, fn::terminate);
        }
        bool invalid = r.carry && r.ax == pc::codeOf(pc::DosError::invalidFunction);
        EXPECT_EQ(invalid, !answered.count(function)) << std::hex << function;
        bool clock = clockReads.count(function) > 0;
        EXPECT_EQ(m().takeClockRead(), clock) << std::hex << function;
        EXPECT_EQ(m().takeWork(), !clock) << std::hex << function;
        EXPECT_EQ(pc::kernel::findState.recent == nullptr, changeFiles.count(function) > 0)
            << std::hex << function;
    }
}

}  // namespace
