// The five slots of the pen window, each holding a pen type, and which of its five stored settings each type stands at.
#pragma once

#include "engine/paint/stroke/pen_type.h"

#include <array>
#include <vector>

namespace pictarelle {

class CWorkspace;

// Selecting a slot loads its type's stored setting into the current pen, and is posted as eChange::PenSlot.
class CPenSlots {
public:
    static constexpr int kSlotCount = 5;
    static constexpr int kSettingCount = 5;
    // No two are equal, and none is Blur2.
    using Kinds = std::array<ePenType, kSlotCount>;

    explicit CPenSlots(CWorkspace& workspace) : m_workspace(workspace) {}

    const Kinds& kinds() const { return m_kinds; }
    int curSlot() const { return m_current; }
    ePenType curKind() const { return m_kinds[m_current]; }
    // -1 when no slot holds it.
    int slotOf(ePenType kind) const;
    // Those that a slot can still take.
    std::vector<ePenType> freeKinds() const;

    void selectSlot(int slot);
    // The kind is a free one.
    void setSlotKind(int slot, ePenType kind);
    // The slot that holds the kind, else the current one takes it. False for a kind that no slot can hold.
    bool selectPenKind(ePenType kind);

    // Of the current kind, counted from 0.
    int settingIndex() const { return m_settings[static_cast<size_t>(curKind())]; }
    void selectSetting(int index);
    // To the previous or the next one; nothing happens beyond the ends.
    void stepSetting(int step);
    void saveSetting() const;

    // Unless the stored layout is whole and sound, the defaults stay. The pen is loaded either way.
    void loadSlots();
    void saveSlots() const;

private:
    // False when the layout is not sound, which leaves the slots as they were.
    bool applySlots(int current, const Kinds& kinds);
    // selectSlot without storing the opacity of the tool in use.
    void takeSlot(int slot);
    void loadSetting();

    CWorkspace& m_workspace;
    Kinds m_kinds{ePenType::Pen, ePenType::Watercolor, ePenType::Blur, ePenType::Eraser, ePenType::Airbrush};
    int m_current = 0;
    std::array<int, kPenTypeCount> m_settings{};
};

} // namespace pictarelle
