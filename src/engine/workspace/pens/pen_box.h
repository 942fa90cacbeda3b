// Everything that the user takes a pen from: the slots of the pen settings, the methods and the shapes. It reloads the
// current pen when the pen mode changes, and swaps it for the eraser while the stylus is turned over.
#pragma once

#include "engine/workspace/changes.h"
#include "engine/workspace/pens/method_choice.h"
#include "engine/workspace/pens/pen_slots.h"
#include "engine/workspace/pens/shape_choice.h"

namespace pictarelle {

class CPenBox {
public:
    explicit CPenBox(CWorkspace& workspace);

    // The workspace calls these once its other parts exist, and before it saves the profile.
    void load();
    void save();

    CPenSlots& penSlots() { return m_slots; }
    CMethodChoice& methods() { return m_methods; }
    CShapeChoice& shapes() { return m_shapes; }

    // The pen comes back as it was left, saved or not.
    void switchToEraser(bool erasing);

private:
    struct SPenPutAside {
        ePenType kind;
        SPenSettingRecord settings;
    };

    void takeEraser();
    void restorePenAfterEraser();
    void followPenMode();

    CWorkspace& m_workspace;
    CPenSlots m_slots;
    CShapeChoice m_shapes;
    CMethodChoice m_methods;
    bool m_erasing = false;
    std::optional<SPenPutAside> m_putAside;
    CSubscription m_subscription;
};

// The user's pen mode, but during a playback the one that the active picture is being painted in.
bool isPenMethodMode(CWorkspace& workspace);

} // namespace pictarelle
