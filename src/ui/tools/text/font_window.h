// The text tool's window. The text is shown over the picture while it is typed, and a click there moves it.
#pragma once

#include "engine/core/geometry.h"

#include <QDialog>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;

namespace pictarelle {

class CNumEdit;
class IFrame;
class IGlyphSource;
class TDrawWindow;
struct SFontChoice;
struct STextStamp;

// From here on, each click of the text tool runs a text window. The typed text is kept from one to the next.
void connectTextWindow(IFrame& frame);

// However it is closed, it removes its preview and stores its settings.
class TFontWindow : public QDialog {
public:
    TFontWindow(IFrame& frame, TDrawWindow& window, const QString& text);

    QString text() const;
    // A point of the current layer's image.
    void setTextPosition(SPoint origin);
    void setSelectionMode(bool on) { m_selectionMode = on; }
    void done(int result) override;

private:
    void addFontRows(QBoxLayout& rows);
    void addBottomRows(QBoxLayout& rows);
    void loadSettings();
    void saveSettings();
    void connectControls();
    void fillCharsets();
    int charset() const;
    SFontChoice fontChoice() const;
    STextStamp stamp(const IGlyphSource& glyphs) const;
    void settingsChanged();
    void applyFont();
    void renderPreview();
    void hidePreview();
    void apply();

    IFrame& m_frame;
    TDrawWindow& m_window;
    SPoint m_origin;
    bool m_selectionMode = false;
    QComboBox* m_face = nullptr;
    QComboBox* m_charset = nullptr;
    CNumEdit* m_size = nullptr;
    CNumEdit* m_spacing = nullptr;
    CNumEdit* m_leading = nullptr;
    QCheckBox* m_chkBoxItalic = nullptr;
    QCheckBox* m_chkBoxBold = nullptr;
    QPlainTextEdit* m_memoText = nullptr;
    QCheckBox* m_chkBoxUseFont = nullptr;
    QCheckBox* m_chkBoxPreview = nullptr;
};

} // namespace pictarelle
