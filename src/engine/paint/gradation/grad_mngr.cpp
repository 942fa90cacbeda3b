/*
 * Keeps the gradation list's fixed entry and its working copy in step with the items. The fixed
 * entry sits at index 0 while m_hasFixed is set, and the flag must change together with the list,
 * since getFixed() and pinnedCount() go by it alone. A change of selection runs getCurCopy(),
 * which refills the working copy; edits through setCurRepeat() stay in that copy, and those
 * through setItemStops() stay in the item until the next refill.
 */
#include "engine/paint/gradation/grad_mngr.h"

#include <initializer_list>

namespace pictarelle {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
// Red is the low byte, so yellow, which is red and green, has its two low bytes set.
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0xFF0000;
constexpr int kWhole = CColorSlotGroup::kFullSpan;

struct SBuiltInStop {
    uint32_t color;
    int width;
};

std::unique_ptr<CGradObj> makeBuiltIn(int number, std::initializer_list<SBuiltInStop> stops) {
    auto gradation = std::make_unique<CGradObj>();
    int index = 0;
    for (const SBuiltInStop& stop : stops) gradation->stops().putSlot(index++, stop.color, 255, stop.width);
    gradation->relayout();
    gradation->setDefaultName(number);
    return gradation;
}

} // namespace

CGradMngr::CGradMngr(const SGradRepeat& fixedSettings) : m_fixedSettings(fixedSettings) {
    // Cleared so that the fixed entry counts as one that follows the shared settings.
    m_fixedSettings.ownSettings = false;
    setFixedEntry(true);
}

void CGradMngr::setFixedEntry(bool on) {
    if (on == m_hasFixed) return;
    if (on) {
        auto entry = std::make_unique<CGradObj>(kBlack, kWhite, "** 2色固定 **");
        entry->setRepeat(m_fixedSettings);
        insertAt(0, std::move(entry));
        m_hasFixed = true;
    } else {
        // The flag is off during both insertAt() and deleteItem(), so pinnedCount() answers 0
        // while the base class changes index 0.
        m_hasFixed = false;
        deleteItem(0);
    }
}

const CGradObj* CGradMngr::getCurCopy() {
    const CGradObj* current = getCur();
    if (!current) return nullptr;
    m_workCopy.copyFrom(*current);
    if (m_hasFixed && !current->repeat().ownSettings) m_workCopy.setRepeat(getFixed()->repeat());
    return workCopy();
}

bool CGradMngr::setCurRepeat(const SGradRepeat& repeat) {
    if (!hasCur()) return false;
    m_workCopy.setRepeat(repeat);
    m_workCopy.renewId();
    return true;
}

bool CGradMngr::setItemStops(int index, const CColorSlotGroup& stops) {
    CGradObj* item = getItem(index);
    if (!item || !stops.copyTo(item->stops())) return false;
    item->renewId();
    return true;
}

void CGradMngr::addDefaults() {
    addItem(makeBuiltIn(1, {{kBlack, kWhole}, {kWhite, kWhole}}));
    addItem(makeBuiltIn(2, {{kBlack, kWhole}, {kYellow, kWhole}}));
    addItem(makeBuiltIn(3, {{kBlue, kWhole / 2}, {kGreen, kWhole / 2}, {kRed, kWhole}}));
    // Each colour comes twice, which gives flat bands with hard edges. The widths before the last
    // stop are 21845 + 0 + 21845 + 0 + 21846 = 65536; the odd unit goes to red.
    addItem(makeBuiltIn(4, {{kBlue, 21845}, {kBlue, 0}, {kGreen, 21845}, {kGreen, 0}, {kRed, 21846}, {kRed, kWhole}}));
}

int CGradMngr::clear() {
    m_hasFixed = false;
    return CItemSet::clear();
}

void CGradMngr::replaceWith(CItemSet& other) {
    m_hasFixed = other.pinnedCount() > 0;
    // Done before the base class takes over the items: the incoming fixed entry gets this list's
    // settings instead of those it came with.
    if (m_hasFixed) other.getItem(0)->setRepeat(m_fixedSettings);
    CItemSet::replaceWith(other);
}

} // namespace pictarelle
