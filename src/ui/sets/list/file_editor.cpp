/*
 * Puts two list panes and a close button into a modal dialog and makes each pane known to the
 * other. The left pane starts with the default file, without which nothing is shown. Closing by
 * the button, by Escape or from the title bar ends in done(), where either pane may hold it back.
 */
#include "ui/sets/list/file_editor.h"

#include "ui/controls/frame.h"
#include "ui/platform/dialog_frame.h"
#include "ui/platform/screen.h"
#include "ui/sets/list/list_view_frame.h"

#include <QGridLayout>
#include <QPushButton>

namespace pictarelle {

TToolFileEdit::TToolFileEdit(QWidget* owner, std::unique_ptr<CToolListView> left, std::unique_ptr<CToolListView> right)
    : QDialog(owner, kDialogFrame), m_left(new TToolListViewFrame(std::move(left))),
      m_right(new TToolListViewFrame(std::move(right))) {
    constexpr int kSideGap = 16, kRowGap = 8, kFirstHeight = 320;
    setWindowTitle(QString("%1的编辑").arg(m_left->view().model().kind().setName));
    // Each call reads the other pane's view and model, so both panes must exist, and it binds one
    // direction only.
    m_left->setOtherPane(*m_right);
    m_right->setOtherPane(*m_left);

    auto* btnClose = new QPushButton("关闭");
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(kSideGap, kRowGap, kSideGap, kRowGap);
    layout->setHorizontalSpacing(kSideGap);
    layout->setVerticalSpacing(kRowGap);
    layout->addWidget(m_left, 0, 0);
    layout->addWidget(m_right, 0, 1);
    layout->addWidget(btnClose, 1, 0, 1, 2, Qt::AlignHCenter);
    resize(layout->minimumSize().width(), kFirstHeight);
    centreOnScreen(*this);
    m_left->view().setFocus();
}

bool TToolFileEdit::run(IFrame& frame) {
    if (!m_left->files().loadDefault()) return false;
    frame.showModalForm(*this);
    return true;
}

void TToolFileEdit::done(int result) {
    // Stops at the first pane that refuses: the right one is then not asked, and the dialog stays
    // open.
    if (m_left->files().querySaveOnClose() && m_right->files().querySaveOnClose()) QDialog::done(result);
}

} // namespace pictarelle
