/*
 * Walks the filter catalogue and binds one action per entry, all sharing a single CFilterCommands
 * that lives as long as a handler holds it.
 */
#include "ui/filters/filter_commands.h"

#include "engine/filters/catalogue.h"
#include "engine/filters/filter_core.h"
#include "ui/app/commands/commands.h"
#include "ui/app/main_form.h"

namespace pictarelle {

void bindFilterCommands(CActionList& actions, TMainForm& main) {
    // Shared by the actions, and with it what the dialogs remember.
    const auto filters = std::make_shared<CFilterCommands>(main);
    for (const SFilterInfo& info : filterCatalogue()) {
        const eFilter filter = info.filter;
        // state.edit is tested first, so the paper is not dereferenced without it. The filter is
        // captured by value, since the loop variable is gone when the action runs.
        actions.bind(
            info.action,
            [filter](const SActionState& state) { return state.edit && isFilterAvailable(*state.paper, filter); },
            [filters, filter](const SActionState& state) { filters->run(*state.window, filter); });
    }
}

} // namespace pictarelle
