// The runner's messages name paths from outside: their control bytes are
// shown escaped, never sent to the terminal raw.

#include "signon/complaint.h"

#include <gtest/gtest.h>

namespace {

TEST(Complaint, ControlBytesOfAPathAreEscaped) {
    testing::internal::CaptureStderr();
    signon::complain("/home/x\x1b]2;owned\x07/menu: cannot read");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "torva-signon: /home/x\\x1B]2;owned\\x07/menu: cannot read\n");
}

}  // namespace
