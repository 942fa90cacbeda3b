#include "engine/core/memory.h"
#include "engine/document/commands/pasted_image.h"
#include "engine/document/paper.h"
#include "engine/events/event_mngr.h"
#include "engine/io/image/png.h"
#include "engine/io/image_file.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/documents/saving.h"
#include "engine/workspace/settings/app_profile.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/replays.h"
#include "support/temp_folder.h"
#include "ui/app/tool_windows.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/look/theme.h"
#include "ui/dialogs/files/file_dialog.h"
#include "ui/dialogs/files/jpeg_options.h"
#include "ui/dialogs/files/preview_dialog.h"
#include "ui/dialogs/progress_dialog.h"
#include "ui/platform/qt_bridge.h"
#include "ui/support/dialog_keys.h"
#include "ui/support/test_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>
#include <QTreeView>

#include <gmock/gmock.h>
#include <utime.h>

#include <array>
#include <future>
#include <map>
#include <vector>

namespace pictarelle {
namespace {

using testing::ElementsAre;

void chooseFilter(QWidget& dialog, int index) {
    auto& filters = *dialog.findChild<QComboBox*>("fileTypeCombo");
    filters.setCurrentIndex(index);
    emit filters.activated(index);
}

TEST(FileDialog, AMissingExtensionFollowsTheFilterAndReplacingIsAskedAbout) {
    const CTempFolder folder;
    folder.write("old.png", {});
    CBoxAnswerer boxes;
    const auto save = [&](const std::string& proposed, int filter) {
        const CExpectedDialog user([&](QWidget& dialog) {
            chooseFilter(dialog, filter);
            static_cast<QDialog&>(dialog).accept();
            dialog.close();
        });
        const SFileRequest request{{{"Own (*.pti)", {".pti"}}, {"PNG (*.png)", {".png"}}}, 1, folder.path(), proposed};
        const std::optional<SChosenFile> chosen = askSaveFile(nullptr, request);
        return chosen ? chosen->path + " " + std::to_string(chosen->filterIndex) : "none";
    };
    EXPECT_EQ(save("new", 0), folder.file("new.pti 1"));
    EXPECT_EQ(save("new", 1), folder.file("new.png 2"));
    EXPECT_EQ(save("v1.2", 1), folder.file("v1.2.png 2"));
    boxes.answers = {eAnswer::No};
    EXPECT_EQ(save("old", 1), "none");
    EXPECT_EQ(boxes.takeTexts().size(), 1);
}

TEST(FileDialog, AProposedNameKeepsAnExtensionThatOneOfTheFiltersKnows) {
    const CTempFolder folder;
    const std::pair<std::string, QString> cases[] = {
        {"tex.png", "tex.png"}, {"TEX.PSD", "TEX.PSD"}, {"v1.2", "v1.2.bmp"}, {"tex.png.gz", "tex.png.gz.bmp"}};
    for (const auto& [proposed, offered] : cases) {
        QString shown;
        const CExpectedDialog user([&](QWidget& dialog) {
            shown = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
            static_cast<QDialog&>(dialog).reject();
        });
        const SFileRequest request{.filters = {{"image files", {".bmp", ".jpg", ".png", ".psd"}}, {"BMP", {".bmp"}}},
                                   .folder = folder.path(),
                                   .name = proposed};
        EXPECT_FALSE(askOpenFile(nullptr, request));
        EXPECT_EQ(shown, offered) << proposed;
    }
}

TEST(FileDialog, GivesKindsSizesAndDatesInChineseInADialogFrame) {
    const CTempFolder folder;
    folder.write("a.png", Bytes(5));
    QDir(toQString(folder.path())).mkdir("sub");
    const QDateTime noon(QDate(2020, 3, 4), QTime(12, 6));
    const utimbuf times{noon.toSecsSinceEpoch(), noon.toSecsSinceEpoch()};
    for (const char* name : {"a.png", "sub"}) ASSERT_EQ(utime(folder.file(name).c_str(), &times), 0);
    CFileDialog dialog(nullptr, QFileDialog::AcceptOpen, {{{"PNG (*.png)", {".png"}}}, 1, folder.path()});
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    showAndActivate(dialog);
    const auto& details = *dialog.findChild<QTreeView*>("treeView");
    const QAbstractItemModel& files = *details.model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(details.rootIndex()) == 2; }));
    const auto row = [&](const QString& name) {
        const QModelIndex found = files.match(files.index(0, 0, details.rootIndex()), Qt::DisplayRole, name).value(0);
        QStringList texts;
        for (int column = 1; column < 4; ++column) texts << found.siblingAtColumn(column).data().toString();
        return texts;
    };
    EXPECT_EQ(row("sub"), QStringList({"", "文件夹", "2020/3/4 12:06"}));
    EXPECT_EQ(row("a.png"), QStringList({"5 字节", "png 文件", "2020/3/4 12:06"}));
}

// The preview shows the busy cursor while it is being made.
bool isMakingPreview(const QWidget& box) {
    return box.testAttribute(Qt::WA_SetCursor);
}

TEST(FileDialog, PreviewsTheSelectedFileWhileItsBoxIsTicked) {
    const CTempFolder folder;
    CTestProgram program;
    program.newPicture({300, 200});
    for (const char* name : {"layers.pti", "FLAT.PNG"}) saveByKind(program.document(), folder.file(name), eReport::No);
    folder.write("broken.png", {});
    folder.write("unlisted.txt", {});

    bool usePreview = true;
    CPrevOpenDialog dialog(nullptr, {{{"Pictures (*.pti/*.png)", {".pti", ".png"}}}, 1, folder.path()}, usePreview);
    showAndActivate(dialog);
    auto& list = *dialog.findChild<QListView*>("listView");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.model()->rowCount(list.rootIndex()) == 3; }));
    const auto& box = *dialog.findChild<QLabel*>("PreviewPaintBox");
    const auto select = [&](const QString& name) {
        const QModelIndex first = list.model()->index(0, 0, list.rootIndex());
        list.setCurrentIndex(list.model()->match(first, Qt::DisplayRole, name).value(0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !isMakingPreview(box); }));
        return dialog.findChild<QLabel*>("PictureLabel")->text();
    };
    // The picture is all white, and so is every pixel of its preview.
    const auto picture = [&] {
        const QImage shown = box.pixmap().toImage();
        int others = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) others += shown.pixel(x, y) != 0xFFFFFFFF;
        EXPECT_EQ(others, 0);
        return shown.size();
    };

    // The file keeps a thumbnail of 256 x 170, the preview that fitted into its box.
    EXPECT_EQ(select("layers.pti"), "w 300 x h 200");
    EXPECT_EQ(picture(), QSize(200, 132));
    saveShot(dialog, "open_dialog");
    EXPECT_EQ(select("broken.png"), "");
    EXPECT_TRUE(picture().isEmpty());

    auto& check = *dialog.findChild<QCheckBox*>("PreviewCheckBox");
    check.setChecked(false);
    EXPECT_EQ(select("FLAT.PNG"), "");
    check.setChecked(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isMakingPreview(box); }));
    EXPECT_EQ(picture(), QSize(200, 133));
    check.setChecked(false);
    dialog.reject();
    EXPECT_FALSE(usePreview);
}

// Keeps every thread of the pool on which previews are made busy while it lives, so that a preview asked for meanwhile
// waits to be made. Nothing may be painted meanwhile: painting, too, shares its work through that pool.
class CHeldPreviews {
public:
    CHeldPreviews() {
        for (int thread = 0; thread < QThreadPool::globalInstance()->maxThreadCount(); ++thread)
            QThreadPool::globalInstance()->start([released = m_released] { released.wait(); });
    }
    ~CHeldPreviews() { m_release.set_value(); }
    CHeldPreviews(const CHeldPreviews&) = delete;
    CHeldPreviews& operator=(const CHeldPreviews&) = delete;

private:
    std::promise<void> m_release;
    std::shared_future<void> m_released = m_release.get_future().share();
};

TEST(FileDialog, MakesAPreviewWhileTheDialogGoesOnAndShowsOnlyThatOfTheLatestChoice) {
    const CTempFolder folder;
    constexpr SSize kLarge{10000, 10000};
    {
        const TMTC large = filledRaster(kLarge, 0xFF336699);
        folder.write("large.png", *encodePng(large, 72, eAlpha::Drop));
    }
    folder.write("small.png", *encodePng(filledRaster({30, 20}, 0xFFFF0000), 72, eAlpha::Drop));
    bool usePreview = true;
    CPrevOpenDialog dialog(nullptr, {{{"PNG (*.png)", {".png"}}}, 1, folder.path()}, usePreview);
    showAndActivate(dialog);
    auto& list = *dialog.findChild<QListView*>("listView");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.model()->rowCount(list.rootIndex()) == 2; }));
    const auto& box = *dialog.findChild<QLabel*>("PreviewPaintBox");
    const auto& size = *dialog.findChild<QLabel*>("PictureLabel");

    // Until the preview is made: the sizes shown meanwhile, and whether the choice came back before it, while the pool
    // was held and could not make it.
    struct SSeen {
        QStringList sizes;
        bool returnedFirst = false;
    };
    const auto chooseInTurn = [&](const QStringList& names) {
        SSeen seen;
        const auto look = [&] {
            if (!size.text().isEmpty() && !seen.sizes.contains(size.text())) seen.sizes << size.text();
        };
        QTimer tick;
        tick.callOnTimeout(look);
        tick.start(5);
        {
            const CHeldPreviews held;
            for (const QString& name : names) {
                const QModelIndex first = list.model()->index(0, 0, list.rootIndex());
                list.setCurrentIndex(list.model()->match(first, Qt::DisplayRole, name).value(0));
            }
            // Had the choice made the preview itself, the preview would reach the dialog now.
            QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
            seen.returnedFirst = isMakingPreview(box);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !isMakingPreview(box); }, 20000));
        look();
        return seen;
    };

    const SSeen large = chooseInTurn({"large.png"});
    EXPECT_THAT(large.sizes, ElementsAre("w10000 x h10000"));
    EXPECT_TRUE(large.returnedFirst);
    EXPECT_THAT(chooseInTurn({"small.png"}).sizes, ElementsAre("w  30 x h  20"));
    // The large one's preview is still being made when the small one is chosen, and is dropped.
    EXPECT_THAT(chooseInTurn({"large.png", "small.png"}).sizes, ElementsAre("w  30 x h  20"));
    EXPECT_EQ(box.pixmap().size(), QSize(30, 20));
    EXPECT_EQ(box.pixmap().toImage().pixelColor(15, 10), QColor(255, 0, 0));
}

TEST(JpegOptions, TheFreeQualityStartsFromThePresetAndRefusesWhatIsOutOfRange) {
    CBoxAnswerer boxes;
    CAppProfile profile;
    TJpegOptDlg dialog(nullptr, profile);
    showAndActivate(dialog);
    saveShot(dialog, "jpeg_options");
    auto& quality = *dialog.findChild<QLineEdit*>("editQuality");
    EXPECT_EQ(dialog.options().quality, 90);
    dialog.findChild<QComboBox*>()->setCurrentIndex(3);
    EXPECT_FALSE(quality.isEnabled());

    dialog.findChild<QCheckBox*>("chkFreeQuality")->setChecked(true);
    EXPECT_EQ(dialog.options().quality, 50);
    quality.clear();
    QTest::keyClicks(&quality, "4x25");
    EXPECT_THAT(boxes.takeTexts(), ElementsAre("请把范围 设在 0 ～ 100 之间！"));
    EXPECT_EQ(quality.text(), "42");
    EXPECT_EQ(profile.jpegQType, 1);

    dialog.accept();
    EXPECT_EQ(TJpegOptDlg(nullptr, profile).options().quality, 42);
    EXPECT_EQ(profile.jpegQType, 4);
}

TEST(JpegOptions, EveryLabelReachesItsField) {
    CAppProfile profile;
    profile.jpegUseSmooth = true;
    TJpegOptDlg dialog(nullptr, profile);
    EXPECT_EQ(deadAccessKeys(dialog), QStringList());
    EXPECT_EQ(CDialogKeys(dialog).go('S').objectName(), "editSmooth");
}

TEST(ProgressDialog, StopsAtAHundredPercentAndTakesNoMaximumAsOne) {
    QWidget owner;
    owner.resize(400, 200);
    showAndActivate(owner);
    TProgressDlg progress(owner, 8, "图像读取中 (a.pti)", "读取图层中...");
    const QProgressBar& bar = *progress.findChild<QProgressBar*>();
    progress.advance(3);
    EXPECT_EQ(bar.value(), 37);
    saveShot(owner, "progress");
    progress.setRange(0, 0);
    EXPECT_EQ(bar.value(), 0);
    progress.advance(std::numeric_limits<int>::max());
    EXPECT_EQ(bar.value(), 100);
}

// What the screen shows, with no event handled since it was drawn.
QImage screenAt(const QRect& area) {
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

TEST(ProgressDialog, TheCaptionIsOnTheScreenBeforeTheWorkGoesOn) {
    QWidget owner;
    owner.resize(400, 200);
    showAndActivate(owner);
    const TProgressDlg progress(owner, 8, "图像读取中 (a.pti)", "读取图层中...");
    const QImage strip = screenAt({owner.mapToGlobal(progress.pos() + QPoint(2, 2)), QSize(progress.width() - 4, 18)});
    int stripPixels = 0, textPixels = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            const QRgb pixel = strip.pixel(x, y);
            stripPixels += pixel == theme::kStrip.rgb() ? 1 : 0;
            textPixels += qGray(pixel) < 128 ? 1 : 0;
        }
    EXPECT_GT(stripPixels, strip.width() * strip.height() / 2);
    EXPECT_GT(textPixels, 20);
}

// Whether `screen` shows `expected`, but for a few pixels and those within `skipped`.
testing::AssertionResult showsMostly(const QImage& screen, const QImage& expected, const QRect& skipped = {}) {
    const QImage same = expected.convertToFormat(screen.format());
    if (screen.isNull() || same.size() != screen.size())
        return testing::AssertionFailure() << "the screen shows " << screen.width() << " x " << screen.height();
    int differing = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            differing += !skipped.contains(x, y) && screen.pixel(x, y) != same.pixel(x, y);
    if (differing < screen.width() * screen.height() / 50) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " of " << screen.width() * screen.height() << " pixels differ";
}

// The save dialog closes just before the file is written, and must not stay on the screen meanwhile.
TEST(ProgressDialog, ASaveShowsTheBusyCursorAndThePictureBeneathTheClosedDialog) {
    const CTempFolder folder;
    CTestProgram app;
    app.newPicture({400, 300});
    app.main().toolWindows().setShown(false);
    // Once it is on the screen, so that a dialog left there would show.
    const CExpectedDialog user([&](QWidget& dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(QTest::qWaitFor([&] { return showsMostly(screenAt(dialog.geometry()), dialog.grab().toImage()); }));
        chooseFile(static_cast<QFileDialog&>(dialog), folder.file("a.pti"));
    });

    struct SDuringWork {
        QRect dialogArea;
        std::optional<Qt::CursorShape> cursor;
        QImage screen, beneath;
        QRect area, panel; // The panel within them. It is not yet drawn.
    } seen;
    const CEventWatch watch([&](QObject& receiver, QEvent& event) {
        // Its inside, which is known for certain: the frame that a widget keeps may be older than the window manager's.
        if (event.type() == QEvent::Hide && qobject_cast<QFileDialog*>(&receiver))
            seen.dialogArea = static_cast<QWidget&>(receiver).geometry();
        if (event.type() != QEvent::Show || !dynamic_cast<TProgressDlg*>(&receiver) || seen.cursor) return;
        seen.cursor = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        seen.area = seen.dialogArea.intersected(clientRectOf(app.main()));
        seen.screen = screenAt(seen.area);
        seen.beneath = app.main().grab({app.main().mapFromGlobal(seen.area.topLeft()), seen.area.size()}).toImage();
        const auto& panel = static_cast<QWidget&>(receiver);
        seen.panel = {panel.parentWidget()->mapToGlobal(panel.pos()) - seen.area.topLeft(), panel.size()};
    });
    ASSERT_TRUE(app.run("actFileSaveAs"));

    ASSERT_TRUE(seen.cursor);
    EXPECT_EQ(*seen.cursor, Qt::WaitCursor);
    // The dialog stood on its owner, all of it over the main window's client area.
    ASSERT_FALSE(seen.dialogArea.isEmpty());
    ASSERT_EQ(seen.area, seen.dialogArea);
    EXPECT_TRUE(showsMostly(seen.screen, seen.beneath, seen.panel));
}

// The progress panel that shows over the main window, if one does.
const TProgressDlg* shownPanel(const TMainForm& main) {
    // TProgressDlg has no meta-object of its own, so findChild would take any frame for it.
    for (const QFrame* frame : main.findChildren<QFrame*>())
        if (const auto* panel = dynamic_cast<const TProgressDlg*>(frame); panel && panel->isVisible()) return panel;
    return nullptr;
}

// Looks around once while work runs aside, at a moment that the work itself brings about, however the cores are shared.
// The work asks a gate that a test has put up on the interface thread there, and waits for the answer: the look comes
// before the answer to its first such question, so that the work waits until the look has ended. Work that allocates
// nothing through the gate is looked at as its run ends, its windows still held. Every value that the progress bar is
// given is noted.
class CAsideWatch {
public:
    explicit CAsideWatch(TMainForm& main)
        : m_main(main), m_events([this](QObject& receiver, QEvent& event) { see(receiver, event); }) {}

    // Whether `whileAside` has been called while work ran aside, and whether the work waited for it to end.
    bool looked() const { return m_looked; }
    bool workWaited() const { return m_workWaited; }
    // Whether the progress panel is on show, or comes up before long.
    bool awaitPanel() const {
        return QTest::qWaitFor([&] { return shownPanel(m_main) != nullptr; });
    }

    std::function<void()> whileAside;
    std::vector<int> barValues;

private:
    void see(QObject& receiver, QEvent& event) {
        // A call from another thread: the work's question to the gate is the last event before the gate is asked, and
        // the call that ends the run's event loop is the last of the run.
        m_inCall = event.type() == QEvent::MetaCall && &receiver == qApp;
        if (event.type() == QEvent::MetaCall && qobject_cast<QEventLoop*>(&receiver)) look();
        if (const auto* panel = dynamic_cast<TProgressDlg*>(&receiver); panel && event.type() == QEvent::Show) {
            const auto* bar = panel->findChild<QProgressBar*>();
            QObject::connect(bar, &QProgressBar::valueChanged, bar, [this](int value) { barValues.push_back(value); });
        }
    }

    bool allow() {
        if (m_inCall && look()) m_workWaited = true;
        return true;
    }

    // Whether it looked just now.
    bool look() {
        if (m_looked || !m_main.isWorkingAside()) return false;
        m_looked = true;
        if (whileAside) whileAside();
        return true;
    }

    TMainForm& m_main;
    bool m_inCall = false, m_looked = false, m_workWaited = false;
    const CEventWatch m_events;
    const CAllocationGate m_gate{[this](size_t) { return allow(); }};
};

// Large enough that its rows are told in a hundred batches, and that its work is long.
TMTC noisyPicture() {
    return randomRaster({2400, 2000}, 7);
}

TEST(LongFileWork, AnOpenReadsAsideWhileTheWindowAnswersAndInputWaits) {
    const CTempFolder folder;
    const TMTC image = noisyPicture();
    const std::string path = folder.file("large.png");
    ASSERT_TRUE(pngSaveImage(path, image, 72, eAlpha::Drop));
    CTestProgram app;
    TDrawWindow& other = app.newPicture({300, 200});
    app.main().toolWindows().setShown(false);

    CAsideWatch watch(app.main());
    bool panelShown = false;
    watch.whileAside = [&] {
        panelShown = watch.awaitPanel();
        EXPECT_EQ(app.workspace().documents().all().size(), 1u);
        drag(other.surface(), {20, 20}, {200, 150});
        QTest::keyClick(&other.surface(), Qt::Key_N, Qt::ControlModifier);
    };
    app.boxes.files = {path};
    QTest::keyClick(&other.surface(), Qt::Key_O, Qt::ControlModifier);

    EXPECT_TRUE(watch.workWaited());
    EXPECT_TRUE(panelShown);
    // The bar went through the rows as they were read, up to two thirds, and then on to its end. Told only once they
    // had all been read, it would have gone from 0 to 66 % at once.
    ASSERT_FALSE(watch.barValues.empty());
    EXPECT_TRUE(std::ranges::is_sorted(watch.barValues));
    EXPECT_GE(std::ranges::count_if(watch.barValues, [](int percent) { return percent > 0 && percent < 66; }), 10);
    EXPECT_EQ(watch.barValues.back(), 100);
    ASSERT_EQ(app.workspace().documents().all().size(), 2u);
    EXPECT_EQ(app.document().fileName(), path);
    TMTC opened(image.size());
    app.paper().getLayer(0)->image.drawAllTo(opened);
    opened.setAlpha(255);
    TMTC expected = image;
    expected.setAlpha(255);
    EXPECT_TRUE(samePixels(opened, expected));
    // Neither the drag nor the new picture's keys reached the other picture.
    EXPECT_FALSE(other.document().canUndo());
    EXPECT_THAT(app.boxes.takeTexts(), testing::IsEmpty());
}

// A new picture of `image`, with the tool windows out of the way.
bool showAlone(CTestProgram& app, const TMTC& image) {
    app.newPicture(image.size());
    app.main().toolWindows().setShown(false);
    return app.paper().pasteAsPicture(0, {image});
}

TEST(LongFileWork, ASaveWritesAsideAndLeavesThePictureAsItIs) {
    const CTempFolder folder;
    CTestProgram app;
    const TMTC noise = noisyPicture();
    ASSERT_TRUE(showAlone(app, noise));
    const std::string path = folder.file("large.pti");
    const SPictureSnapshot before = snapshotOf(app.paper());

    CAsideWatch watch(app.main());
    bool panelShown = false;
    watch.whileAside = [&] {
        panelShown = watch.awaitPanel();
        EXPECT_TRUE(app.document().isModified());
        drag(app.window().surface(), {20, 20}, {200, 150});
    };
    app.boxes.files = {path};
    ASSERT_TRUE(app.run("actFileSaveAs"));

    EXPECT_TRUE(watch.looked());
    EXPECT_TRUE(panelShown);
    EXPECT_FALSE(app.document().isModified());
    EXPECT_EQ(app.document().fileName(), path);
    // The drag meanwhile has not painted.
    EXPECT_TRUE(samePicture(app.paper(), before));
    EXPECT_THAT(app.boxes.takeTexts(), testing::ElementsAre(QString::fromStdString("已储存为" + path)));
}

// The recording is only read while it is written, so input meanwhile neither paints nor records, nor undoes.
TEST(LongFileWork, AnEventFileIsWrittenAsideWhileInputWaits) {
    const CTempFolder folder;
    CTestProgram app;
    const TMTC noise = noisyPicture();
    ASSERT_TRUE(showAlone(app, noise));
    const SPictureSnapshot before = snapshotOf(app.paper());
    const CEventLog& log = app.paper().events().log();
    const auto recorded = log.committedEnd();

    CAsideWatch watch(app.main());
    bool panelShown = false;
    watch.whileAside = [&] {
        panelShown = watch.awaitPanel();
        drag(app.window().surface(), {20, 20}, {200, 150});
        QTest::keyClick(&app.window().surface(), Qt::Key_Z, Qt::ControlModifier);
    };
    app.boxes.files = {folder.file("making.pe4")};
    ASSERT_TRUE(app.run("actFileSaveEvent"));

    EXPECT_TRUE(watch.looked());
    EXPECT_TRUE(panelShown);
    EXPECT_THAT(app.boxes.takeTexts(), testing::IsEmpty());
    EXPECT_GT(folder.read("making.pe4").size(), noise.size().area() * 4);
    EXPECT_TRUE(samePicture(app.paper(), before));
    EXPECT_EQ(log.committedEnd(), recorded);
    EXPECT_TRUE(replaysAlike(app.paper()));
}

// The main window in a place and of a size of its own, away from the middle of the screen.
void placeMainWindow(CTestProgram& app, const QRect& bounds) {
    app.main().showNormal();
    app.main().setGeometry(bounds);
    QApplication::processEvents();
}

// Where each message box stood, with its frame, by the time it closed.
struct SBoxPlaces {
    SBoxPlaces()
        : watch([this](QObject& receiver, QEvent& event) {
              if (auto* box = qobject_cast<QMessageBox*>(&receiver); box && event.type() == QEvent::Hide)
                  frames[box->text()] = box->frameGeometry();
          }) {}
    std::map<QString, QRect> frames;
    CEventWatch watch;
};

// Whatever window has the keyboard, each box belongs to the main window: also when the window manager has given the
// keyboard to a tool window that was clicked while the file was written, and the click itself was swallowed.
TEST(LongFileWork, TheBoxesOfAnOpenOrASaveStandOnTheMiddleOfTheMainWindow) {
    const CTempFolder folder;
    CTestProgram app;
    ASSERT_TRUE(showAlone(app, noisyPicture()));
    TToolWindow& tools = app.showToolWindow(eToolWindow::Tools);
    tools.window()->move(0, 0);
    placeMainWindow(app, {300, 200, 900, 600});
    app.main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.main()));
    const SBoxPlaces places;
    const std::string path = folder.file("large.pti");
    app.boxes.files = {path};
    ASSERT_TRUE(app.run("actFileSaveAs"));

    CAsideWatch watch(app.main());
    bool toolsActivated = false, givenBack = false;
    const CEventWatch activations([&](QObject& receiver, QEvent& event) {
        toolsActivated = toolsActivated || (event.type() == QEvent::WindowActivate && &receiver == tools.window());
    });
    watch.whileAside = [&] {
        tools.window()->activateWindow();
        givenBack = QTest::qWaitFor([&] { return toolsActivated && QApplication::activeWindow() == &app.main(); });
    };
    app.boxes.answers = {eAnswer::Yes};
    ASSERT_TRUE(app.run("actFileSave"));
    EXPECT_TRUE(watch.looked());
    EXPECT_TRUE(givenBack);

    folder.write("damaged.pti", std::vector<uint8_t>(4000, 'x'));
    app.boxes.files = {folder.file("damaged.pti")};
    ASSERT_TRUE(app.run("actFileOpen"));

    const QString saved = QString::fromStdString("已储存为" + path);
    const QString overwrite = QString::fromStdString("文件已存在，要覆盖吗？\n 路径 = " + path);
    const QString overwritten = QString::fromStdString("已覆盖储存 (" + path + ")");
    const QStringList texts = app.boxes.takeTexts();
    ASSERT_GE(texts.size(), 4);
    EXPECT_THAT(texts.mid(0, 3), ElementsAre(saved, overwrite, overwritten));
    const QPoint middle = app.main().frameGeometry().center();
    for (const QString& text : texts) {
        ASSERT_TRUE(places.frames.contains(text)) << text.toStdString();
        EXPECT_LE((places.frames.at(text).center() - middle).manhattanLength(), 1) << text.toStdString();
    }
}

// The panel is a part of the main window, and keeps to its middle when the window is moved or takes another size.
TEST(LongFileWork, TheProgressPanelFollowsTheMainWindow) {
    const CTempFolder folder;
    CTestProgram app;
    ASSERT_TRUE(showAlone(app, noisyPicture()));
    placeMainWindow(app, {100, 100, 1000, 700});

    CAsideWatch watch(app.main());
    const std::array<QRect, 3> placesInTurn{QRect{160, 130, 1000, 700}, {160, 130, 700, 500}, {40, 60, 860, 640}};
    std::vector<std::pair<QPoint, QPoint>> middles; // The panel's and the window's, after each change.
    watch.whileAside = [&] {
        const TProgressDlg* panel = shownPanel(app.main());
        EXPECT_TRUE(panel);
        for (const QRect& place : placesInTurn) {
            if (!panel) break;
            app.main().setGeometry(place);
            EXPECT_TRUE(QTest::qWaitFor([&] { return app.main().geometry() == place; }));
            middles.emplace_back(panel->mapToGlobal(panel->rect().center()),
                                 app.main().mapToGlobal(app.main().rect().center()));
        }
    };
    app.boxes.files = {folder.file("large.pti")};
    ASSERT_TRUE(app.run("actFileSaveAs"));

    EXPECT_TRUE(watch.looked());
    ASSERT_EQ(middles.size(), placesInTurn.size());
    for (size_t change = 0; change < middles.size(); ++change)
        EXPECT_LE((middles[change].first - middles[change].second).manhattanLength(), 1) << change;
}

// An export flattens the picture into a copy, so the window keeps showing its grid while the copy is written.
TEST(LongFileWork, AnExportIsWrittenAsideWithThePictureAsItWas) {
    const CTempFolder folder;
    CTestProgram app;
    const TMTC noise = noisyPicture();
    ASSERT_TRUE(showAlone(app, noise));
    const TMTC flat = app.paper().compositeImage();
    app.paper().setGrid(true, {16, 16});
    app.paper().updateAll();
    const TMTC shown = app.paper().compositeImage();

    CAsideWatch watch(app.main());
    bool unchanged = false;
    watch.whileAside = [&] { unchanged = samePixels(app.paper().compositeImage(), shown); };
    app.boxes.files = {folder.file("flat.png")};
    ASSERT_TRUE(app.run("actFileSaveAs"));
    EXPECT_TRUE(watch.looked());
    EXPECT_TRUE(unchanged);

    // What was written is the picture without its grid.
    TMTC written = loadImageFile(folder.file("flat.png")).value().pixels;
    written.setAlpha(255);
    TMTC expected = flat;
    expected.setAlpha(255);
    EXPECT_TRUE(samePixels(written, expected));
    EXPECT_FALSE(samePixels(shown, flat));
}

} // namespace
} // namespace pictarelle
