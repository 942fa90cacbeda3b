/*
 * Runs the program through its main form: pictures are opened, saved, reopened and closed by
 * action, menu key, drop, hand-over or command line, and the tests check the windows, status
 * panels, message boxes and files that result. Boxes and file dialogs are scripted: a test puts
 * answers and file names in m_program.boxes before the step that asks, and takes the shown texts
 * afterwards. A restart brings up a new main form from the saved settings, so references to the
 * old one must not be used after it. Files given by drop or command line open later, from the
 * event loop, and are waited for.
 */
#include "engine/core/memory.h"
#include "engine/document/paper.h"
#include "engine/events/event_mngr.h"
#include "engine/io/files.h"
#include "engine/record/files/layered_file.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/documents/document_texts.h"
#include "engine/workspace/documents/saving.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/settings/recent_files.h"
#include "support/chunks.h"
#include "support/picture_snapshot.h"
#include "support/temp_folder.h"
#include "ui/app/docking/dock_site_mngr.h"
#include "ui/app/draw_area.h"
#include "ui/app/status_bar.h"
#include "ui/app/tool_windows.h"
#include "ui/canvas/draw_window.h"
#include "ui/platform/qt_bridge.h"
#include "ui/support/menus.h"
#include "ui/support/test_program.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>

#include <gmock/gmock.h>

#include <atomic>

namespace pictarelle {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class MainForm : public testing::Test {
protected:
    // A picture file that is not left open.
    std::string makeFile(const std::string& name) {
        // The picture is closed right after it was saved, so closing has no change to ask about.
        // Saving also puts the file on the list of recent files, on which one test relies.
        m_program.newPicture();
        EXPECT_EQ(saveByKind(m_program.document(), m_folder.file(name), eReport::No), eSaveResult::Saved);
        m_program.run("actFileClose");
        return m_folder.file(name);
    }

    // The numbered entries, as they are when the menu opens.
    QList<QAction*> listIn(int menuIndex) {
        QMenu& menu = *m_program.main().menuBar()->actions()[menuIndex]->menu();
        // The lists are brought up to date when the menu is about to open, so the signal is sent
        // without showing it. Fetch the entries again after anything that changes the list.
        emit menu.aboutToShow();
        QList<QAction*> entries = menu.actions();
        // Numbered entries begin with their mnemonic, as in "&1 ...", which sets them apart from
        // the fixed ones.
        entries.removeIf([](const QAction* entry) { return !entry->text().startsWith(u'&'); });
        return entries;
    }

    // A picture that was never saved appears here as an empty string.
    std::vector<std::string> openFiles() {
        std::vector<std::string> paths;
        for (const TDrawWindow* window : m_program.main().drawArea().windows())
            paths.push_back(window->document().fileName());
        return paths;
    }

    // Positions in the menu bar, which must follow its order of menus.
    static constexpr int kFileMenu = 0, kWindowMenu = 6;
    // Declared before the program, so the folder is removed only after the program has been
    // destroyed.
    CTempFolder m_folder;
    CTestProgram m_program;
};

TEST_F(MainForm, ShowsItsTitleAndTheStatusOfTheActivePicture) {
    TMainForm& main = m_program.main();
    EXPECT_EQ(main.windowTitle(), "Pictarelle4.03 Lumo");
    m_program.newPicture({320, 200});
    EXPECT_EQ(main.statusText(eStatusPanel::Zoom), "100%");
    EXPECT_EQ(main.statusText(eStatusPanel::Angle), "\u30000.0°");
    EXPECT_EQ(main.statusText(eStatusPanel::Size), "w320 x h200");
    // The panels are narrow, and even their widest values fit.
    const auto& bar = *main.findChild<TStatusBar*>();
    const std::tuple<eStatusPanel, int, QString> panels[] = {{eStatusPanel::Zoom, 50, "3200%"},
                                                             {eStatusPanel::Angle, 50, "\u3000-359.9°"},
                                                             {eStatusPanel::Size, 100, "w10000 x h10000"}};
    for (const auto& [which, width, widest] : panels) {
        const QLabel& panel = bar.panel(which);
        EXPECT_EQ(panel.width(), width);
        // Measured with the panel's own font against the width inside its frame, so a change of
        // font or margin that cuts the text off fails here.
        EXPECT_LE(panel.fontMetrics().horizontalAdvance(widest), panel.contentsRect().width()) << widest.toStdString();
    }
    // Shows the hint as pointing at the menu entry would, without running the command.
    main.action("actFileNew").showStatusText(&main);
    EXPECT_EQ(main.statusText(eStatusPanel::Hint), "建立新的图像");
    saveShot(main, "main_form");

    m_program.run("actFileClose");
    EXPECT_EQ(main.activeChild(), nullptr);
    EXPECT_EQ(main.statusText(eStatusPanel::Size), "");
}

TEST_F(MainForm, KeepsThePictureActiveWhileAToolWindowHasTheKeyboard) {
    TDrawWindow& first = m_program.newPicture();
    TDrawWindow& second = m_program.newPicture();
    TToolWindow& tools = m_program.showToolWindow(eToolWindow::Tools);
    EXPECT_EQ(m_program.main().activeChild(), &second);

    // The key goes to the tools window, but the command must act on the active picture, here the
    // one opened last.
    QTest::keyClick(&tools, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(second.paper().hasSelection());
    EXPECT_FALSE(first.paper().hasSelection());
}

TEST_F(MainForm, TheWindowMenuTellsApartPicturesOfOneName) {
    TDrawWindow& first = m_program.newPicture();
    // In a menu text a single & marks a mnemonic, so the name has to appear there as "R&&D.pti" to
    // be read as "R&D.pti".
    first.document().setFileName("/a/R&D.pti");
    first.showMinimized();
    m_program.newPicture().document().setFileName("/a/R&D.pti");

    const QList<QAction*> entries = listIn(kWindowMenu);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0]->text().contains("/a/R&&D.pti"));
    EXPECT_TRUE(entries[1]->isChecked());
    // Choosing the entry must both activate the picture and bring it back from its minimised
    // state.
    entries[0]->trigger();
    EXPECT_EQ(m_program.main().activeChild(), &first);
    EXPECT_FALSE(first.isMinimized());
}

TEST_F(MainForm, TilesThePicturesOverTheWholeArea) {
    TDrawWindow& first = m_program.newPicture();
    // With a single picture there is nothing to tile, and the command does not run.
    EXPECT_FALSE(m_program.run("actWindowTileVertical"));
    TDrawWindow& second = m_program.newPicture();
    // A maximised window has to leave that state before it can take its half of the area.
    second.showMaximized();
    ASSERT_TRUE(m_program.run("actWindowTileVertical"));
    // QRect::topRight() is the last column inside the rectangle: a window 300 wide at 0 ends at
    // 299, and its neighbour starts at 300.
    EXPECT_EQ(first.geometry().topRight() + QPoint(1, 0), second.pos());
    EXPECT_EQ(first.geometry() | second.geometry(), m_program.main().drawArea().viewport()->rect());
}

TEST_F(MainForm, CascadesLargeWindowsWithTheActiveOneInFrontAndAboveTheMinimisedOnes) {
    TDrawWindow& active = m_program.newPicture();
    TDrawWindow& behind = m_program.newPicture();
    TDrawWindow& icon = m_program.newPicture();
    ASSERT_TRUE(m_program.run("actWindowMinimizeAll"));
    // The minimised windows stand side by side in the order in which they were opened.
    EXPECT_EQ(active.geometry().topRight() + QPoint(1, 0), behind.pos());
    // Restores the second picture and then the first, so the first ends up active and the third
    // stays minimised.
    listIn(kWindowMenu)[1]->trigger();
    listIn(kWindowMenu)[0]->trigger();

    ASSERT_TRUE(m_program.run("actWindowCascade"));
    const QRect area = m_program.main().drawArea().viewport()->rect();
    EXPECT_EQ(icon.geometry().bottomLeft(), area.bottomLeft());
    // The cascade has the height above the minimised windows to itself, and each window takes two
    // thirds of it both ways: 900 by 600 would give 600 by 400.
    EXPECT_EQ(behind.geometry(), QRect(QPoint(), QSize(area.width(), icon.y()) * 2 / 3));
    // The active window comes last, one step of 24 further right and down, and so lies in front.
    EXPECT_EQ(active.geometry(), behind.geometry().translated(24, 24));
}

TEST_F(MainForm, MinimisingAllTakesInTheMaximisedWindowsToo) {
    TDrawWindow& first = m_program.newPicture();
    // Maximising the first picture makes the next one open maximised too, as the ASSERT below
    // confirms.
    clickTitleBarButton(first, QStyle::SC_TitleBarMaxButton);
    TDrawWindow& second = m_program.newPicture();
    ASSERT_TRUE(second.isMaximized());

    ASSERT_TRUE(chooseByKeys(m_program.main(), "WM"));
    EXPECT_TRUE(first.isMinimized());
    EXPECT_TRUE(second.isMinimized());
    // As a window minimised from its title bar would, they leave a picture that opens alone to open maximised.
    EXPECT_TRUE(m_program.workspace().profile().childWinMax);
}

TEST_F(MainForm, RecentFilesOutlastTheProgramAndAMissingOneLeavesTheList) {
    const std::string kept = makeFile("kept.pti"), lost = makeFile(std::string(60, 'x') + ".pti");
    m_program.restart();
    // Removed only after the restart, so the list was read back while the file was still there and
    // has to find out when the entry is chosen.
    std::filesystem::remove(lost);

    QList<QAction*> entries = listIn(kFileMenu);
    ASSERT_EQ(entries.size(), 2);
    // The file saved last comes first. The folder is shortened to "..." while the long name is
    // kept whole.
    EXPECT_EQ(entries[0]->text(), "&1 .../" + QString(60, u'x') + ".pti");
    entries[0]->trigger();
    EXPECT_THAT(m_program.boxes.takeTexts(), ElementsAre("找不到文件！\n    path = " + toQString(lost)));

    // The missing file has left the list, so the remaining one has moved up to the first place.
    entries = listIn(kFileMenu);
    ASSERT_EQ(entries.size(), 1);
    entries[0]->trigger();
    EXPECT_THAT(openFiles(), ElementsAre(kept));
}

TEST_F(MainForm, OpensDroppedFilesAndReportsAMissingOne) {
    const std::string first = makeFile("a.pti"), third = makeFile("c.png");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(toQString(first)), QUrl::fromLocalFile("/no/such.pti"),
                  QUrl::fromLocalFile(toQString(third))});
    // With Shift held and both actions allowed, Qt proposes a move. The drop must still end as a
    // copy, since after a move the source may delete its files.
    QDragEnterEvent enter({100, 100}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QDropEvent drop({100, 100}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(m_program.main().windowHandle(), &enter);
    QApplication::sendEvent(m_program.main().windowHandle(), &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);

    // The files open after the drop event has returned. The missing one in the middle does not
    // stop the third, and their order is kept.
    ASSERT_TRUE(QTest::qWaitFor([&] { return openFiles().size() == 2; }));
    EXPECT_THAT(openFiles(), ElementsAre(first, third));
    EXPECT_THAT(m_program.boxes.takeTexts(), ElementsAre("找不到文件！\n    path = /no/such.pti"));
}

TEST_F(MainForm, AHandedOverFileWaitsForTheEndOfADialogAndOfAStroke) {
    const std::string path = makeFile("late.pti");
    QWidget& surface = m_program.newPicture().surface();
    {
        const CExpectedDialog about([&](QWidget& box) {
            saveShot(box, "about_box");
            // The file arrives while the box is up, and the wait gives the event loop time to open
            // it too early, which the check further down would show.
            m_program.main().receiveFiles({toQString(path)});
            QTest::qWait(20);
            box.close();
        });
        m_program.main().runAction("actAboutBox");
    }
    // The stroke starts before control returns to the event loop, so the file finds first the
    // dialog and then the stroke in its way.
    press(surface, surface.rect().center());
    QTest::qWait(150);
    // Only the unsaved picture is open, and it has no name.
    EXPECT_THAT(openFiles(), ElementsAre(""));

    release(surface, surface.rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_program.document().fileName() == path; }));
}

TEST_F(MainForm, MissingFilesOnTheCommandLineAreNamedInOneBox) {
    const std::string found = makeFile("found.pti");
    std::vector<std::string> files;
    for (int number = 0; number < 200; ++number)
        files.push_back(m_folder.file("gone" + std::to_string(number) + ".pti"));
    // The one file that exists stands among the missing ones, after three of them, so the opening
    // must carry on past failures on both sides of it.
    files.insert(files.begin() + 3, found);
    m_program.restart({.files = files});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !openFiles().empty(); }));

    QString named = "找不到文件！";
    for (int number = 0; number < 10; ++number)
        named += "\n    path = " + toQString(m_folder.file("gone" + std::to_string(number) + ".pti"));
    // Of the 200 missing files the box names the first ten and counts the other 190.
    EXPECT_THAT(m_program.boxes.takeTexts(), ElementsAre(named + "\n    ……另有 190 个文件"));
    EXPECT_THAT(openFiles(), ElementsAre(found));
}

TEST_F(MainForm, AnOlderPictureTooShortForItsKindSaysThatItDidNotOpen) {
    // One file has no bytes at all and the other a single one, too few for any header.
    const std::string empty = m_folder.write("empty.kvb", Bytes()), one = m_folder.write("one.kvb", Bytes{'K'});
    const auto failed = [](const std::string& path) { return toQString(path) + "\n的开启失败了!  (err=1)"; };
    m_program.restart({.files = {empty, one}});
    QStringList texts;
    // The boxes may come in different turns of the event loop, and takeTexts() hands over only
    // those since the last call. The condition therefore gathers them in texts as it is asked
    // again and again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (texts += m_program.boxes.takeTexts()).size() >= 2; }));
    EXPECT_THAT(texts, ElementsAre(failed(empty), failed(one)));
    EXPECT_THAT(openFiles(), IsEmpty());

    m_program.boxes.files = {one};
    // The command counts as run even though the file does not open.
    EXPECT_TRUE(m_program.run("actFileOpen"));
    EXPECT_THAT(m_program.boxes.takeTexts(), ElementsAre(failed(one)));
    EXPECT_THAT(openFiles(), IsEmpty());
}

TEST_F(MainForm, ReopeningReplacesTheWindowOfAChangedPicture) {
    const std::string path = makeFile("again.pti");
    m_program.restart({.files = {path}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !openFiles().empty(); }));
    // An unchanged picture has nothing to go back from, so the command does not run until a layer
    // has been added.
    EXPECT_FALSE(m_program.run("actFileReopen"));
    m_program.run("actCreateLayerStd");

    // The changed picture is gone, its window too, before the file is read again: once it has been closed, the new
    // picture allocates only after the old one has been destroyed. The windows may paint while the question is open.
    const std::weak_ptr<CDocument> changed = m_program.document().shared_from_this();
    // Atomic, as allocations need not all come from this thread.
    std::atomic<bool> closed = false;
    const CSubscription closing =
        m_program.workspace().changes().subscribe({eChange::DocumentClosed}, [&](const SChange&) { closed = true; });
    std::atomic<int> whileOldLived = 0, afterIt = 0;
    {
        const CAllocationGate watch([&](size_t) {
            // Nothing is counted before the document has closed. After that an allocation counts
            // as early while the old document can still be reached through the weak pointer, and
            // as late once it is gone.
            if (closed) ++(changed.expired() ? afterIt : whileOldLived);
            return true;
        });
        m_program.boxes.answers = {eAnswer::Yes};
        ASSERT_TRUE(m_program.run("actFileReopen"));
    }
    EXPECT_EQ(whileOldLived, 0);
    // Proves that the watch saw the file being read; without it the zero above could mean that
    // nothing was counted.
    EXPECT_GT(afterIt, 0);
    const QString question = "把对" + toQString(path) + "增加的变更舍弃后再读取吗?";
    EXPECT_THAT(m_program.boxes.takeTexts(), ElementsAre(question));
    EXPECT_THAT(openFiles(), ElementsAre(path));
    // The added layer is gone, so the picture comes from the file and not from memory.
    EXPECT_EQ(m_program.paper().getLayerCount(), 1);

    // A file that no longer reads leaves no window.
    m_program.run("actCreateLayerStd");
    // Two bytes replace the picture on disk. As the old window closes before the reading starts,
    // the failure leaves none open.
    m_folder.write("again.pti", Bytes{'n', 'o'});
    m_program.boxes.answers = {eAnswer::Yes};
    ASSERT_TRUE(m_program.run("actFileReopen"));
    const QStringList texts = m_program.boxes.takeTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], question);
    EXPECT_TRUE(texts[1].startsWith(toQString(path) + "\n的开启失败了!")) << texts[1].toStdString();
    EXPECT_THAT(openFiles(), IsEmpty());
}

TEST_F(MainForm, APictureFileWithoutMasksOrEventsGainsNoMaskAndIsRecordedFromThere) {
    const std::string path = m_folder.file("plain.pti");
    m_program.newPicture();
    // Written directly, not by the save command, to get a file without its masks and events.
    ASSERT_TRUE(writeLayeredFile(path, m_program.paper(), {.masks = false, .events = false}));
    m_program.run("actFileClose");

    m_program.boxes.files = {path};
    ASSERT_TRUE(m_program.run("actFileOpen"));
    ASSERT_THAT(openFiles(), ElementsAre(path));
    EXPECT_EQ(m_program.paper().getMaskCount(), 0);
    // Recording starts with the opening of the file, so events can be saved although the file had
    // none.
    EXPECT_TRUE(m_program.action("actFileSaveEvent").isEnabled());
    m_program.run("actCreateLayerStd");
    m_program.boxes.answers = {eAnswer::Yes};
    ASSERT_TRUE(m_program.run("actFileSave"));
    // The saved file now has the chunks of the recording at its end, while no mask chunk has been
    // made up for it.
    EXPECT_THAT(SChunkList(m_folder.read("plain.pti")).tags(), AllOf(Not(HasSubstr("PMSK")), EndsWith("PEVP PBEV")));

    m_program.run("actFileClose");
    m_program.boxes.files = {path};
    ASSERT_TRUE(m_program.run("actFileOpen"));
    const TPaper& paper = m_program.paper();
    EXPECT_EQ(std::tuple(paper.getLayerCount(), paper.getMaskCount()), std::tuple(2, 0));
    // The start, the new layer, and the start of this sitting.
    EXPECT_EQ(m_program.paper().events().log().eventCount(), 3);
    EXPECT_TRUE(m_program.action("actFileSaveEvent").isEnabled());
}

// Through the keys of the menu bar and the event menu.
void chooseFromEventMenu(TMainForm& main, Qt::Key entry) {
    // The main window has to be active for Alt and a letter to open a menu.
    showAndActivate(main);
    QTest::keyClick(&main, Qt::Key_N, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_TRUE(menu);
    QTest::keyClick(menu, entry);
    QCoreApplication::processEvents();
}

TEST_F(MainForm, EventsBegunAfterAFileWithoutThemAreRefusedWithTheReason) {
    const std::string picture = m_folder.file("plain.pti"), events = m_folder.file("plain.pe4");
    m_program.newPicture();
    ASSERT_TRUE(writeLayeredFile(picture, m_program.paper(), {.events = false}));
    m_program.run("actFileClose");
    m_program.boxes.files = {picture};
    ASSERT_TRUE(m_program.run("actFileOpen"));
    m_program.run("actCreateLayerStd");

    // The name stays queued if no file dialog asks for it, which is how the test tells below that
    // the refusal came first.
    m_program.boxes.files = {events};
    chooseFromEventMenu(m_program.main(), Qt::Key_S);
    // The warning has carriage returns where the box shows line feeds.
    EXPECT_THAT(m_program.boxes.takeTexts(), ElementsAre(toQString(kEventsNotFromStartWarning).replace('\r', '\n')));
    EXPECT_THAT(m_program.boxes.files, ElementsAre(events)) << "no file was asked for";
    EXPECT_FALSE(fileExists(events));
    EXPECT_TRUE(m_program.action("actFileSaveEvent").isEnabled()) << "and the picture goes on recording";

    // The same keys save the events of a picture made here, which play to it.
    m_program.newPicture({40, 30});
    m_program.run("actCreateLayerStd");
    m_program.run("actSelectAll");
    m_program.run("actSelectImgFill");
    const SPictureSnapshot made = snapshotOf(m_program.paper());
    // This takes the name left in the queue by the refused attempt.
    chooseFromEventMenu(m_program.main(), Qt::Key_S);
    ASSERT_TRUE(fileExists(events));
    m_program.boxes.files = {events};
    // The maker stays open during the playback, so a different address does mean another document.
    const CDocument* const maker = &m_program.document();
    chooseFromEventMenu(m_program.main(), Qt::Key_O);
    // The playback has a picture of its own, which is awaited to the end of the recording.
    ASSERT_NE(&m_program.document(), maker);
    // The playback runs from the event loop and leaves this mode at its end; comparing earlier
    // would catch a half-made picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_program.document().playbackMode(); }));
    EXPECT_TRUE(samePicture(m_program.paper(), made));
    EXPECT_THAT(m_program.boxes.takeTexts(), IsEmpty());
}

TEST_F(MainForm, ClosingKeepsEveryPictureUnlessAllAreSavedOrGivenUp) {
    for (int i = 0; i < 2; ++i) {
        m_program.newPicture();
        m_program.run("actCreateLayerStd");
    }
    // The first picture is given up and the second is to be saved, but into a folder that does not
    // exist. The failed save stops the closing, and the picture already given up has to stay open
    // as well.
    m_program.boxes.answers = {eAnswer::No, eAnswer::Yes};
    m_program.boxes.files = {m_folder.file("no/such/folder.pti")};
    m_program.run("actCloseApp");
    EXPECT_TRUE(m_program.main().isVisible());
    EXPECT_EQ(openFiles().size(), 2U);

    // Both questions come again, as the earlier answers do not outlast the stopped closing. This
    // time the save succeeds, and the name gets its extension.
    m_program.boxes.answers = {eAnswer::No, eAnswer::Yes};
    m_program.boxes.files = {m_folder.file("saved")};
    m_program.run("actCloseApp");
    EXPECT_FALSE(m_program.main().isVisible());
    EXPECT_THAT(m_folder.names(), ElementsAre("saved.pti"));
}

TEST_F(MainForm, ComesBackWithItsBoundsAndItsToolWindowsAsTheyWereLeft) {
    // Looked up at each use, because the restart replaces the main form and its tool windows.
    const auto colorWindow = [&]() -> TToolWindow& { return *m_program.main().toolWindow(eToolWindow::Color); };
    const auto sites = [&] { return m_program.main().toolWindows().dockSites().sites().size(); };
    EXPECT_TRUE(m_program.main().isMaximized());
    const size_t defaultSites = sites();
    EXPECT_GT(defaultSites, 0U);

    // A maximised window has to be made normal first for the new size to become its own.
    m_program.main().showNormal();
    m_program.main().resize(700, 450);
    colorWindow().window()->move(300, 200);
    m_program.run("actShowRgbWindow");
    // Tab hides the tool windows for the moment only: after the restart the colour window counts
    // as shown, and the one switched off by its own command does not.
    QTest::keyClick(&m_program.main(), Qt::Key_Tab);
    m_program.restart();

    EXPECT_FALSE(m_program.main().isMaximized());
    EXPECT_EQ(m_program.main().size(), QSize(700, 450));
    EXPECT_EQ(sites(), defaultSites);
    EXPECT_EQ(colorWindow().window()->pos(), QPoint(300, 200));
    EXPECT_TRUE(m_program.action("actShowColorWindow").isChecked());
    EXPECT_FALSE(m_program.action("actShowRgbWindow").isChecked());
    EXPECT_THAT(m_program.boxes.takeTexts(), IsEmpty());
}

TEST_F(MainForm, SettingsOfAnEarlierVersionPutTheToolWindowsBackInTheirPlaces) {
    const auto colorWindow = [&]() -> QWidget& { return *m_program.main().toolWindow(eToolWindow::Color)->window(); };
    // Taken before the first move, as the place to which version 19 has to return.
    const QPoint home = colorWindow().pos(), moved(300, 200);
    for (const int version : {20, 19}) {
        SCOPED_TRACE(version);
        colorWindow().move(moved);
        // The restart saves this number with the window places and reads both back: 20 keeps the
        // moved place, 19 gives it up, and the profile says 20 after either.
        m_program.workspace().profile().appVerID = version;
        m_program.restart();
        EXPECT_EQ(colorWindow().pos(), version == 20 ? moved : home);
        EXPECT_EQ(m_program.workspace().profile().appVerID, 20);
    }
}

TEST_F(MainForm, LeftMaximisedKeepsTheBoundsItHadWhenLastLeftNormal) {
    m_program.main().showNormal();
    m_program.main().resize(700, 450);
    // This first restart stores the normal bounds. The second leaves from the maximised state,
    // whose size must not overwrite the 700 by 450.
    m_program.restart();
    m_program.main().showMaximized();
    m_program.restart();

    EXPECT_TRUE(m_program.main().isMaximized());
    const SWindowPlace& normal = m_program.workspace().profile().mainWin;
    EXPECT_EQ(QSize(normal.width, normal.height), QSize(700, 450));
}

} // namespace
} // namespace pictarelle
