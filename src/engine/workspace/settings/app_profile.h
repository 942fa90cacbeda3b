// Every setting that lasts from run to run. Windows change the fields directly; nothing is stored before the end.
#pragma once

#include "engine/core/geometry.h"
#include "engine/workspace/tools/tool_table.h"
#include "engine/workspace/window_place.h"

#include <array>
#include <string>

namespace pictarelle {

class ISettingsStore;

struct SSystemFacts {
    std::string programFolder = {};
    std::string dataFolder = {}; // Where the program keeps the user's sets.
    std::string picturesFolder = {};
    SSize screenSize{1920, 1080};
    int monitorCount = 1;
    int localeId = 2052; // Simplified Chinese.
    // The processor's clock in hertz, 0 when the system does not tell. A fast machine zooms smoothly by default.
    double speedFigure = 0;
};

// One tab of the new-canvas dialog.
struct SPaperPreset {
    static constexpr SRange kUnits{0, 2};

    int unit = 0;
    int dpi = 72;
    float w = 640;
    float h = 480;
    bool transparent = false;
    bool operator==(const SPaperPreset&) const = default;
};

// Of the gradation and tone windows. A negative number was never stored.
struct SSetGridLayout {
    bool panelVis = true;
    int panelH = -1;
    int unitX = -1, unitY = -1; // The size of a cell.
    int repX = -1, repY = -1;   // Columns and rows.
};

// Of the two pen set windows.
struct SListWindowMode {
    bool child = false;
    int iconType = 1;
};

struct SFontSettings {
    std::string face;
    int point = 0;
    int charset = -1;
    int spacing = 0, leading = 0;
    bool italic = false, bold = false, underline = false, strikeout = false;
    bool useFont = true, usePreview = true;
};

class CAppProfile {
public:
    static constexpr SRange kUndoSteps{0, 50};
    static constexpr SRange kGridSides{2, 500};

    // With the defaults.
    explicit CAppProfile(SSystemFacts facts = {});

    // A value that is missing or mistyped stays as it is; one out of range is brought into it.
    void load(const ISettingsStore& store);
    void save(ISettingsStore& store) const;
    // Brings settings of an earlier version up to date. True when the tool windows must go to their default places.
    bool applySettingsVersion();
    // Where the dock sites keep their layout.
    static std::string dockingKey();

    SWindowPlace& place(eToolWindow window) { return toolWindows[static_cast<size_t>(window)]; }
    // 1 for a tool that remembers none; setting that changes nothing.
    float toolOpacity(eTool tool) const;
    void setToolOpacity(eTool tool, float opacity);

    SSystemFacts system;

    // Files.
    std::string loadPath, savePath, eventPath;
    std::string palPath, palFile, tonePath, toneFile, gradPath, gradFile, penPath, nibFile, brushFile;
    int pictLoadExtIdx = 1, eventLoadExtIdx = 1;
    bool silentFileIO = false;
    bool jpegUseProgressive = false, jpegUseSmooth = false;
    int jpegValSmooth = 0, jpegQType = 1, jpegQuality = 90;
    int jpegQVHigh = 100, jpegQHigh = 90, jpegQStd = 75, jpegQLow = 50;
    int psdSaveVer = 6;

    // Behaviour.
    int appVerID = 0;
    int gridW = 25, gridH = 25;
    int undoMax = 8;
    int fillLimit = 20, fillTarget = 0, wandLimit = 20, wandTarget = 0;
    bool fillAntiAlias = false, wandAntiAlias = false;
    int gradType = 0, gradMap = 0, gradRep = 0, gradRepCnt = 1;
    bool ignoreTablet = false, eventWait = false;
    int tabletType = 0;
    bool rgbPalBarFixed = false, useRBtnColPicker = false, zoomToolAsButton = false, useAutoScroll = false;
    bool useFilePreview = true, useAutoPopup = true;
    bool useZoomAntialias = false; // Unless the machine is fast.
    bool showScrollBar = true, titleFullpath = true;
    int mouseMBtnFunc = 0;
    float opaquePaint = 1, opaqueAreaFill = 1, opaqueSeedFill = 1, opaqueGradate = 1;
    float opaqueDraw = 1, opaqueLine = 1, opaqueFont = 1;

    uint32_t fgCol = 0, bgCol = 0xFFFFFF; // Pixels.
    std::array<std::string, 5> shortCut{"0", "1", "2", "3", "4"};
    std::array<SPaperPreset, 6> paper;
    SFontSettings font;

    // Windows.
    int dockSiteCount = 0;
    SWindowPlace mainWin, fontDlg;
    bool mainWinMax = true, childWinMax = false;
    std::array<SWindowPlace, kToolWindowCount> toolWindows;
    SSetGridLayout gradWin, toneWin;
    SListWindowMode penShapeListWin, penMethodListWin;
};

} // namespace pictarelle
