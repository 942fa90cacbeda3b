/*
 * Checks what the program keeps between runs and what it is told at its start: the profile, the
 * recent files and the command line. Profiles are loaded from and saved to a store in memory that
 * maps full setting names to text, so a test can plant a bad value or read exactly what was
 * written. One test goes through whole workspaces, the second of them starting from the store of
 * the first.
 */
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/settings/recent_files.h"
#include "support/test_workspace.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string pathOf(const std::string& name) {
    return std::string(kSettingsRoot) + '\\' + name;
}

// Keys are given as section and name, and pathOf adds the root. The screen size matters to the
// tests, as the main window's height is held to it.
CAppProfile loadedFrom(const std::map<std::string, std::string>& values) {
    CMemoryStore store;
    for (const auto& [name, text] : values) store.values[pathOf(name)] = text;
    CAppProfile profile({.screenSize = {1024, 768}});
    profile.load(store);
    return profile;
}

TEST(Profile, AFirstRunWritesEverySection) {
    CAppProfile profile({.programFolder = "/opt/p", .dataFolder = "/data", .picturesFolder = "/pictures"});
    profile.gradFile = "old.pgs";
    // The first call brings the fresh profile to version 20 and empties gradFile, hence the empty
    // text expected below. The second finds nothing left to do.
    EXPECT_TRUE(profile.applySettingsVersion());
    EXPECT_FALSE(profile.applySettingsVersion());
    CMemoryStore store;
    profile.save(store);

    const std::pair<std::string, std::string> expected[] = {
        {"fileIO\\appPath", "/opt/p"},
        {"fileIO\\savePath", "/pictures"},
        {"fileIO\\penPath", "/data/brush"},
        {"fileIO\\gradFile", ""},
        {"config\\appVerID", "20"},
        {"color\\bgCol", "16777215"},
        {"brush\\shortCut3", "3"},
        {"paper\\w5", "640"},
        {"window\\penWinVis", "false"},
        {"window\\penShapeListWinH", "-1"},
        {"font\\charset", "-1"},
    };
    // A name that was never written makes at throw, so a missing value fails the test as well.
    for (const auto& [name, text] : expected) EXPECT_EQ(store.values.at(pathOf(name)), text) << name;
    const auto isWindowValue = [](const auto& value) { return value.first.starts_with(pathOf("window\\")); };
    EXPECT_EQ(std::ranges::count_if(store.values, isWindowValue), 84);
}

TEST(Profile, OnlySettingsOfVersionTenOrBeforeForgetTheirGradationSet) {
    for (const auto& [version, forgets] : {std::pair(10, true), {11, false}, {19, false}, {20, false}}) {
        CAppProfile profile;
        profile.appVerID = version;
        profile.gradFile = "mine.pgs";
        EXPECT_EQ(profile.applySettingsVersion(), version < 20) << version;
        EXPECT_EQ(profile.gradFile.empty(), forgets) << version;
        EXPECT_EQ(profile.appVerID, 20);
    }
}

TEST(Profile, EveryValueIsReadIntoAFieldOfItsOwn) {
    CMemoryStore defaults;
    CAppProfile().save(defaults);
    for (const auto& [name, text] : defaults.values) {
        if (name.ends_with("appPath") || name.ends_with("lastCP") || name.ends_with("lastLCID")) continue;
        // The main window's sides are not taken below 200, so the small numbers used for other
        // values would come back altered.
        const bool isMainSide = name.ends_with("mainWinW") || name.ends_with("mainWinH");
        // Picks a text that differs from the default: 0 and 1 change places, as do true and false,
        // and the rest become 3. Where the default is 3 already, as for shortCut3, it becomes 4.
        std::string other = isMainSide ? "300" : text == "0" ? "1" : text == "1" ? "0" : "3";
        if (text == "true" || text == "false") other = text == "true" ? "false" : "true";
        if (text == other) other = "4";

        // One value differs in each round. If two names shared a field, or one were read into
        // another's, the saved map would not equal the changed one.
        CMemoryStore changed = defaults, saved;
        changed.values[name] = other;
        CAppProfile profile;
        profile.load(changed);
        profile.save(saved);
        EXPECT_TRUE(saved.values == changed.values) << name;
    }
}

TEST(Profile, BadValuesAreClampedOrTakeTheirDefaults) {
    CAppProfile profile = loadedFrom({{"fileIO\\jpegQuality", "150"},
                                      {"fileIO\\psdSaveVer", "2"},
                                      {"fileIO\\silentFileIO", "perhaps"},
                                      {"config\\mouseMBtnFunc", "11"},
                                      {"config\\undoMax", "9999"},
                                      {"config\\gridW", "0"},
                                      {"config\\gridH", "wide"},
                                      {"config\\opaqueLine", "nan"},
                                      {"paper\\unit0", "3"},
                                      {"paper\\dpi0", "300"},
                                      {"paper\\w1", "inf"},
                                      {"paper\\w2", "21.5"},
                                      {"window\\mainWinW", "50"},
                                      {"window\\mainWinH", "5000"},
                                      {"window\\ctrlWinX", "17"},
                                      {"window\\toneWinX", "2147483647"},
                                      {"window\\gradWinY", "-2147483648"},
                                      {"window\\layerWinW", "2147483647"},
                                      {"window\\fontDlgY", "-7"}});
    EXPECT_EQ(profile.jpegQuality, 100);
    EXPECT_EQ(profile.psdSaveVer, 3);
    EXPECT_FALSE(profile.silentFileIO);
    EXPECT_EQ(profile.mouseMBtnFunc, 10);
    EXPECT_EQ(profile.undoMax, 50);
    // A number out of range is held at the limit, here 0 at 2, while text that is no number gives
    // way to the default, as for gridH below.
    EXPECT_EQ(profile.gridW, 2);
    EXPECT_EQ(profile.gridH, 25);
    EXPECT_EQ(profile.opaqueLine, 1);
    // The bad unit leaves the whole preset at its defaults, although a dpi of 300 is stored next
    // to it.
    EXPECT_EQ(profile.paper[0], SPaperPreset{});
    EXPECT_EQ(profile.paper[1], SPaperPreset{});
    EXPECT_EQ(profile.paper[2].w, 21.5F);
    // The width of 50 is raised to 200, and the height of 5000 is cut to the screen's 768.
    EXPECT_EQ(profile.mainWin, (SWindowPlace{.width = 200, .height = 768}));
    EXPECT_EQ(profile.place(eToolWindow::Options).x, 17);
    // Held far beyond any screen and far from the ends of int; every negative place is one never stored.
    EXPECT_EQ(profile.place(eToolWindow::Tone).x, 65536);
    EXPECT_EQ(profile.place(eToolWindow::Gradation).y, -1);
    EXPECT_EQ(profile.place(eToolWindow::Layers).width, 65536);
    EXPECT_EQ(profile.fontDlg.y, -1);
    // An absent width stays at -1 and is not raised to 200, so never stored remains distinct from
    // too small.
    EXPECT_EQ(loadedFrom({}).mainWin.width, -1);
}

TEST(Profile, AFastMachineZoomsSmoothlyUnlessTheSettingsSayOtherwise) {
    struct SCase {
        double speedFigure;
        std::optional<std::string> stored;
        bool smooth;
    };
    // Without a stored value the speed decides: 2.4e9 is enough and 1e9 is not. A stored value
    // wins either way, even at a speed of 0.
    for (const SCase& expected : {SCase{2.4e9, std::nullopt, true},
                                  {1e9, std::nullopt, false},
                                  {0, std::nullopt, false},
                                  {0, "true", true},
                                  {2.4e9, "false", false}}) {
        CMemoryStore store;
        if (expected.stored) store.values[pathOf("config\\useZoomAntialias")] = *expected.stored;
        CAppProfile profile({.speedFigure = expected.speedFigure});
        profile.load(store);
        EXPECT_EQ(profile.useZoomAntialias, expected.smooth) << expected.speedFigure;
    }
}

TEST(Profile, EachToolKeepsItsOpacityUnderItsOwnNameAndTheOthersKeepNone) {
    CAppProfile profile;
    // The value is 0.01 times the tool's number, so a value kept under the wrong name shows which
    // tool it came from.
    for (int tool = 0; tool < kToolCount; ++tool) profile.setToolOpacity(static_cast<eTool>(tool), 0.01F * tool);
    CMemoryStore store;
    profile.save(store);
    // The two fills of an area share one value, and the one set last stands.
    const std::pair<const char*, int> expected[] = {{"opaquePaint", 0},     {"opaqueSeedFill", 4}, {"opaqueDraw", 10},
                                                    {"opaqueAreaFill", 13}, {"opaqueLine", 12},    {"opaqueFont", 14},
                                                    {"opaqueGradate", 19}};
    for (const auto& [name, tool] : expected)
        EXPECT_EQ(store.read<float>(pathOf("config"), name), 0.01F * tool) << name;
    EXPECT_EQ(profile.toolOpacity(eTool::FilledShape), 0.13F);
    // The loop set a value for these two as well, but they keep none and stay at 1.
    EXPECT_EQ(profile.toolOpacity(eTool::ClearLayer), 1);
    EXPECT_EQ(profile.toolOpacity(eTool::Wand), 1);
}

TEST(Settings, ColoursGradationFormAndRecentFilesSurviveARestart) {
    CTestWorkspace first;
    first.workspace.colors().setForeground(0xFF123456);
    first.workspace.colors().setBackground(0x654321);
    const SGradRepeat form{.shape = eGradShape::Radial, .map = eGradMap::RoundTrip, .count = 3};
    first.workspace.sets().gradations.getFixed()->setRepeat(form);
    for (const char* path : {"/a.pti", "/b.pti", "/c.pti"}) first.workspace.recentFiles().add(path);
    first.workspace.saveSettings();
    // The second save puts a shorter list over the first, and the removed path must not come back
    // from the store.
    first.workspace.recentFiles().remove("/b.pti");
    first.workspace.saveSettings();

    CTestWorkspace second({}, first.store);
    EXPECT_EQ(second.workspace.colors().foreground(), 0xFF123456);
    EXPECT_EQ(second.workspace.colors().background(), 0x654321U);
    EXPECT_EQ(second.workspace.sets().gradations.workCopy()->repeat(), form);
    EXPECT_THAT(second.workspace.recentFiles().paths(), ElementsAre("/c.pti", "/a.pti"));
}

TEST(RecentFiles, KeepNineFilesEachOnceByAnyOfItsPaths) {
    const CTempFolder folder;
    CChangeNotifier changes;
    CRecentFiles files(changes);
    // The newest file goes to the front, so the tenth pushes out f0 and leaves f1 last.
    for (int i = 0; i < 10; ++i) files.add(folder.write("f" + std::to_string(i), {}));
    EXPECT_EQ(files.paths().back(), folder.file("f1"));

    std::filesystem::create_symlink(folder.file("f1"), folder.file("link"));
    // The link leads to f1, so the older entry goes and the file moves to the front under its new
    // path. That leaves f2 last.
    files.add(folder.file("link"));
    EXPECT_EQ(files.paths().front(), folder.file("link"));
    EXPECT_EQ(files.paths().back(), folder.file("f2"));
    // Case counts here: F9 is not the same file as f9 and does not take its place.
    files.add(folder.file("F9"));
    EXPECT_THAT(files.paths(), testing::Contains(folder.file("f9")));
    EXPECT_EQ(files.paths().size(), 9U);
}

SCommandLine parsed(const std::vector<std::string>& arguments) {
    return parseCommandLine(arguments);
}

TEST(CommandLine, SwitchesTakeEitherSignAndAnyCaseAndTheLastWins) {
    // Later values win: /RENDER over -viewer, ./Out over /x. The empty argument is neither a file
    // nor a fault, and a relative file is joined to the current folder.
    const SCommandLine line = parsed({"-viewer", "/RENDER", "-o/x", "/O./Out", "/w12", "-T5", "", "a.pe4"});
    EXPECT_EQ(line.runMode, eRunMode::Render);
    EXPECT_EQ(line.outputFolder, "./Out");
    EXPECT_EQ(line.notifyWindow, 12U);
    EXPECT_EQ(line.viewerWaitSeconds, 5);
    EXPECT_THAT(line.files, ElementsAre((std::filesystem::current_path() / "a.pe4").string()));
    EXPECT_THAT(line.warnings, IsEmpty());
    // With nothing after it, /O is still a valid switch and clears the folder set before.
    EXPECT_EQ(parsed({"-Ox", "/O"}).outputFolder, "");
}

TEST(CommandLine, AbsolutePathsAreNotSwitches) {
    // These begin with the sign, and mostly the letters, of a switch: /tmp and /T resemble the
    // waiting time, /work1 the window. They still come out as files, unchanged and in order.
    const std::vector<std::string> paths{"/opt/a.pti", "/tmp", "/work1", "/T", "/render/a.pe4", "/"};
    const SCommandLine line = parsed(paths);
    EXPECT_EQ(line.files, paths);
    EXPECT_FALSE(line.isAutoRun());
}

TEST(CommandLine, UnknownSwitchesAreReportedAndPassedOver) {
    // Each of these starts with a dash and is reported, not taken for a file; 99999999999 does not
    // fit in 32 bits. The switches on either side show that parsing goes on and that -Tsoon leaves
    // the 3 seconds alone.
    for (const std::string argument : {"-renderx", "-Tsoon", "-W", "-W99999999999", "-"}) {
        const SCommandLine line = parsed({"-T3", argument, "-viewer"});
        EXPECT_THAT(line.warnings, ElementsAre("unknown command line switch!\r    arg = " + argument));
        EXPECT_EQ(line.viewerWaitSeconds, 3);
        EXPECT_EQ(line.runMode, eRunMode::Viewer);
    }
}

} // namespace
} // namespace pictarelle
