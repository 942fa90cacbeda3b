#include "ui/platform/message_boxes.h"

#include "ui/platform/arrow_cursor.h"
#include "ui/platform/dialog_frame.h"
#include "ui/platform/product.h"
#include "ui/platform/screen.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>

namespace pictarelle {
namespace {

QWidget* defaultOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window)) return window;
    return nullptr;
}

// Room for the whole caption, which the window manager writes in bold between the box's icon and its buttons, and
// which a short text would otherwise leave cut down to a few letters.
void fitCaption(QMessageBox& box) {
    constexpr int kButtonsAndIcon = 110;
    QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    bold.setBold(true);
    auto& grid = static_cast<QGridLayout&>(*box.layout());
    const QMargins margins = grid.contentsMargins();
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kButtonsAndIcon;
    grid.addItem(new QSpacerItem(width - margins.left() - margins.right(), 0), grid.rowCount(), 0, 1,
                 grid.columnCount());
}

// Placed once its size is known, on the middle of its owner with both their frames, where Qt's own placement guesses at
// the frame of the window manager's and misses the middle by up to its caption.
class TMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!event->spontaneous() && parentWidget()) centreOnOwner(*this, *parentWidget());
    }
};

// The box lives on the heap, because its owner may be deleted while it shows (a dock site that a deferred relayout
// dissolves, say), and the owner then deletes the box with it: the answer is then Cancel.
int runBox(QMessageBox::Icon icon, const QString& caption, QString text, QMessageBox::StandardButtons buttons,
           QWidget* owner = nullptr) {
    const QPointer<QMessageBox> box =
        new TMessageBox(icon, caption, {}, buttons, owner ? owner : defaultOwner(), kDialogFrame);
    box->setTextFormat(Qt::PlainText);
    box->setText(text.replace("\r\n", "\n").replace(u'\r', u'\n'));
    fitCaption(*box);
    const CArrowCursor arrow;
    const int answer = box->exec();
    delete box;
    return answer;
}

int ask(const QString& text, QMessageBox::StandardButtons buttons) {
    return runBox(QMessageBox::Question, "确认", text, buttons);
}

} // namespace

void warningBox(const QString& text, QWidget* owner, const QString& caption) {
    runBox(QMessageBox::Warning, caption.isEmpty() ? QString("警告 (%1)").arg(kProductName) : caption, text,
           QMessageBox::Ok, owner);
}

void infoBox(const QString& text) {
    runBox(QMessageBox::Information, "信息", text, QMessageBox::Ok);
}

eAnswer askYesNoCancel(const QString& text) {
    const int answer = ask(text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return answer == QMessageBox::Yes ? eAnswer::Yes : answer == QMessageBox::No ? eAnswer::No : eAnswer::Cancel;
}

bool confirmBox(const QString& text, eConfirmButtons buttons) {
    if (buttons == eConfirmButtons::YesNo) return ask(text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    return ask(text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace pictarelle
