/*
 * Gives a profile its defaults, reads it from a settings store and writes it back. load and save
 * walk the same tables, one with SLoader and the other with SSaver, so a key's section and name
 * stand in one place for both directions. The section functions set io.key before they name a
 * value, and placeValues, gridValues and listValues rely on the key they find. Order matters: the
 * constructor fills in the defaults, load replaces those that are stored, and applySettingsVersion
 * then works on the loaded values.
 */
#include "engine/workspace/settings/app_profile.h"

#include "engine/io/paths.h"
#include "engine/io/settings_store.h"

#include <cmath>
#include <utility>

namespace pictarelle {
namespace {

// Raising this makes applySettingsVersion answer true for every profile stored with a lower
// number, which sends the tool windows to their default places until the profile is saved again.
constexpr int kSettingsVersion = 20;
constexpr int kLastVersionWithOtherGradations = 10;
constexpr int kUtf8CodePage = 65001;
constexpr int kSmallestMainWindowSide = 200;
constexpr double kSmoothZoomSpeed = 1e9;
constexpr SRange kPercent{0, 100};

std::string sectionKey(std::string_view section) {
    return std::string(kSettingsRoot).append("\\").append(section);
}

// The tables below list each value once. They are walked with one of these two.
struct SLoader {
    // A key that yields no value leaves the field as it was. Text goes to the overload below,
    // because a plain function wins over a template when both fit equally well.
    template <class T> void operator()(const std::string& name, T& value) const {
        value = store.read<T>(key, name).value_or(value);
    }
    void operator()(const std::string& name, std::string& text) const {
        text = store.readText(key, name).value_or(text);
    }
    // A stored jpegQuality of 150 becomes 100. The range is applied to the fallback too, so a
    // default outside it would not survive a load.
    void operator()(const std::string& name, int& value, SRange range) const {
        value = clampInt(store.readInt(key, name).value_or(value), range.low, range.high);
    }
    // NaN and infinity are dropped and the old value stays, since clamping cannot bring NaN into a
    // range. A stored 1.5 is finite and becomes 1.
    void opacity(const std::string& name, float& value) const {
        const float stored = store.readFloat(key, name).value_or(value);
        if (std::isfinite(stored)) value = clampFloat(stored, 0, 1);
    }

    const ISettingsStore& store;
    std::string key = {};
};

struct SSaver {
    template <class T> void operator()(const std::string& name, T value) const { store.write(key, name, value); }
    void operator()(const std::string& name, const std::string& text) const { store.writeText(key, name, text); }
    // The range is accepted only so that the tables fit both walkers. The value goes out as it is,
    // and the next load brings it into range.
    void operator()(const std::string& name, int value, SRange /*range*/) const { store.writeInt(key, name, value); }
    void opacity(const std::string& name, float value) const { store.writeFloat(key, name, value); }

    ISettingsStore& store;
    std::string key = {};
};

// These names are what the store is searched for. Renaming one makes load miss the value saved
// under the old name and keep the default.
void fileValues(auto& io, auto& p) {
    io.key = sectionKey("fileIO");
    io("loadPath", p.loadPath);
    io("savePath", p.savePath);
    io("eventPath", p.eventPath);
    io("palPath", p.palPath);
    io("palFile", p.palFile);
    io("tonePath", p.tonePath);
    io("toneFile", p.toneFile);
    io("gradPath", p.gradPath);
    io("gradFile", p.gradFile);
    io("penPath", p.penPath);
    io("nibFile", p.nibFile);
    io("brushFile", p.brushFile);
    io("pictLoadExtIdx", p.pictLoadExtIdx);
    io("eventLoadExtIdx", p.eventLoadExtIdx);
    io("silentFileIO", p.silentFileIO);
    io("jpegUseProgressive", p.jpegUseProgressive);
    io("jpegUseSmooth", p.jpegUseSmooth);
    io("jpegValSmooth", p.jpegValSmooth, kPercent);
    io("jpegQType", p.jpegQType, {0, 4});
    io("jpegQuality", p.jpegQuality, kPercent);
    io("jpegQVHigh", p.jpegQVHigh, kPercent);
    io("jpegQHigh", p.jpegQHigh, kPercent);
    io("jpegQStd", p.jpegQStd, kPercent);
    io("jpegQLow", p.jpegQLow, kPercent);
    io("psdSaveVer", p.psdSaveVer, {3, 7});
}

// appVerID passes through the table like any other value, so after load it holds the version that
// wrote the settings. applySettingsVersion depends on that.
void configValues(auto& io, auto& p) {
    io.key = sectionKey("config");
    io("appVerID", p.appVerID);
    io("gridW", p.gridW, CAppProfile::kGridSides);
    io("gridH", p.gridH, CAppProfile::kGridSides);
    io("undoMax", p.undoMax, CAppProfile::kUndoSteps);
    io("fillLimit", p.fillLimit, {0, 500});
    io("fillTarget", p.fillTarget, {0, 1});
    io("wandLimit", p.wandLimit, {0, 500});
    io("wandTarget", p.wandTarget, {0, 1});
    io("fillAntiAlias", p.fillAntiAlias);
    io("wandAntiAlias", p.wandAntiAlias);
    io("gradType", p.gradType, {0, 2});
    io("gradMap", p.gradMap, {0, 1});
    io("gradRep", p.gradRep, {0, 1});
    io("gradRepCnt", p.gradRepCnt);
    io("ignoreTablet", p.ignoreTablet);
    io("eventWait", p.eventWait);
    io("tabletType", p.tabletType);
    io("rgbPalBarFixed", p.rgbPalBarFixed);
    io("useRBtnColPicker", p.useRBtnColPicker);
    io("zoomToolAsButton", p.zoomToolAsButton);
    io("useAutoScroll", p.useAutoScroll);
    io("useFilePreview", p.useFilePreview);
    io("useZoomAntialias", p.useZoomAntialias);
    io("useAutoPopup", p.useAutoPopup);
    io("showScrollBar", p.showScrollBar);
    io("titleFullpath", p.titleFullpath);
    io("mouseMBtnFunc", p.mouseMBtnFunc, {0, 10});
    io.opacity("opaquePaint", p.opaquePaint);
    io.opacity("opaqueAreaFill", p.opaqueAreaFill);
    io.opacity("opaqueSeedFill", p.opaqueSeedFill);
    io.opacity("opaqueGradate", p.opaqueGradate);
    io.opacity("opaqueDraw", p.opaqueDraw);
    io.opacity("opaqueLine", p.opaqueLine);
    io.opacity("opaqueFont", p.opaqueFont);
}

// The index becomes part of the key, giving shortCut0 to shortCut4 and unit0 to unit5. Reordering
// the entries of either array would attach stored values to different ones.
void paintingValues(auto& io, auto& p) {
    io.key = sectionKey("color");
    io("fgCol", p.fgCol);
    io("bgCol", p.bgCol);

    io.key = sectionKey("brush");
    for (size_t i = 0; i < p.shortCut.size(); ++i) io("shortCut" + std::to_string(i), p.shortCut[i]);

    io.key = sectionKey("paper");
    for (size_t i = 0; i < p.paper.size(); ++i) {
        const std::string number = std::to_string(i);
        io("unit" + number, p.paper[i].unit);
        io("dpi" + number, p.paper[i].dpi);
        io("w" + number, p.paper[i].w);
        io("h" + number, p.paper[i].h);
        io("transparent" + number, p.paper[i].transparent);
    }
}

// Tells which keys a window has besides its X and Y. Without hasVisibility, the visible field is
// neither loaded nor saved.
struct SPlaceNames {
    const char* prefix;
    bool hasVisibility = true;
    bool hasSize = false;
};

// In the order of eToolWindow.
constexpr std::array<SPlaceNames, kToolWindowCount> kToolWindowNames{{
    {.prefix = "toolWin", .hasVisibility = false},
    {.prefix = "penWin"},
    {.prefix = "layerWin", .hasSize = true},
    {.prefix = "selectWin", .hasSize = true},
    {.prefix = "ctrlWin"},
    {.prefix = "previewWin", .hasSize = true},
    {.prefix = "gcolWin"},
    {.prefix = "rgbWin"},
    {.prefix = "hsvWin"},
    {.prefix = "palWin"},
    {.prefix = "toneWin"},
    {.prefix = "gradWin"},
    {.prefix = "penShapeWin"},
    {.prefix = "penMethodWin"},
    {.prefix = "penShapeListWin", .hasSize = true},
    {.prefix = "penMethodListWin", .hasSize = true},
}};

// For penWin the keys are penWinVis, penWinX and penWinY; layerWin adds layerWinW and layerWinH.
void placeValues(auto& io, const SPlaceNames& names, auto& place) {
    constexpr SRange kRange = SWindowPlace::kStoredRange;
    const std::string prefix = names.prefix;
    if (names.hasVisibility) io(prefix + "Vis", place.visible);
    io(prefix + "X", place.x, kRange);
    io(prefix + "Y", place.y, kRange);
    if (!names.hasSize) return;
    io(prefix + "W", place.width, kRange);
    io(prefix + "H", place.height, kRange);
}

// The prefixes gradWin and toneWin also occur in kToolWindowNames, and both sets of keys lie in
// the same section. The endings used here must therefore stay different from Vis, X, Y, W and H.
void gridValues(auto& io, const std::string& prefix, auto& grid) {
    io(prefix + "PanelVis", grid.panelVis);
    io(prefix + "PanelH", grid.panelH);
    io(prefix + "UnitX", grid.unitX);
    io(prefix + "UnitY", grid.unitY);
    io(prefix + "RepX", grid.repX);
    io(prefix + "RepY", grid.repY);
}

void listValues(auto& io, const std::string& prefix, auto& list) {
    io(prefix + "Child", list.child);
    io(prefix + "IconType", list.iconType);
}

// kToolWindowNames and toolWindows are paired by index, and place() indexes by eToolWindow as
// well, so a window's row must sit at its enum position.
void windowValues(auto& io, auto& p) {
    io.key = sectionKey("window");
    io("dockSiteCount", p.dockSiteCount);
    placeValues(io, {.prefix = "mainWin", .hasVisibility = false, .hasSize = true}, p.mainWin);
    io("mainWinMax", p.mainWinMax);
    io("childWinMax", p.childWinMax);
    placeValues(io, {.prefix = "fontDlg", .hasVisibility = false, .hasSize = true}, p.fontDlg);
    for (size_t i = 0; i < kToolWindowNames.size(); ++i) placeValues(io, kToolWindowNames[i], p.toolWindows[i]);
    gridValues(io, "gradWin", p.gradWin);
    gridValues(io, "toneWin", p.toneWin);
    listValues(io, "penShapeListWin", p.penShapeListWin);
    listValues(io, "penMethodListWin", p.penMethodListWin);
}

void fontValues(auto& io, auto& font) {
    io.key = sectionKey("font");
    io("face", font.face);
    io("point", font.point);
    io("charset", font.charset);
    io("spacing", font.spacing);
    io("leading", font.leading);
    io("italic", font.italic);
    io("bold", font.bold);
    io("underline", font.underline);
    io("strikeout", font.strikeout);
    io("useFont", font.useFont);
    io("usePreview", font.usePreview);
}

// io is taken by value because load and save pass a temporary, while the tables need an object
// whose key they can change. The profile is const when saving, and the same tables then only read
// it.
void allValues(auto io, auto& profile) {
    fileValues(io, profile);
    configValues(io, profile);
    paintingValues(io, profile);
    windowValues(io, profile);
    fontValues(io, profile.font);
}

// When this fails, load resets the whole preset to 640 by 480 at 72 dpi, not just the field that
// was wrong.
bool isUsable(const SPaperPreset& preset) {
    return inRange(preset.unit, SPaperPreset::kUnits.low, SPaperPreset::kUnits.high) && std::isfinite(preset.w) &&
           std::isfinite(preset.h);
}

// A negative side is left alone. With a screen side of 1920, 100 becomes 200 and 3000 becomes
// 1920. The inner max keeps the upper limit from falling below the lower one when the screen side
// is under 200.
void fitMainWindowSide(int& side, int screenSide) {
    if (side >= 0) side = clampInt(side, kSmallestMainWindowSide, std::max(screenSide, kSmallestMainWindowSide));
}

// One mapping serves both reading and setting. FilledShape and FreeFill share a field, so setting
// the opacity of one changes the other. The null pointer marks a tool that remembers none, and
// callers must test for it.
float CAppProfile::*opacityField(eTool tool) {
    switch (tool) {
    case eTool::Pen: return &CAppProfile::opaquePaint;
    case eTool::Bucket: return &CAppProfile::opaqueSeedFill;
    case eTool::Outline: return &CAppProfile::opaqueDraw;
    case eTool::FilledShape:
    case eTool::FreeFill: return &CAppProfile::opaqueAreaFill;
    case eTool::Line: return &CAppProfile::opaqueLine;
    case eTool::Text: return &CAppProfile::opaqueFont;
    case eTool::Gradation: return &CAppProfile::opaqueGradate;
    default: return nullptr;
    }
}

} // namespace

// The facts are moved into system first, so everything below must read system and not the
// parameter. An unknown speed of 0, or exactly 1e9, leaves useZoomAntialias off.
CAppProfile::CAppProfile(SSystemFacts facts) : system(std::move(facts)) {
    loadPath = savePath = eventPath = system.picturesFolder;
    palPath = tonePath = gradPath = system.dataFolder;
    penPath = joinPath(system.dataFolder, "brush");
    useZoomAntialias = system.speedFigure > kSmoothZoomSpeed;
    place(eToolWindow::Pen).visible = false;
}

// The checks follow the tables because they correct what was just read. The screen size comes from
// the system facts, so a window stored on a larger screen is cut down to the present one.
void CAppProfile::load(const ISettingsStore& store) {
    allValues(SLoader{store}, *this);
    fitMainWindowSide(mainWin.width, system.screenSize.width);
    fitMainWindowSide(mainWin.height, system.screenSize.height);
    for (SPaperPreset& preset : paper)
        if (!isUsable(preset)) preset = {};
}

// The values written after the tables appear in none of them, so load does not read them back.
void CAppProfile::save(ISettingsStore& store) const {
    allValues(SSaver{store}, *this);
    // These are for other programs to read.
    store.writeText(sectionKey("fileIO"), "appPath", system.programFolder);
    store.writeInt(sectionKey("config"), "lastCP", kUtf8CodePage);
    store.writeInt(sectionKey("config"), "lastLCID", system.localeId);
}

// A stored 10 clears gradFile and answers true, 15 only answers true, and 20 answers false. A
// profile without a stored version has 0 and counts as old. Run before load, this would be undone,
// as load brings back the stored version and gradFile. A second call answers false, since the
// number has been replaced.
bool CAppProfile::applySettingsVersion() {
    const int storedVersion = std::exchange(appVerID, kSettingsVersion);
    if (storedVersion <= kLastVersionWithOtherGradations) gradFile.clear();
    return storedVersion < kSettingsVersion;
}

std::string CAppProfile::dockingKey() {
    return sectionKey("docking");
}

float CAppProfile::toolOpacity(eTool tool) const {
    const auto field = opacityField(tool);
    return field ? this->*field : 1;
}

// The opacity is kept as given, so callers pass 0 to 1; only load clamps it.
void CAppProfile::setToolOpacity(eTool tool, float opacity) {
    if (const auto field = opacityField(tool)) this->*field = opacity;
}

} // namespace pictarelle
