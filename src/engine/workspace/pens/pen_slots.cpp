/*
 * Keeps which pen kind each slot holds and loads that kind's chosen setting into the stroke.
 * Selections by slot, kind or setting all end in takeSlot, which loads the pen, copies its opacity
 * to the profile and posts the change. The layout is stored apart from the settings themselves and
 * is taken over only as a whole.
 */
#include "engine/workspace/pens/pen_slots.h"

#include "engine/document/paper.h"
#include "engine/io/settings_store.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/tools/tool_box.h"
#include "engine/workspace/workspace.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr const char* kCurrentName = "curSlot";

std::string slotsKey() {
    return std::string(kSettingsRoot) + "\\penSetting";
}

std::string slotName(int slot) {
    return "penSlot" + std::to_string(slot);
}

bool isAvailable(ePenType kind) {
    return isKnownPenType(kind) && kind != ePenType::Blur2;
}

std::optional<CPenSlots::Kinds> readKinds(const ISettingsStore& store) {
    CPenSlots::Kinds kinds{};
    for (int slot = 0; slot < CPenSlots::kSlotCount; ++slot) {
        const int kind = store.readInt(slotsKey(), slotName(slot)).value_or(-1);
        // A missing value becomes -1 and fails here like any number out of range. One bad slot
        // discards the whole layout.
        if (!inRange(kind, 0, kPenTypeCount - 1)) return std::nullopt;
        kinds[slot] = static_cast<ePenType>(kind);
    }
    return kinds;
}

} // namespace

int CPenSlots::slotOf(ePenType kind) const {
    const auto found = std::ranges::find(m_kinds, kind);
    return found == m_kinds.end() ? -1 : static_cast<int>(found - m_kinds.begin());
}

std::vector<ePenType> CPenSlots::freeKinds() const {
    std::vector<ePenType> free;
    for (int number = 0; number < kPenTypeCount; ++number) {
        const auto kind = static_cast<ePenType>(number);
        // A kind that already sits in a slot is left out, which keeps the kinds distinct when a
        // slot is given one of these.
        if (isAvailable(kind) && slotOf(kind) < 0) free.push_back(kind);
    }
    return free;
}

void CPenSlots::selectSlot(int slot) {
    // Must come before takeSlot, which replaces the pen's opacity with that of the loaded setting.
    m_workspace.tools().storeToolOpacity();
    takeSlot(slot);
}

void CPenSlots::takeSlot(int slot) {
    m_current = slot;
    loadSetting();
    m_workspace.profile().opaquePaint = m_workspace.pen().opacity();
    m_workspace.changes().post(eChange::PenSlot);
}

void CPenSlots::setSlotKind(int slot, ePenType kind) {
    // The slot's former kind drops out of the layout. A kind that another slot holds would then be
    // there twice, and applySlots would refuse such a layout at the next load.
    m_kinds[slot] = kind;
    selectSlot(slot);
}

bool CPenSlots::selectPenKind(ePenType kind) {
    if (!isAvailable(kind)) return false;
    const int holder = slotOf(kind);
    // With the default kinds, Eraser is found in slot 3, which becomes current. A kind without a
    // slot replaces the one in the current slot.
    setSlotKind(holder >= 0 ? holder : m_current, kind);
    return true;
}

void CPenSlots::selectSetting(int index) {
    // The index is not checked here, so it must lie from 0 to 4. Each kind has its own, so it is
    // still there when the user returns to that kind.
    m_settings[static_cast<size_t>(curKind())] = index;
    selectSlot(m_current);
}

void CPenSlots::stepSetting(int step) {
    // From index 4 a step of 1 gives 5, which is out of range, so nothing is loaded or posted.
    if (inRange(settingIndex() + step, 0, kSettingCount - 1)) selectSetting(settingIndex() + step);
}

// The opacity is stored as the active picture paints with it.
void CPenSlots::saveSetting() const {
    const CDocument* document = m_workspace.activeDocument();
    const eEngineLevel level = document ? document->paper().engineLevel() : eEngineLevel::DabStepper;
    // Settings are counted from 0 in memory and from 1 in the store, so index 0 is saved as
    // setting 1. loadSetting adds the same 1.
    m_workspace.pen().stroke().saveSetting(m_workspace.store(), curKind(), settingIndex() + 1, level);
}

void CPenSlots::loadSetting() {
    const CDocument* document = m_workspace.activeDocument();
    // False only while the active picture is being played back; without a picture it is true.
    const bool reset = !document || !document->playbackMode();
    // Kind and setting change within one edit, so no window is told of the new kind with the old
    // kind's settings.
    m_workspace.pen().editStroke([&](TStroke& stroke) {
        stroke.setPenType(curKind());
        stroke.loadSetting(m_workspace.store(), curKind(), settingIndex() + 1, reset);
    });
}

bool CPenSlots::applySlots(int current, const Kinds& kinds) {
    // Counts in the new layout, not in m_kinds: a layout with Pen in two slots counts 2 for it and
    // is refused.
    const auto isSound = [&](ePenType kind) { return isAvailable(kind) && std::ranges::count(kinds, kind) == 1; };
    // Both checks come before the first assignment, so a refused layout changes nothing.
    if (!inRange(current, 0, kSlotCount - 1) || !std::ranges::all_of(kinds, isSound)) return false;
    m_kinds = kinds;
    m_current = current;
    return true;
}

// The tool in use keeps its opacity: it has just been read from the settings, and the pen still has its defaults.
void CPenSlots::loadSlots() {
    const ISettingsStore& store = m_workspace.store();
    const auto kinds = readKinds(store);
    // A missing current slot also becomes -1, so even five sound kinds are refused without it.
    if (!kinds || !applySlots(store.readInt(slotsKey(), kCurrentName).value_or(-1), *kinds)) {
        // With the default layout, the slot that holds the stroke's present kind becomes current.
        // If none does, the current slot stays as it was.
        const int holder = slotOf(m_workspace.pen().stroke().penType());
        if (holder >= 0) m_current = holder;
    }
    takeSlot(m_current);
}

// Writes just the layout and the current slot. Which setting each kind stands at is not stored
// here.
void CPenSlots::saveSlots() const {
    ISettingsStore& store = m_workspace.store();
    store.writeInt(slotsKey(), kCurrentName, m_current);
    for (int slot = 0; slot < kSlotCount; ++slot)
        store.writeInt(slotsKey(), slotName(slot), static_cast<int>(m_kinds[slot]));
}

} // namespace pictarelle
