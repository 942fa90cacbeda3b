// The progress of long work: two lines of text, a bar and a percentage.
#pragma once

#include "engine/document/user_prompts.h"

#include <QFrame>

class QLabel;
class QProgressBar;

namespace pictarelle {

// It is a panel in the middle of its owner, not a window of its own, because it must be on the screen as soon as it is
// made: resampling every layer holds the interface thread, and repaint() paints a part of a window that is already
// shown at once, where a new window would first wait for the window manager, which answers through the event loop. As
// a part of its owner it also goes wherever the owner is moved.
class TProgressDlg final : public QFrame, public IProgress {
public:
    TProgressDlg(QWidget& owner, int maximum, std::string_view titleLine, std::string_view message);

    void setTitleLine(std::string_view text) override;
    void setMessage(std::string_view text) override;
    void setRange(int maximum, int position) override;
    void advance(int steps) override { setPosition(m_position + steps); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void centre();
    void setLine(QLabel& line, std::string_view text);
    void setPosition(int64_t position);

    QLabel* m_titleLine;
    QLabel* m_message;
    QProgressBar* m_bar;
    QLabel* m_percent;
    int m_maximum = 1;
    int64_t m_position = 0;
};

} // namespace pictarelle
