#include "engine/filters/catalogue.h"
#include "engine/filters/filter_core.h"
#include "ui/app/commands/commands.h"

namespace pictarelle {

void bindFilterCommands(CActionList& actions, TMainForm&) {
    for (const SFilterInfo& info : filterCatalogue()) {
        if (info.hasDialog()) continue;
        actions.bindEdit(
            info.action, [&info](TPaper& paper, int) { return isFilterAvailable(paper, info.filter); },
            [&info](TPaper& paper, int layer) { applyFilter(paper, layer, defaultFilterParams(info.filter)); });
    }
}

} // namespace pictarelle
