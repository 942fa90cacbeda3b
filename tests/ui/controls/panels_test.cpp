/*
 * Checks the image bar, the popup of picture cells and the built-in artwork. The bar is tested
 * through the part and the change that a click reports. The popup runs modally, so its user is a
 * callback registered before exec, which clicks and moves inside the running dialog. The artwork
 * test walks the resource tree, so a picture added there is covered without a change here.
 */
#include "ui/controls/panels/image_bar.h"
#include "ui/controls/panels/popup_form.h"
#include "ui/support/input.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

TEST(ImageBar, ClicksStepOrJumpAndAnEmptyRangeTakesNone) {
    CImageBar bar(eBarKind::Long, {20, 30});
    bar.setRange(0, 100, 5);
    EXPECT_TRUE(bar.click({70, 36}).changed);
    EXPECT_EQ(bar.value(), 50);
    EXPECT_EQ(bar.click({115, 36}).part, eBarPart::Increase);
    EXPECT_EQ(bar.value(), 55);
    // At the low end a click on the near side has nothing to take away and reports no change.
    bar.setValue(0);
    EXPECT_FALSE(bar.click({25, 36}).changed);
    EXPECT_EQ(bar.click({70, 30}).part, eBarPart::None);

    // The maximum lies below the minimum here. Clicks must hit no part, and drawing must still
    // cope with a range that has no length.
    bar.setRange(100, 51, 1);
    EXPECT_EQ(bar.click({70, 36}).part, eBarPart::None);
    QImage panel(150, 50, QImage::Format_RGB32);
    QPainter painter(&panel);
    bar.draw(painter);
}

TEST(PopupForm, AClickChoosesAndLeavingCloses) {
    const SPopupItem item{CArt("tools/pen").pixmap(1)};
    for (const int clicked : {0, 2}) {
        TPopupForm popup(nullptr, {300, 200}, {item, item, item}, 3);
        popup.setCurrent(0);
        // The popup is shifted by two cells, so that cell 2 and not cell 0 starts at the requested
        // point (300, 200).
        popup.placeAtCell({-2, 0});
        popup.widenTolerance({29, 0});
        const CExpectedDialog user([&](QWidget&) {
            EXPECT_EQ(popup.pos() + popup.cellRect(2).topLeft(), QPoint(300, 200));
            click(popup, popup.cellRect(clicked).center());
            // The widened tolerance keeps the popup open at 25 pixels past its edge; at 35 it
            // closes.
            moveTo(popup, {popup.width() + 25, 10});
            EXPECT_TRUE(popup.isVisible());
            moveTo(popup, {popup.width() + 35, 10});
        });
        // Choosing the cell that was already current ends the run without acceptance, so a caller
        // can tell that nothing changed.
        EXPECT_EQ(popup.exec() == QDialog::Accepted, clicked != 0);
        EXPECT_EQ(popup.getCurrent(), clicked);
    }
}

TEST(PopupForm, ARightClickEndsTheRunUnlessTheLeftIsHeld) {
    QPixmap grey(20, 20);
    grey.fill(QColor(200, 200, 200));
    for (const bool leftHeld : {false, true}) {
        TPopupForm popup(nullptr, {300, 200}, {{grey}, {grey}, {grey}}, 3);
        popup.setCurrent(1);
        const CExpectedDialog user([&](QWidget&) {
            const QImage shown = popup.grab().toImage();
            EXPECT_EQ(shown.pixelColor(popup.cellRect(1).center()), QColor(200, 200, 200));
            // Black at 96 of 255 over the others: 200 * 159 / 255.
            EXPECT_NEAR(shown.pixelColor(popup.cellRect(0).center()).red(), 125, 1);
            if (leftHeld) press(popup, {1, 1});
            press(popup, popup.cellRect(2).center(), {Qt::RightButton});
            EXPECT_EQ(popup.isVisible(), leftHeld);
            // With the left button held, the right press did not end the run, so the pointer has
            // to leave for exec to return.
            if (leftHeld) moveTo(popup, {-40, 10});
        });
        EXPECT_EQ(popup.exec() == QDialog::Accepted, leftHeld);
        EXPECT_EQ(popup.getCurrent(), leftHeld ? 2 : 1);
    }
}

TEST(Artwork, EveryPictureDrawsSomething) {
    QPixmap sheet(QSize(760, 560) * qApp->devicePixelRatio());
    sheet.setDevicePixelRatio(qApp->devicePixelRatio());
    sheet.fill({0xDD, 0xE1, 0xE7});
    QPainter painter(&sheet);
    QPoint at(4, 4);
    QStringList names;
    for (QDirIterator files(":/artwork", QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        names << files.next().section('/', 2).chopped(4);
    std::ranges::sort(names, {}, [](const QString& name) { return std::pair(name == "program/about", name); });

    for (const QString& name : names) {
        const QByteArray bytes = name.toUtf8();
        const CArt picture(bytes);
        // QImage treats images of different formats as unequal, so the blank one needs the format
        // of a pixmap with alpha for the comparison to mean anything.
        QImage empty(picture.size(), QImage::Format_ARGB32_Premultiplied);
        empty.fill(0);
        EXPECT_NE(picture.pixmap(1).toImage(), empty) << bytes.data();
        // A picture that would pass x = 750 starts a new row, 66 pixels further down.
        if (at.x() + picture.size().width() > 750) at = {4, at.y() + 66};
        picture.draw(painter, at);
        at.rx() += picture.size().width() + 8;
    }
    QLabel label;
    // The painter is still open on the sheet, so the label gets a deep copy.
    label.setPixmap(sheet.copy());
    label.setFixedSize(label.sizeHint());
    saveShot(label, "artwork");

    for (int index = 0; index < 15; ++index) EXPECT_FALSE(builtinImage(index)->size().isEmpty());
    for (int index = 0; index < 9; ++index) EXPECT_EQ(builtinBarImage(index)->size(), QSize(32, 32));
    EXPECT_FALSE(builtinImage(15));
}

} // namespace
} // namespace pictarelle
