/*
 * Implements the set model for palettes, over the program's palette or one of its own. Loading
 * runs in two stages: readColors() turns a file into a separate palette and deals with the user,
 * then readFile() puts the result into m_palette. A file that fails in the first stage therefore
 * leaves the present colours alone. Insertions and appended files go through grow(), which turns a
 * lack of memory into a warning and a false answer.
 */
#include "engine/workspace/sets/palette_set_model.h"

#include "engine/core/color.h"
#include "engine/core/pixel.h"
#include "engine/paint/palette/palette_files.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"

#include <array>
#include <cstdio>

namespace pictarelle {

// Numbers are padded to a fixed width: red 255, green 128, blue 0 gives "R 255, G 128, B 000". The
// hex form masks off whatever lies outside the RGB bits, which would otherwise add digits.
std::string colorName(uint32_t color, ePalStringType type) {
    std::array<char, 48> text{};
    const SHsvColor hsv = pixelToHsv(color);
    switch (type) {
    case ePalStringType::Rgb:
        std::snprintf(text.data(), text.size(), "R %03d, G %03d, B %03d", redOf(color), greenOf(color), blueOf(color));
        break;
    case ePalStringType::Hsv:
        std::snprintf(text.data(), text.size(), "H %03d, S %03d, V %03d", fixToInt(hsv.hue), fixToInt(hsv.saturation),
                      fixToInt(hsv.value));
        break;
    case ePalStringType::Hex: std::snprintf(text.data(), text.size(), "#%06X", color & kRgbMask); break;
    }
    return text.data();
}

CPaletteSetModel::CPaletteSetModel(CWorkspace& workspace, eSetScope scope)
    : CSetModel(workspace, eSetKind::Palette, scope),
      m_palette(scope == eSetScope::Program ? workspace.sets().palette : m_ownPalette) {}

void CPaletteSetModel::setStringType(ePalStringType type) {
    m_stringType = type;
    notify();
}

bool CPaletteSetModel::insertColor(int index, uint32_t color) {
    // The bounds are tested before grow() runs the edit, and m_current moves only once the edit
    // has succeeded.
    if (index < 0 || index > count() || !grow([&] { m_palette.insertColor(index, color); })) return false;
    m_current = index;
    markChanged();
    return true;
}

void CPaletteSetModel::sortColors(ePaletteOrder order) {
    m_palette.sortColors(order);
    markChanged();
}

std::string CPaletteSetModel::itemName(int index) const {
    return isValidIndex(index) ? colorName(m_palette.colorAt(index), m_stringType) : std::string();
}

SSetReadResult CPaletteSetModel::readFile(const std::string& path, eSetLoad mode) {
    CResult<CPalette> colors = readColors(path);
    if (!colors) return {colors.status()};
    CPalette& read = *colors;
    const int loaded = read.count();
    // readColors() has already told the user why there are no colours, so this only reports the
    // status.
    if (loaded == 0) return {eStatus::NoItems};

    if (mode == eSetLoad::Replace) {
        // Assigning through the reference replaces the program's palette in place when the model
        // is over that one.
        m_palette = std::move(read);
        m_current = 0;
    } else {
        if (!grow([&] { m_palette.append(read.entries()); })) return {eStatus::NoMemory};
        m_palette.setLayout(read.layout());
    }
    return {eStatus::Ok, loaded};
}

CResult<CPalette> CPaletteSetModel::readColors(const std::string& path) const {
    IWorkspacePrompts& prompts = workspace().prompts();
    auto [outcome, colors, lost] = loadPaletteFile(path, m_palette.layout());
    if (outcome == ePaletteRead::WrongSize) return eStatus::WrongFileSize;
    if (outcome == ePaletteRead::UnknownKind || outcome == ePaletteRead::Unreadable) {
        prompts.showWarning(outcome == ePaletteRead::UnknownKind ? "无法读入的调色盘格式！" : "调色盘文件读取失败！");
        // The empty palette becomes NoItems in readFile().
        return CPalette();
    }
    // A wrong version is no reason to stop: the colours that were read are still used.
    if (outcome == ePaletteRead::WrongVersion) prompts.showWarning("Invalid ACO version!");
    warnOfLostItems(lost, kind().itemName);

    // Our own files remember where a colour came from, but the question was put when it was imported.
    const int cmyk = colors.countColorsOfSpace(eColorSpace::Cmyk);
    // For 3 CMYK colours among 12 the question ends in "(12色的3色)". Answering no keeps them.
    // Answering yes when they are the whole palette leaves nothing, which the next check reports.
    if (cmyk > 0 && paletteFileKind(path) == ePaletteFileKind::Adobe &&
        prompts.askYesNo("无法变换CMYK调色盘至正常颜色！\r要丢弃CMYK调色盘吗？ (" + std::to_string(colors.count()) +
                         "色的" + std::to_string(cmyk) + "色)"))
        colors.removeColorsOfSpace(eColorSpace::Cmyk);

    if (colors.count() == 0) prompts.showWarning("无法吸取的调色盘资料格式！");
    // A structured binding is not moved implicitly on return, so without std::move the palette
    // would be copied.
    return std::move(colors);
}

eStatus CPaletteSetModel::writeFile(const std::string& path) const {
    return savePaletteFile(path, m_palette);
}

void CPaletteSetModel::addDefaults() {
    m_palette.append(makeDefaultPalette().entries());
}

bool CPaletteSetModel::insertCopy(const CSetModel& source, int sourceIndex, int index) {
    // The entry is copied out before the insertion, so the source may be this same palette.
    const uint32_t entry = static_cast<const CPaletteSetModel&>(source).m_palette.entries()[sourceIndex];
    return grow([&] { m_palette.insertColor(index, entry); });
}

// Catches bad_alloc alone; another exception passes on to the caller. It undoes nothing itself.
bool CPaletteSetModel::grow(const std::function<void()>& edit) const {
    try {
        edit();
        return true;
    } catch (const std::bad_alloc&) {
        workspace().prompts().showWarning("无法确保调色盘用的记忆体！\r操作失败了");
        return false;
    }
}

} // namespace pictarelle
