/*
 * Runs the commands that grow, shrink and pick a selection by colour through their dialogs, and
 * checks both the dialog and the resulting mask. The colour tests share a picture of four stripes
 * and describe a mask as four characters, one for each stripe, read either from the paper or from
 * the pixels of the dialog's preview. Comparing the two readings tells what the dialog shows from
 * what the command finally selects.
 */
#include "engine/document/paper.h"
#include "support/replays.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/values/spin_edit.h"
#include "ui/support/test_program.h"
#include "ui/tools/selection/color_range_dialog.h"
#include "ui/tools/selection/preview_layer.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr SButton kShift{.modifiers = Qt::ShiftModifier}, kCtrl{.modifiers = Qt::ControlModifier};

TEST(GrowAndShrink, TakeTheirOwnRememberedAmountsAndAreUndoneAndReplayed) {
    CTestProgram app;
    app.newPicture();
    EXPECT_FALSE(app.run("actSelectInflate2"));
    app.paper().selectRect(0, eCombineMode::New, {80, 60}, {99, 79});
    const auto leftEdge = [&] { return app.paper().getCurMask()->getContentBounds()->left; };
    const auto run = [&](std::string_view action, const QString& shown, const QString& typed) {
        const CExpectedDialog expected([&](QWidget& dialog) {
            auto& field = *dialog.findChild<CSpinEdit*>();
            saveShot(dialog, "amount");
            EXPECT_EQ(field.text(), shown);
            field.selectAll();
            // An empty field brings a message and leaves the dialog open, so the typing can go on
            // in the same field.
            QTest::keyClick(&field, Qt::Key_Delete);
            QTest::keyClick(&field, Qt::Key_Return);
            EXPECT_EQ(app.boxes.takeTexts(), QStringList{"有空白的地方！"});
            QTest::keyClicks(&field, typed);
            QTest::keyClick(&field, Qt::Key_Return);
        });
        app.run(action);
    };
    // The amount stops at 32: from 80 the edge goes to 48, not 40, and the next inflate offers 32.
    // Deflate still offers 1, as it remembers its own amount.
    run("actSelectInflate2", "1", "40");
    EXPECT_EQ(leftEdge(), 48);
    run("actSelectDeflate2", "1", "5");
    EXPECT_EQ(leftEdge(), 53);
    run("actSelectInflate2", "32", "2");
    EXPECT_EQ(leftEdge(), 51);
    app.run("actEditUndo");
    EXPECT_EQ(leftEdge(), 53);
    EXPECT_TRUE(replaysAlike(app.paper()));
}

// Over white, a second layer has a red, a green and a blue stripe of 40 columns each, and is clear to their right.
class ColorRange : public testing::Test {
protected:
    enum { kRed, kGreen, kBlue, kClear };

    ColorRange() {
        app.newPicture({160, 120});
        app.paper().newLayerAbove(eBlendMode::Normal);
        for (const int stripe : {kRed, kGreen, kBlue}) {
            selectStripes(stripe, stripe);
            app.paper().fillLayerWhole(1, 0xFF0000u >> (8 * stripe));
        }
        app.paper().deselect();
    }

    void selectStripes(int first, int last) {
        app.paper().selectRect(1, eCombineMode::New, pointToFloat({40 * first, 0}),
                               pointToFloat({40 * last + 39, 119}));
    }

    // Accepts the dialog after `use`.
    void run(const std::function<void(TFormColorMask&)>& use) {
        const CExpectedDialog expected([&](QWidget& widget) {
            auto& dialog = dynamic_cast<TFormColorMask&>(widget);
            use(dialog);
            click(dialog.okButton());
        });
        app.run("actSelectColorRange");
    }

    static QPoint onStripe(const QRect& shown, int stripe) {
        // The middle of one of four equal parts: in a width of 160, stripe 1 gives 160 * 3 / 8 =
        // 60.
        return {shown.left() + shown.width() * (2 * stripe + 1) / 8, shown.center().y()};
    }
    static void pick(TFormColorMask& dialog, int stripe, SButton how = {}) {
        click(dialog.layerPreview(), onStripe(dialog.layerPreview().viewRect(), stripe), how);
    }

    // A '#' for each stripe that passes.
    static std::string stripes(const std::function<bool(int)>& test) {
        std::string text;
        for (const int stripe : {kRed, kGreen, kBlue, kClear}) text += test(stripe) ? '#' : '.';
        return text;
    }
    std::string selected() {
        return stripes([&](int stripe) { return app.paper().getMaskValueAt({40 * stripe + 20, 60}) > 0; });
    }
    static std::string previewed(TFormColorMask& dialog) {
        const QImage shown = dialog.maskPreview().grab().toImage();
        return stripes([&](int stripe) {
            // The grabbed image is in device pixels, so the position is scaled to match. Only pure
            // white counts as passing.
            return shown.pixelColor(onStripe(dialog.maskPreview().imageRect(), stripe) * shown.devicePixelRatio()) ==
                   Qt::white;
        });
    }

    CTestProgram app;
};

TEST_F(ColorRange, PicksAddAndRemoveColoursInEitherPreview) {
    run([&](TFormColorMask& dialog) {
        pick(dialog, kRed);
        pick(dialog, kClear);
        EXPECT_EQ(previewed(dialog), "#...");
        pick(dialog, kGreen, kShift);
        pick(dialog, kGreen, kShift);
        click(dialog.maskPreview(), onStripe(dialog.maskPreview().imageRect(), kBlue), kShift);
        EXPECT_EQ(previewed(dialog), "###.");
        pick(dialog, kGreen, kCtrl);
        EXPECT_EQ(previewed(dialog), "#.#.");
        EXPECT_EQ(dialog.getResult().param.count, 4);
        saveShot(dialog, "color-range");
    });
    EXPECT_EQ(selected(), "#.#.");
    EXPECT_TRUE(replaysAlike(app.paper()));
    app.run("actEditUndo");
    EXPECT_EQ(selected(), "....");
}

TEST_F(ColorRange, TheRangeAndTheSourceAreRememberedAndOnlyTheResultKeepsToTheSelection) {
    selectStripes(kGreen, kClear);
    run([&](TFormColorMask& dialog) {
        pick(dialog, kRed);
        QTest::keyClicks(dialog.findChild<CNumEdit*>(), "255");
        // The preview may follow the typing with a delay, so this waits instead of comparing at
        // once. At 255 the range around red takes in the other colours, but not the clear stripe.
        EXPECT_TRUE(QTest::qWaitFor([&] { return previewed(dialog) == "###."; }));
        QTest::keyClick(dialog.findChild<QComboBox*>(), Qt::Key_Down);
        // Now the source is the display, where the clear stripe shows the white below and so has a
        // colour.
        EXPECT_EQ(previewed(dialog), "####");
    });
    // The preview ignored the earlier selection, but the result loses the red stripe, which lay
    // outside it.
    EXPECT_EQ(selected(), ".###");

    run([&](TFormColorMask& dialog) {
        EXPECT_EQ(dialog.getResult().entries.at(0).range, 255);
        QTest::keyClick(dialog.findChildren<QPushButton*>().last(), Qt::Key_Space);
        // Picking here works because the display is still the source. A range of 255 would also
        // have kept green and blue, so the "...#" below shows that the button has reset it.
        pick(dialog, kClear);
    });
    EXPECT_EQ(selected(), "...#");
}

TEST_F(ColorRange, PicksByTheCanvasFromAMovedLayerAndNeverFromTheGrid) {
    // Pushes red off the canvas, so the first stripe now shows green and the colour picked there
    // must be 0xFF00FF00.
    app.paper().offsetLayer(1, {-40, 0});
    app.paper().setGrid(true, {2, 2});
    const QImage withGrid = app.window().surface().grab().toImage();
    run([&](TFormColorMask& dialog) {
        for (const char* source : {"layer", "display"}) {
            pick(dialog, 0);
            EXPECT_EQ(dialog.getResult().entries.at(0).color, 0xFF00FF00) << source;
            EXPECT_EQ(previewed(dialog), "#...") << source;
            QTest::keyClick(dialog.findChild<QComboBox*>(), Qt::Key_Down);
        }
    });
    EXPECT_EQ(selected(), "#...");
    // The first picture was taken without a selection, so this one has to go before the two are
    // compared. Being equal, they show that the grid is still drawn after the dialog.
    app.paper().deselect();
    EXPECT_EQ(app.window().surface().grab().toImage(), withGrid);
}

TEST_F(ColorRange, MovingPicksNothingAndThe257thColourIsRefused) {
    app.newPicture({10000, 8});
    for (int x = 0; x < 10000; ++x)
        for (int y = 0; y < 8; ++y) app.paper().getCurLayer()->image.setPixel(x, y, kAlphaMask | x);
    run([&](TFormColorMask& dialog) {
        TPreviewLayer& view = dialog.layerPreview();
        const QRect shown = view.viewRect();
        const auto addColumns = [&](int count) {
            for (int x = 0; x < count; ++x) click(view, shown.topLeft() + QPoint(x, 4), kShift);
        };
        EXPECT_EQ(dialog.maskPreview().imageRect().size(), QSize(192, 1));
        addColumns(150);
        drag(view, shown.topRight(), shown.topRight() - QPoint(150, 0),
             {.modifiers = Qt::ShiftModifier | Qt::ControlModifier});
        // Only the press of the drag picks a colour: 150 + 1.
        EXPECT_EQ(dialog.getResult().param.count, 151);
        // The same columns count again: 151 + 105 = 256, and the 106th click brings the single
        // message.
        addColumns(106);
        EXPECT_EQ(dialog.getResult().param.count, 256);
    });
    EXPECT_EQ(app.boxes.takeTexts(), QStringList{"已经无法再加入色了！"});
}

} // namespace
} // namespace pictarelle
