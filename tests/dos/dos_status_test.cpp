// The status words of DOS requests by name: each name stands for DOS's own
// word, and the words read back as what they say.

#include "dos/dos_status.h"

#include <gtest/gtest.h>

#include "dos/error_texts.h"

namespace {

using dos::CriticalError;
using dos::DosError;
using dos::DosStatus;

// Pins the status words as plain numbers, in both directions: a status made by name gives its
// word, and a word answers questions about itself. A failed call carries 256 plus the DOS error
// code, so error 2 becomes 258, while reported codes, critical errors and a failed resize carry
// the bare code. Those bare codes overlap, so a small word alone does not tell which kind it is.
// The last test checks the message text that belongs to a code.
TEST(DosStatus, NamesStandForTheWordsDosLeaves) {
    const struct {
        DosStatus status;
        int16_t word;
    } cases[] = {
        {DosStatus::success(), 255},
        {DosStatus::failed(DosError::fileNotFound), 258},
        {DosStatus::failed(DosError::pathNotFound), 259},
        {DosStatus::failed(DosError::noMoreFiles), 274},
        {DosStatus::failed(static_cast<DosError>(255)), 511},
        {DosStatus::reported(DosError::accessDenied), 5},
        {DosStatus::critical(CriticalError::writeProtected), 0},
        {DosStatus::critical(CriticalError::generalFailure), 12},
        {DosStatus::programRan(), 0},
        {DosStatus::resizeFailed(DosError::invalidBlock), 9},
        {DosStatus::executeFailed(DosError::insufficientMemory), 264},
    };
    for (const auto& c : cases) EXPECT_EQ(int16_t{c.status}, c.word);
}

TEST(DosStatus, WordsReadBackAsWhatTheySay) {
    EXPECT_TRUE(DosStatus(255).isSuccess());
    EXPECT_FALSE(DosStatus(0).isSuccess());

    EXPECT_TRUE(DosStatus(258).isNotFound());
    EXPECT_TRUE(DosStatus(259).isNotFound());
    EXPECT_FALSE(DosStatus(274).isNotFound());
    EXPECT_FALSE(DosStatus(2).isNotFound()) << "a reported code or a drive not ready";
    EXPECT_TRUE(DosStatus(274).is(DosError::noMoreFiles));

    EXPECT_EQ(DosStatus(261).dosError(), DosError::accessDenied);
    // The top of the range for failed calls: 511 - 256 = 255.
    EXPECT_EQ(DosStatus(511).dosError(), static_cast<DosError>(255));
    // No DOS error can be read from these: 256 would mean code 0, 512 lies one past the highest
    // word, and 255 and the bare codes are below the range.
    for (int16_t word : {0, 2, 12, 255, 256, 512})
        EXPECT_EQ(DosStatus(word).dosError(), std::nullopt) << word;
}

TEST(DosErrorText, EveryCodeWithATextAndTheOthersByNumber) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {1, "Invalid function number"},
        {2, "File not found"},
        {3, "Path not found"},
        {4, "Too many open files"},
        {5, "Access denied"},
        {6, "Invalid handle"},
        {7, "Memory control blocks destroyed"},
        {8, "Insufficient memory"},
        {9, "Invalid memory block address"},
        {10, "Invalid environment"},
        {11, "Invalid format"},
        {12, "Invalid access code"},
        {13, "Invalid data"},
        {14, "DOS ERROR 14"},
        {15, "Invalid drive was specified"},
        {16, "Attempted to remove the current directory"},
        {17, "Not same device"},
        {18, "No more files"},
        {19, "DOS ERROR 19"},
        {255, "DOS ERROR 255"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dos::dosErrorText(static_cast<DosError>(c.code)), c.text) << c.code;
        // The plain number must give the same text as the enum value.
        EXPECT_EQ(dos::dosErrorText(c.code), c.text) << c.code;
    }
    EXPECT_EQ(dos::dosErrorText(0), "DOS ERROR 0");
    // A number too big for a byte is shown whole; cut to eight bits, 300 would read as 44.
    EXPECT_EQ(dos::dosErrorText(300), "DOS ERROR 300");
}

}  // namespace
