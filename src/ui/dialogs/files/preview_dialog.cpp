/*
 * Adds a preview panel to the file dialog and makes the previews on a thread pool, so that a slow
 * file does not block the list. A selection goes through loadPreview() to startLoading(), whose
 * worker runs makePreview() and posts the result back to the application's thread, where
 * finishLoading() shows or drops it. The request number and the two flags are touched on that
 * thread only, so they need no lock.
 */
#include "ui/dialogs/files/preview_dialog.h"

#include "engine/core/scale/scale_image.h"
#include "engine/io/image_file.h"
#include "engine/io/paths.h"
#include "engine/record/files/thumbnails.h"
#include "ui/platform/qt_bridge.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QThreadPool>

namespace pictarelle {
namespace {

constexpr QSize kPictureSize{200, 220};

// A failed load and a file without a thumbnail give the same empty result, so makePreview() can
// dereference the thumbnail without a check.
std::optional<SFilePreview> withThumbnail(CResult<SFilePreview> preview) {
    if (!preview || !preview->thumbnail) return std::nullopt;
    return std::move(*preview);
}

std::optional<SFilePreview> loadPictureFile(const std::string& path) {
    if (auto stored = loadPsdImage(path)) return SFilePreview{stored->canvasSize, std::move(stored->pixels)};
    // A braced list is evaluated from left to right, so size() is read before the pixels are moved
    // away.
    if (auto image = loadImageFile(path)) return SFilePreview{image->pixels.size(), std::move(image->pixels)};
    return std::nullopt;
}

std::optional<SFilePreview> readPreview(const std::string& path) {
    using enum eFileKind;
    switch (fileKindByExt(path)) {
    case Layered: return withThumbnail(loadLayeredFileThumb(path));
    case EarliestEvents:
    case MiddleEvents:
    case Events: return withThumbnail(loadEventFileThumb(path));
    case Bmp:
    case Jpeg:
    case Png:
    case Psd: return loadPictureFile(path);
    default: return std::nullopt;
    }
}

} // namespace

struct CPrevOpenDialog::SShownPreview {
    QImage picture;
    SSize canvasSize;
};

// On any thread: it uses no widget, and its failures are only a preview that is not shown.
std::optional<CPrevOpenDialog::SShownPreview> CPrevOpenDialog::makePreview(const std::string& path) {
    try {
        const std::optional<SFilePreview> preview = readPreview(path);
        if (!preview) return std::nullopt;
        // Scaling to fit 200 by 220 happens here on the worker, which leaves the dialog's thread
        // only the display.
        const auto scaled = makeScaledImage(fromQt(kPictureSize), *preview->thumbnail, eScaledSize::Fitted);
        if (!scaled) return std::nullopt;
        // A QImage can be made on any thread, but a QPixmap belongs to the GUI thread, so
        // finishLoading() makes that one.
        return SShownPreview{opaqueImage(*scaled), preview->canvasSize};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

CPrevOpenDialog::CPrevOpenDialog(QWidget* owner, AcceptMode mode, const SFileRequest& request, bool& usePreview)
    : CFileDialog(owner, mode, request), m_picture(new QLabel), m_sizeLabel(new QLabel),
      m_check(new QCheckBox("预览")) {
    m_picture->setObjectName("PreviewPaintBox");
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(kPictureSize);
    m_sizeLabel->setObjectName("PictureLabel");
    m_sizeLabel->setAlignment(Qt::AlignCenter);
    m_check->setObjectName("PreviewCheckBox");
    m_check->setChecked(usePreview);

    auto* panel = new QFrame;
    panel->setFrameStyle(QFrame::StyledPanel);
    auto* inside = new QVBoxLayout(panel);
    inside->addWidget(m_picture, 1);
    inside->addWidget(m_sizeLabel);
    auto* column = new QVBoxLayout;
    column->addWidget(panel, 1);
    column->addWidget(m_check);
    // QFileDialog lays out its widgets in a grid. The new column comes after the last one and
    // spans all rows: in a grid of 3 columns it gets index 3.
    auto& grid = *static_cast<QGridLayout*>(layout());
    grid.addLayout(column, 0, grid.columnCount(), grid.rowCount(), 1);
    resize(sizeHint());

    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
        // Kept even while the preview is off, so that ticking the box can load the current file.
        m_selected = path;
        loadPreview();
    });
    connect(m_check, &QCheckBox::toggled, this, &CPrevOpenDialog::togglePreview);
    // The signal comes on OK and on cancel alike. The variable behind usePreview must outlive the
    // dialog.
    connect(this, &QDialog::finished, this, [this, &usePreview] { usePreview = m_check->isChecked(); });
}

void CPrevOpenDialog::loadPreview() {
    // This comes before the checks, so that a preview under way goes stale even when the new
    // choice is a folder.
    ++m_request;
    m_picture->clear();
    m_sizeLabel->clear();
    if (!m_check->isChecked() || !QFileInfo(m_selected).isFile()) return;
    // A flag is enough, without a queue: if B and C are chosen while A loads, the end of A leads
    // back here and loads C, the selection of that moment. B is skipped.
    if (m_loading)
        m_waiting = true;
    else
        startLoading();
}

void CPrevOpenDialog::startLoading() {
    m_loading = true;
    m_picture->setCursor(Qt::BusyCursor);
    // The dialog may be gone by the time that the preview is made; the application lasts.
    QThreadPool::globalInstance()->start(
        [dialog = QPointer(this), request = m_request, path = m_selected.toStdString()] {
            std::optional<SShownPreview> preview = makePreview(path);
            QMetaObject::invokeMethod(
                qApp,
                [dialog, request, preview = std::move(preview)] {
                    // The pointer is tested on the thread that the dialog lives on, so the dialog
                    // cannot vanish between the test and the call.
                    if (dialog) dialog->finishLoading(request, preview);
                },
                Qt::QueuedConnection);
        });
}

void CPrevOpenDialog::finishLoading(int request, const std::optional<SShownPreview>& preview) {
    m_loading = false;
    m_picture->unsetCursor();
    // m_loading must be false by now, or loadPreview() would only wait again.
    if (std::exchange(m_waiting, false)) return loadPreview();
    if (request != m_request || !preview) return;
    m_picture->setPixmap(QPixmap::fromImage(preview->picture));
    // A canvas of 640 by 480 reads "w 640 x h 480", whatever the size of the scaled picture.
    m_sizeLabel->setText(QString::asprintf("w%4d x h%4d", preview->canvasSize.width, preview->canvasSize.height));
}

void CPrevOpenDialog::togglePreview(bool on) {
    if (on) return loadPreview();
    // A preview that is still being made is not shown.
    ++m_request;
    m_picture->clear();
}

} // namespace pictarelle
