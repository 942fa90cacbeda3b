// The set model over a palette, whose items are colours named by their values.
#pragma once

#include "engine/paint/palette/palette.h"
#include "engine/workspace/sets/set_model.h"

namespace pictarelle {

enum class ePalStringType { Rgb, Hsv, Hex };

std::string colorName(uint32_t color, ePalStringType type);

// The current index is the model's own, also over the program's palette.
class CPaletteSetModel final : public CSetModel {
public:
    CPaletteSetModel(CWorkspace& workspace, eSetScope scope);

    // After editing it, call markChanged() or notify().
    CPalette& palette() const { return m_palette; }

    ePalStringType stringType() const { return m_stringType; }
    void setStringType(ePalStringType type);

    // The index may be count(). The colour becomes the current one.
    bool insertColor(int index, uint32_t color);
    void sortColors(ePaletteOrder order);

    int count() const override { return m_palette.count(); }
    int curIndex() const override { return std::min(m_current, count() - 1); }
    std::string itemName(int index) const override;

    // It warns by itself of whatever is wrong with the file, and offers to drop colours that were given in CMYK. A
    // layout in the file is taken in either mode.
    SSetReadResult readFile(const std::string& path, eSetLoad mode) override;
    eStatus writeFile(const std::string& path) const override;
    void addDefaults() override;

private:
    void select(int index) override { m_current = index; }
    bool insertCopy(const CSetModel& source, int sourceIndex, int index) override;
    void erase(int index) override { m_palette.deleteColor(index); }
    void exchange(int first, int second) override { m_palette.swapColors(first, second); }

    CResult<CPalette> readColors(const std::string& path) const;
    bool grow(const std::function<void()>& edit) const;

    CPalette m_ownPalette;
    CPalette& m_palette;
    int m_current = -1;
    ePalStringType m_stringType = ePalStringType::Rgb;
};

} // namespace pictarelle
