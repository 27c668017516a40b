#include "doscall/file_exists.h"

#include "dos/data_segment.h"
#include "doscall/call_dos.h"
#include "ui/field.h"
#include "ui/keys.h"

namespace dos {

void fileExists() {
    blankTransferArea();
    setSearchSpec(ui::field.fieldText);

    regs.ah = 0x1A;  // set disk transfer area
    setDx(place::transferArea);
    callDos();

    regs.ah = 0x4E;  // find first
    setDx(place::searchSpec);
    regs.cl = 0x37;  // read-only, hidden, system, directory and archive entries
    callDos();

    ui::keys.keyText = regs.dosStatus == dosSuccess ? "Y" : "N";
}

}  // namespace dos
