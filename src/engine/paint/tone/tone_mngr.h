// The list of patterns and screentones, with a working copy of the current one, at its scale, for painting to read.
#pragma once

#include "engine/paint/sets/item_set.h"
#include "engine/paint/tone/pattern.h"

namespace pictarelle {

class CToneMngr : public CItemSet<CPatObj> {
public:
    // Each answers the new item's index, or -1 when it cannot be made.
    int addDotPattern(SSize size, float spacing, float radius);
    int addPatternFromChannel(TChannel tile, const SPatternPlacement& placement = {});
    int addTone(const SToneAttr& attr);
    // A tone as it was stored. It is generated only when it is selected.
    int addTone(const SToneAttr& attr, TChannel tile);
    // Appends the two built-in dot patterns.
    void addDefaults();

    // Null for a bitmap pattern or an invalid index.
    const CPat8Tone* getTone(int index) const;
    // Generates and names a tone anew and gives it a new id. The working copy follows at the next selection.
    bool updateTone(int index, const SToneAttr& attr);
    bool renameItem(int index, std::string name);

    // Null while nothing is selected, or when the current tone cannot be made at its scale. Every selection makes a
    // new one.
    const CPatObj* workCopy() const { return m_workCopy.get(); }
    // Needed after a change of the current item's scale.
    const CPatObj* makeWorkCopy();
    // Enough after a change of its name, offset or invert flag.
    void refreshWorkCopy();

    // Added to every position that is painted.
    void setOrigin(SPoint origin) { m_origin = origin; }
    // A coverage as the working copy lets it through at a pixel; unchanged without a working copy.
    uint8_t toneCoverage(int x, int y, uint8_t coverage) const;
    // The same, in place, from (x, y) rightwards.
    void applyToRow(int x, int y, std::span<uint8_t> coverage) const;

private:
    void currentChanged() override { makeWorkCopy(); }

    std::unique_ptr<CPatObj> m_workCopy;
    SPoint m_origin{0, 0};
};

} // namespace pictarelle
