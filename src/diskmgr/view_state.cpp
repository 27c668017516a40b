/*
 * Puts the view and the entry tables back to their start values together.
 */
#include "diskmgr/view_state.h"

#include "diskmgr/entry_tables.h"

namespace diskmgr {

void resetViewState() {
    view = ViewState{};
    resetEntryTables();
}

}  // namespace diskmgr
