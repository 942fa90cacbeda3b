/*
 * Finds a dialog's controls by caption, works them with simulated keys and runs a filter's dialog
 * from start to end for the tests. open() registers a handler, then starts the action; the handler
 * gets the dialog while it is up, lets the test use it and closes it if it is still open.
 * controlOf() is the base for valueOf() and type().
 */
#include "dialog_rig.h"

#include "engine/document/commands/pasted_image.h"
#include "engine/filters/catalogue.h"
#include "engine/workspace/painting/color_mngr.h"
#include "support/filter_samples.h"
#include "ui/controls/dialog/color_box.h"
#include "ui/controls/dialog/radio_group.h"
#include "ui/controls/values/direction_dials.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/controls/values/spin_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

namespace pictarelle {

QWidget& controlOf(QWidget& dialog, const QString& label) {
    const QList<QWidget*> children = dialog.findChildren<QWidget*>();
    // Accessible names are tried on all children first, so one wins over a matching caption met
    // earlier in the list.
    for (QWidget* child : children)
        if (child->accessibleName() == label) return *child;
    for (QWidget* child : children) {
        // A label counts only if it has a buddy, and captions are compared with their & included.
        if (auto* text = qobject_cast<QLabel*>(child); text && text->text() == label && text->buddy())
            return *text->buddy();
        if (auto* button = qobject_cast<QAbstractButton*>(child); button && button->text() == label) return *button;
        if (auto* group = qobject_cast<QGroupBox*>(child); group && group->title() == label) return *group;
    }
    throw std::out_of_range("no control " + label.toStdString());
}

SControlValue valueOf(QWidget& dialog, const QString& label) {
    QWidget* control = &controlOf(dialog, label);
    if (auto* edit = qobject_cast<CNumEdit*>(control)) return *edit;
    if (auto* edit = qobject_cast<CSpinEdit*>(control)) return *edit;
    if (auto* check = qobject_cast<QCheckBox*>(control)) return *check;
    if (auto* group = qobject_cast<CRadioGroup*>(control)) return *group;
    if (auto* slider = qobject_cast<QSlider*>(control)) return *slider;
    if (auto* box = qobject_cast<TColorBox*>(control)) return *box;
    if (auto* dial = qobject_cast<TMyTrackDirection*>(control)) return *dial;
    if (auto* bar = qobject_cast<TMyTrackBar*>(control)) return *bar;
    // Whatever is left is taken as a container and its first track bar is used; with none,
    // childOf() throws.
    return childOf<TMyTrackBar>(*control);
}

void type(QWidget& dialog, const QString& label, const QString& text) {
    QWidget& field = controlOf(dialog, label);
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    // keyClicks() with no text sends no key, so the selected text has to be deleted here.
    if (text.isEmpty()) QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, text);
}

FilterDialog::FilterDialog() {
    program.workspace().colors().setForeground(kForeground);
    program.workspace().colors().setBackground(kBackground);
    openPicture(filterSubject(kSize));
}

void FilterDialog::openPicture(const TMTC& pixels) {
    program.newPicture(pixels.size());
    EXPECT_TRUE(paper().pasteAsLayer({TMTC(pixels)}));
}

void FilterDialog::open(eFilter filter, const std::function<void(TFormFilter&)>& use) {
    const CExpectedDialog expected([&](QWidget& shown) {
        auto& dialog = dynamic_cast<TFormFilter&>(shown);
        showAndActivate(dialog);
        // A lookup that throws becomes a test failure here, so the dialog is still closed below
        // instead of the exception leaving the handler.
        EXPECT_NO_THROW(use(dialog));
        if (dialog.isVisible()) dialog.reject();
    });
    EXPECT_TRUE(program.run(filterInfo(filter).action));
}

TMTC FilterDialog::pixels() const {
    TMTC copy(paper().getCurLayer()->imageSize());
    paper().getCurLayer()->image.drawAllTo(copy);
    return copy;
}

} // namespace pictarelle
