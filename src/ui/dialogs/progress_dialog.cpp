#include "ui/dialogs/progress_dialog.h"

#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace pictarelle {
namespace {

constexpr QSize kSize{293, 110};
constexpr const char* kCaptionText = " 目前处理中";
constexpr QRect kCaption{1, 1, 291, 20}, kTitleLine{20, 33, 253, 16}, kMessage{20, 51, 253, 16};
constexpr QRect kBar{20, 77, 213, 16}, kPercent{240, 77, 40, 16};

QLabel* addLabel(QWidget& panel, const QRect& bounds, const QString& text = {}) {
    auto* label = new QLabel(text, &panel);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(bounds);
    return label;
}

} // namespace

TProgressDlg::TProgressDlg(QWidget& owner, int maximum, std::string_view titleLine, std::string_view message)
    : QFrame(&owner), m_titleLine(addLabel(*this, kTitleLine)), m_message(addLabel(*this, kMessage)),
      m_bar(new QProgressBar(this)), m_percent(addLabel(*this, kPercent, "0%")) {
    setFrameStyle(QFrame::Box);
    setAutoFillBackground(true);
    m_bar->setGeometry(kBar);
    m_bar->setTextVisible(false);
    m_bar->setValue(0);

    setTitleLine(titleLine);
    setMessage(message);
    setRange(maximum, 0);
    resize(kSize);
    centre();
    owner.installEventFilter(this);
    show();
    repaint();
}

// A move of the owner takes the panel with it, but a new size, such as that of a window no longer maximised, would
// leave it off the middle.
bool TProgressDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) centre();
    return false;
}

void TProgressDlg::centre() {
    move(parentWidget()->rect().center() - rect().center());
}

// The caption is drawn here: a label with a background of its own was left out of the first repaint, the one that the
// constructor makes before the work goes on.
void TProgressDlg::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(kCaption, theme::kStrip);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(kCaption, Qt::AlignLeft | Qt::AlignVCenter, kCaptionText);
}

void TProgressDlg::setLine(QLabel& line, std::string_view text) {
    line.setText(line.fontMetrics().elidedText(toQString(text), Qt::ElideMiddle, line.width()));
    line.repaint();
}

void TProgressDlg::setTitleLine(std::string_view text) {
    setLine(*m_titleLine, text);
}

void TProgressDlg::setMessage(std::string_view text) {
    setLine(*m_message, text);
}

void TProgressDlg::setRange(int maximum, int position) {
    m_maximum = std::max(maximum, 1);
    setPosition(position);
}

void TProgressDlg::setPosition(int64_t position) {
    m_position = position;
    const auto percent = static_cast<int>(std::clamp<int64_t>(position * 100 / m_maximum, 0, 100));
    if (percent == m_bar->value()) return;
    m_percent->setText(QString("%1%").arg(percent));
    m_bar->setValue(percent);
    repaint();
}

} // namespace pictarelle
