// Saving MENU.CNF in one step (dos/program_file_save.h): never half-written, the
// user's mode, owner and link kept. Whatever a longer file holds after
// record 43 is carried over unchanged.

#include "config/configuration.h"
#include "dos/program_file_save.h"
#include "menucnf/menu_cnf.h"
#include "menucnf/menu_cnf_format.h"
#include "menucnf/menu_cnf_records.h"

namespace menucnf {

void saveConfiguration() {
    dos::saveFile(fileName, encodeRecords(config::configuration), fileLength);
}

}  // namespace menucnf
