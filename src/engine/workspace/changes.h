// How the parts of the workspace, and the windows that edit them, tell everyone else that something has changed.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace pictarelle {

class CDocument;

enum class eChange {
    Settings, // Posted by whoever has changed the profile in a way that others show or use.
    RecentFiles,

    ToolInterrupted, // The mode is about to change: the drawing window ends whatever its tool is doing.
    Mode,            // The group or sub-mode, also for the length of a drag.
    Tool,            // The chosen tool, or the variant of any tool.
    Readout,         // SToolReadout.

    Foreground, // Also after a swap. CColorMngr::lastSource() tells who changed it.
    Background,
    Pen,     // The stroke, the edited method or the edited shape.
    PenMode, // Between pen settings and pen methods.
    PenSlot, // A slot of the pen settings was selected, and the stroke loaded from it.

    // The items or the selection of a set; posted by whoever has edited it.
    MethodSet,
    ShapeSet,
    ToneSet,
    GradationSet,
    Palette,

    // The rest name a document.
    DocumentOpened,
    DocumentClosed, // It has left the list, but lives until the listeners have run.
    ActiveDocument, // Null when there is none.
    Raise,          // Its window is to come to the front.
    Caption,
    EditState, // Modified, recording, playback, or whatever else decides which commands are enabled.
    ReplayPen, // The pen in the picture's paint context, which is a playback's own.
    View,      // Zoom, scroll or rotation; posted by its window.

    // These come from the picture, often in the middle of a command: note what to refresh, and look later.
    Pixels,
    Layer, // The thumbnail or attributes of the layer at `index`.
    Layers,
    Masks,
    Canvas,

    RunFinished, // An automatic run has its result.
};

struct SChange {
    eChange what;
    CDocument* document = nullptr;
    int index = -1;
};

using TChangeListener = std::function<void(const SChange&)>;

// Its listener is called for as long as it lives. It may end at any time: during a call, or after the notifier.
class CSubscription {
public:
    CSubscription() = default;
    CSubscription(CSubscription&&) = default;
    CSubscription& operator=(CSubscription&&) = default;

private:
    friend class CChangeNotifier;

    std::shared_ptr<TChangeListener> m_listener;
};

// Listeners are called at once, in the order in which they subscribed. They may subscribe and post in their turn.
class CChangeNotifier {
public:
    [[nodiscard]] CSubscription subscribe(std::initializer_list<eChange> kinds, TChangeListener listener);
    void post(const SChange& change);
    void post(eChange what) { post(SChange{what}); }

private:
    struct SEntry {
        uint64_t kinds;
        std::weak_ptr<TChangeListener> listener;
    };

    std::vector<SEntry> m_entries;
};

} // namespace pictarelle
