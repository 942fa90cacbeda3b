/*
 * Opens the text window by clicking on the canvas, works it by keys, and compares its preview with
 * what is painted, selected or recorded afterwards. A timer finds the window and runs the test's
 * steps in it, so whatever needs the window open belongs in the callback, and the outcome is
 * checked once useTextWindow() has returned. Settings carry over from one opening to the next,
 * which several tests rely on.
 */
#include "engine/events/event_mngr.h"
#include "engine/events/packets/inputs.h"
#include "engine/workspace/painting/current_pen.h"
#include "support/event_logs.h"
#include "ui/support/canvas_test.h"
#include "ui/support/dialog_keys.h"
#include "ui/tools/text/font_window.h"

#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <ranges>

namespace pictarelle {
namespace {

// Clicks with the text tool, and hands the window to `use`, which must close it.
void useTextWindow(CCanvasTest& test, SPoint pixel, const std::function<void(CDialogKeys)>& use) {
    bool used = false;
    QTimer watcher;
    // Connected and started before the click, so that it fires even if the click does not return
    // until the window has closed.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QDialog* dialog : test.main().findChildren<QDialog*>()) {
            if (!dynamic_cast<TFontWindow*>(dialog) || !dialog->isVisible()) continue;
            // Stopped first, because the steps in `use` handle events, and another tick would run
            // them a second time.
            watcher.stop();
            use(CDialogKeys(*dialog));
            EXPECT_FALSE(dialog->isVisible());
            // Closes a window that `use` has left open, so that a failed check does not leave the
            // test waiting in it.
            dialog->close();
            used = true;
            return;
        }
    });
    watcher.start(1);
    test.clickAt(pixel);
    EXPECT_TRUE(QTest::qWaitFor([&] { return used; }));
}

// The Chinese comes from an input method.
void typeTwoLines(CDialogKeys keys) {
    // The text box must have the focus when this is called; a caller that has moved it must set it
    // back.
    QWidget* box = keys.dialog().focusWidget();
    QInputMethodEvent chinese;
    chinese.setCommitString("永和");
    QApplication::sendEvent(box, &chinese);
    keys.enter();
    QTest::keyClicks(box, "Ag");
    keys.type('S', "18");
}

// Qt's outline of a letter differs by up to a few hundredths of a pixel, depending on what the font has last drawn.
constexpr int kOutlineJitter = 12;

// The largest difference of any one byte. Both images must have the same size and format, since
// the second is read as far as the first one's length.
int largestDifference(const QImage& first, const QImage& second) {
    int largest = 0;
    for (qsizetype at = 0; at < first.sizeInBytes(); ++at)
        largest = std::max(largest, std::abs(first.constBits()[at] - second.constBits()[at]));
    return largest;
}

class TextWindow : public CCanvasTest {
protected:
    TextWindow() {
        paper().newLayerAbove(eBlendMode::Normal);
        // With the layer shifted, its points differ from the picture's. Text placed without regard
        // to this would land 9 pixels off across and 4 down.
        paper().offsetLayer(1, {-9, -4});
        choose(eTool::Text);
    }

    QImage shown() const { return surface().grab().toImage(); }
};

TEST_F(TextWindow, TextLandsWhereThePreviewShowedIt) {
    workspace().pen().setOpacity(0.6F);
    const SPictureSnapshot before = snapshotOf(paper());
    const QImage blank = shown();
    QImage preview;
    useTextWindow(*this, {60, 70}, [&](CDialogKeys keys) {
        typeTwoLines(keys);
        keys.type('L', "-3");
        const QImage first = shown();
        // A click on the canvas while the window is open moves the text, and the preview must
        // follow before anything is painted.
        clickAt({10, 30});
        preview = shown();
        EXPECT_NE(first, blank);
        EXPECT_NE(preview, first);
        // Up to here the preview exists on the screen alone, and the picture's own data is
        // untouched.
        EXPECT_TRUE(samePicture(paper(), before));
        saveShot(keys.dialog(), "font_window");
        keys.go('O');
    });
    // Painting and composing each round once more than the preview does.
    EXPECT_LE(largestDifference(shown(), preview), 3 + kOutlineJitter);
    EXPECT_TRUE(isOneRecordedStep(before));

    const CEventLog& log = paper().events().log();
    const STextFontPacket font = packetsOfType<STextFontPacket>(log).at(0);
    EXPECT_EQ(font.face.text(), "WenQuanYi Micro Hei");
    // 18 points at 96 dots per inch are 18 * 96 / 72 = 24 pixels. The minus sign is the Windows
    // convention for the height of the em rather than of the line.
    EXPECT_EQ(font.height, -24);
    EXPECT_EQ(font.lineSpacing, -3);
    // The Enter key's line break is recorded as carriage return and line feed.
    EXPECT_EQ(packetsOfType<STextStringPacket>(log).at(0).text, "永和\r\nAg");
}

TEST_F(TextWindow, BoldTextIsTheBoldFaceThickenedByAPixel) {
    useTextWindow(*this, {10, 60}, [](CDialogKeys keys) {
        QTest::keyClicks(keys.dialog().focusWidget(), "I");
        keys.pick('F', "DejaVu Sans");
        keys.type('S', "30");
        keys.go('O');
    });
    // The window keeps its text and settings.
    useTextWindow(*this, {50, 60}, [](CDialogKeys keys) {
        keys.go('B');
        keys.go('O');
    });
    // Counts the columns that have at least one painted pixel in the top 80 rows. The two letters
    // are set 40 pixels apart, so each has its own half of the width.
    const auto inkedColumns = [&](int from, int to) {
        int inked = 0;
        for (int x = from; x < to; ++x)
            inked += std::ranges::any_of(std::views::iota(0, 80), [&](int y) { return isPainted({x, y}); });
        return inked;
    };
    // At 40 pixels to the em the capital spans 3.93 to 7.87 pixels in the regular face, 3.67 to 11.19 in the bold one.
    EXPECT_EQ(inkedColumns(0, 50), 5);
    // From 3.67 to 11.19 the bold capital touches columns 3 to 11, which are nine, and the
    // thickening adds one. The regular one touches 3 to 7, which are five.
    EXPECT_EQ(inkedColumns(50, 100), 9 + 1);
}

TEST_F(TextWindow, AsASelectionItHasThePreviewsShapeAndPaintsNothing) {
    choose(eTool::SelectText);
    const SPictureSnapshot before = snapshotOf(paper());
    QImage preview;
    useTextWindow(*this, {10, 30}, [&](CDialogKeys keys) {
        typeTwoLines(keys);
        preview = shown();
        keys.go('O');
    });
    int selected = 0;
    // The assertions inside end the test at the first wrong pixel, instead of reporting up to 8000
    // of them.
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            ASSERT_FALSE(isPainted({x, y}));
            // Black text on white makes the preview's green the reverse of the mask: 255 on blank
            // paper means unselected, 0 means fully selected. Negative mask values count as 0.
            ASSERT_NEAR(std::max(0, paper().getMaskValueAt({x, y})), 255 - preview.pixelColor(at({x, y})).green(),
                        kOutlineJitter);
            selected += isSelected({x, y});
        }
    }
    // Without this, an empty selection beside an empty preview would pass the loop.
    EXPECT_GT(selected, 300);
    EXPECT_TRUE(isOneRecordedStep(before));
}

TEST_F(TextWindow, EveryOtherWayOutLeavesNoTraceButKeepsTheSettings) {
    const QImage blank = shown();
    const int events = eventCount();
    useTextWindow(*this, {10, 30}, [&](CDialogKeys keys) {
        // With no text yet, this must leave the window open. The focus is then put back into the
        // text box for typing.
        keys.go('O');
        ASSERT_TRUE(keys.dialog().isVisible());
        keys.dialog().findChild<QPlainTextEdit*>()->setFocus();
        typeTwoLines(keys);
        keys.go('B');
        // Switches the preview off, which must restore the blank canvas; the second time switches
        // it on again.
        keys.go('V');
        EXPECT_EQ(shown(), blank);
        keys.go('V');
        keys.dialog().resize(500, 400);
        keys.hit(Qt::Key_Escape);
    });
    const std::function<void(CDialogKeys)> waysOut[] = {
        [](CDialogKeys keys) { keys.enter(); },
        [](CDialogKeys keys) { keys.go('C'); },
        [](CDialogKeys keys) { keys.dialog().close(); },
    };
    for (const auto& leave : waysOut) {
        EXPECT_EQ(shown(), blank);
        useTextWindow(*this, {10, 30}, [&](CDialogKeys keys) {
            // The kept text is previewed as soon as the window opens, so each way out has
            // something to clear away.
            EXPECT_NE(shown(), blank);
            EXPECT_EQ(keys.textOf('S'), "18");
            EXPECT_EQ(keys.dialog().size(), QSize(500, 400));
            leave(keys);
        });
    }
    EXPECT_EQ(shown(), blank);
    EXPECT_EQ(eventCount(), events);
    // Bold was chosen in a window left by Escape, and is kept all the same.
    EXPECT_TRUE(profile().font.bold);
}

} // namespace
} // namespace pictarelle
