#pragma once
// DOS errors as test failures show them ("DOS error 5"), also inside a
// pc::DosResult ("(DOS error 5)", "(nullopt)" when done).

#include <ostream>

#include "pc/machine/dos_codes.h"

namespace pc {

inline void PrintTo(DosError error, std::ostream* out) {
    *out << "DOS error " << static_cast<int>(codeOf(error));
}

}  // namespace pc
