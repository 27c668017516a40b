/*
 * Answers whether a name exists by a DOS search for its first match, so a directory counts too.
 */
#include "doscall/file_exists.h"

#include "dos/data_segment.h"
#include "doscall/call_dos.h"
#include "ui/field.h"
#include "ui/keys.h"

namespace doscall {

void fileExists() {
    dos::blankTransferArea();
    dos::setSearchSpec(ui::field.fieldText);

    // Set before the search, which writes its record there.
    dos::regs.ah = dos::dosFunction::setTransferArea;
    dos::setDx(dos::place::transferArea);
    callDos();

    dos::regs.ah = dos::dosFunction::findFirst;
    dos::setDx(dos::place::searchSpec);
    dos::regs.cl = 0x37;  // read-only, hidden, system, directory and archive entries
    callDos();

    // Every failure gives "N", not only a missing file.
    ui::keys.keyText = dos::regs.status().isSuccess() ? "Y" : "N";
}

}  // namespace doscall
