/*
 * The shared parts are built as one struct around a single change notifier, and the windows reach
 * them through the accessors. Changes posted there run the listeners set up here, which carry
 * colors, settings and pen over to the parts that depend on them. Settings are loaded during
 * construction, but are written back only when saveSettings is called.
 */
#include "engine/workspace/workspace.h"

#include "engine/document/paint_context.h"
#include "engine/workspace/documents/auto_run.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/pens/pen_box.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/settings/recent_files.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "engine/workspace/tools/tool_box.h"
#include "engine/workspace/tools/tool_readout.h"

#include <chrono>

namespace pictarelle {
namespace {

// A steady clock, because the system clock can be set back and TMillisecondClock must not go back.
int64_t steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Returns a loaded profile, so that the members of SParts built after it, such as the colors and
// the tools, are given one that already holds the stored settings.
CAppProfile loadProfile(const ISettingsStore& store, const SSystemFacts& system) {
    CAppProfile profile(system);
    profile.load(store);
    return profile;
}

} // namespace

// The order of the members matters, as they are initialized from top to bottom: changes precedes
// the parts that refer to it, and pen precedes colors, which takes its stroke. The subscriptions
// come last and are therefore destroyed first, while the notifier and the parts still exist.
struct CWorkspace::SParts {
    void keepInStep();
    void showColorsInGradation() { sets.setFixedColors(colors.background(), colors.foreground()); }

    ISettingsStore& store;
    IWorkspacePrompts& prompts;
    TMillisecondClock clock;
    CAppProfile profile;
    CAutoRun autoRun;
    CPenBox pens;

    CChangeNotifier changes = {};
    CRecentFiles recentFiles{changes};
    CCurrentPen pen{changes};
    CColorMngr colors{changes, pen.stroke(), profile};
    SResourceSets sets{profile};
    CModeMngr modes{changes};
    CToolBox tools{changes, modes, pen, profile};
    SToolReadout readout = {};
    CDocumentList documents{changes};
    bool semiModal = false;
    std::vector<CSubscription> subscriptions = {};
};

// These listeners are the first, so the parts agree with one another by the time a window hears of a change.
void CWorkspace::SParts::keepInStep() {
    using enum eChange;
    const auto on = [this](std::initializer_list<eChange> kinds, auto react) {
        // The reaction is copied into the listener and holds the address of SParts. That address
        // is stable, since the struct is built on the heap and stays there.
        subscriptions.push_back(changes.subscribe(kinds, [react](const SChange&) { react(); }));
    };
    on({Foreground, Background, GradationSet}, [this] { showColorsInGradation(); });
    // A fresh readout takes over the position alone, so a field added later is emptied too.
    on({Tool, ActiveDocument}, [this] { readout = {.position = readout.position}; });
    // ActiveDocument is among the kinds, here and for the pen below, because only the active
    // document is updated; another one catches up when it becomes active.
    on({Settings, ActiveDocument}, [this] {
        if (documents.active()) documents.active()->applyPaperSettings();
    });
    on({Pen, PenMode, Foreground, Background, GradationSet, ActiveDocument}, [this] {
        if (documents.active()) documents.active()->applyPen();
    });
    on({Settings}, [this] {
        // Unlike the reactions above, this one reaches every open document.
        for (const auto& document : documents.all()) document->post(Caption);
    });
}

// While SParts is being built, m_parts is still null. The constructors of CAutoRun and CPenBox may
// keep the reference to the workspace, but must not call its accessors; loading the pens has to
// wait for the body.
CWorkspace::CWorkspace(ISettingsStore& store, IWorkspacePrompts& prompts, const SSystemFacts& system,
                       const SCommandLine& commandLine, TMillisecondClock clock)
    : m_parts(new SParts{.store = store,
                         .prompts = prompts,
                         .clock = clock ? std::move(clock) : steadyMilliseconds,
                         .profile = loadProfile(store, system),
                         .autoRun = CAutoRun(*this, commandLine),
                         .pens = CPenBox(*this)}) {
    recentFiles().load(store);
    // Called once by hand, as the listener that does this later is only subscribed by the next
    // line.
    m_parts->showColorsInGradation();
    m_parts->keepInStep();
    pens().load();
}

// Defined where SParts is complete, which unique_ptr needs in order to delete it.
CWorkspace::~CWorkspace() = default;

// The colors and the fixed sets go into the profile first; if the profile were written to the
// store before them, their latest values would be missing there.
void CWorkspace::saveSettings() {
    colors().saveToProfile(profile());
    sets().storeFixedToProfile(profile());
    pens().save();
    profile().save(store());
    recentFiles().save(store());
}

CChangeNotifier& CWorkspace::changes() {
    return m_parts->changes;
}

ISettingsStore& CWorkspace::store() {
    return m_parts->store;
}

IWorkspacePrompts& CWorkspace::prompts() {
    return m_parts->prompts;
}

int64_t CWorkspace::now() const {
    return m_parts->clock();
}

CAppProfile& CWorkspace::profile() {
    return m_parts->profile;
}

CRecentFiles& CWorkspace::recentFiles() {
    return m_parts->recentFiles;
}

CModeMngr& CWorkspace::modes() {
    return m_parts->modes;
}

CToolBox& CWorkspace::tools() {
    return m_parts->tools;
}

SToolReadout& CWorkspace::readout() {
    return m_parts->readout;
}

CCurrentPen& CWorkspace::pen() {
    return m_parts->pen;
}

CColorMngr& CWorkspace::colors() {
    return m_parts->colors;
}

SResourceSets& CWorkspace::sets() {
    return m_parts->sets;
}

// The context holds pointers, not copies, so it must not be used after the workspace is gone.
SPaintContext CWorkspace::paintContext() {
    return {.stroke = &pen().stroke(),
            .render = &pen().render(),
            .penShape = &pen().shape(),
            .tones = &sets().tones,
            .stops = &sets().gradations.workStops(),
            .gradations = &sets().gradations};
}

CPenBox& CWorkspace::pens() {
    return m_parts->pens;
}

CDocumentList& CWorkspace::documents() {
    return m_parts->documents;
}

CDocument* CWorkspace::activeDocument() {
    return documents().active();
}

CAutoRun& CWorkspace::autoRun() {
    return m_parts->autoRun;
}

bool CWorkspace::isSemiModal() const {
    return m_parts->semiModal;
}

void CWorkspace::setSemiModal(bool on) {
    // Set before the post, so a listener that asks isSemiModal gets the new value. With no picture
    // open, nothing is posted.
    m_parts->semiModal = on;
    if (CDocument* document = activeDocument()) document->post(eChange::EditState);
}

} // namespace pictarelle
