#pragma once
// Comparing the register set's fields after a DOS call with what they held.

#include <gtest/gtest.h>

#include "dos/dos_registers.h"

namespace dostest {

// Every register field (es, si, di and the byte fields) as in `expected`;
// the status and the interrupt number are not compared.
inline void expectSameRegisterFields(const dos::DosRegisters& actual,
                                     const dos::DosRegisters& expected) {
    EXPECT_EQ(actual.es, expected.es);
    EXPECT_EQ(actual.si, expected.si);
    EXPECT_EQ(actual.di, expected.di);
    EXPECT_EQ(actual.ah, expected.ah);
    EXPECT_EQ(actual.al, expected.al);
    EXPECT_EQ(actual.bh, expected.bh);
    EXPECT_EQ(actual.bl, expected.bl);
    EXPECT_EQ(actual.ch, expected.ch);
    EXPECT_EQ(actual.cl, expected.cl);
    EXPECT_EQ(actual.dh, expected.dh);
    EXPECT_EQ(actual.dl, expected.dl);
}

}  // namespace dostest
