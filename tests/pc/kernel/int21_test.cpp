// INT 21h as a whole: a number without a row in the table fails with
// invalid function; which calls count as work or as a clock read for idle
// detection, and which make the next search read its directory afresh.

#include "pc/kernel/int21.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "dos_calls.h"
#include "pc/kernel/search/find_state.h"
#include "pc/machine/dos_codes.h"
#include "pc/machine/program_terminated.h"

namespace {

using namespace kerneltest;
namespace fn = pc::dosFunction;

class Int21 : public DosTest {};

TEST_F(Int21, EveryFunctionNumberIsAnsweredOrInvalid) {
    std::set<int> answered;
    for (const auto& function : pc::kernel::int21Functions()) answered.insert(function.number);
    // What DOS does for these, whatever else the table holds.
    const std::set<int> clockReads = {fn::getDate, fn::getTime};
    const std::set<int> changeFiles = {fn::removeDirectory, fn::deleteFile, fn::execute,
                                       fn::renameFile};
    for (int function : clockReads) EXPECT_TRUE(answered.count(function)) << std::hex << function;
    for (int function : changeFiles) EXPECT_TRUE(answered.count(function)) << std::hex << function;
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
        pc::kernel::search::findState().recent =
            std::make_shared<pc::kernel::names::DirectoryListing>();
        m().takeWork();
        m().takeClockRead();
        try {
            m().interrupt(0x21, r);
        } catch (const pc::ProgramTerminated&) {
            EXPECT_EQ(function, fn::terminate);
        }
        // (A function with sub-functions in AL may refuse AL = 0 itself.)
        bool invalid = r.carry && r.ax == pc::codeOf(pc::DosError::invalidFunction);
        EXPECT_TRUE(invalid || answered.count(function)) << std::hex << function;
        bool clock = clockReads.count(function) > 0;
        EXPECT_EQ(m().takeClockRead(), clock) << std::hex << function;
        EXPECT_EQ(m().takeWork(), !clock) << std::hex << function;
        EXPECT_EQ(pc::kernel::search::findState().recent == nullptr,
                  changeFiles.count(function) > 0)
            << std::hex << function;
    }
}

}  // namespace
