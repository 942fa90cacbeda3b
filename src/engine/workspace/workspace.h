// What all windows share. They edit its parts and listen to its changes; they do not call one another.
// Every window includes this, so it only names the parts: include the header of each part that you use.
#pragma once

#include "engine/workspace/changes.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace pictarelle {

class CAppProfile;
class CAutoRun;
class CColorMngr;
class CCurrentPen;
class CDocumentList;
class CModeMngr;
class CPenBox;
class CRecentFiles;
class CToolBox;
class ISettingsStore;
class IWorkspacePrompts;
struct SCommandLine;
struct SPaintContext;
struct SResourceSets;
struct SSystemFacts;
struct SToolReadout;

// Milliseconds from any start; it never goes back.
using TMillisecondClock = std::function<int64_t()>;

class CWorkspace {
public:
    // Loads the settings. The store and the prompts outlive the workspace, and the workspace its windows.
    CWorkspace(ISettingsStore& store, IWorkspacePrompts& prompts, const SSystemFacts& system,
               const SCommandLine& commandLine, TMillisecondClock clock = {});
    ~CWorkspace();
    CWorkspace(const CWorkspace&) = delete;
    CWorkspace& operator=(const CWorkspace&) = delete;

    // The windows have stored their places in the profile before this.
    void saveSettings();

    CChangeNotifier& changes();
    ISettingsStore& store();
    IWorkspacePrompts& prompts();
    int64_t now() const;

    // In settings/.
    CAppProfile& profile();
    CRecentFiles& recentFiles();

    // In tools/.
    CModeMngr& modes();
    CToolBox& tools();
    SToolReadout& readout();

    // In painting/.
    CCurrentPen& pen();
    CColorMngr& colors();
    SResourceSets& sets();
    SPaintContext paintContext();

    // In pens/.
    CPenBox& pens();

    // In documents/.
    CDocumentList& documents();
    // Null when no picture is open.
    CDocument* activeDocument();
    CAutoRun& autoRun();

    // While the text tool's window or the gradation editor runs, no other command may change a picture.
    bool isSemiModal() const;
    void setSemiModal(bool on);

private:
    struct SParts;

    std::unique_ptr<SParts> m_parts;
};

} // namespace pictarelle
