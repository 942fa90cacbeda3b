#include "ui/dialogs/files/preview_dialog.h"

#include "engine/core/scale/scale_image.h"
#include "engine/io/image_file.h"
#include "engine/io/paths.h"
#include "engine/record/files/thumbnails.h"
#include "ui/platform/qt_bridge.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>

namespace pictarelle {
namespace {

constexpr QSize kPictureSize{200, 220};

std::optional<SFilePreview> withThumbnail(CResult<SFilePreview> preview) {
    if (!preview || !preview->thumbnail) return std::nullopt;
    return std::move(*preview);
}

std::optional<SFilePreview> loadPictureFile(const std::string& path) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QScopeGuard restore(&QGuiApplication::restoreOverrideCursor);
    if (auto stored = loadPsdImage(path)) return SFilePreview{stored->canvasSize, std::move(stored->pixels)};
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
    auto& grid = *static_cast<QGridLayout*>(layout());
    grid.addLayout(column, 0, grid.columnCount(), grid.rowCount(), 1);
    resize(sizeHint());

    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
        m_selected = path;
        loadPreview();
    });
    connect(m_check, &QCheckBox::toggled, this, &CPrevOpenDialog::togglePreview);
    connect(this, &QDialog::finished, this, [this, &usePreview] { usePreview = m_check->isChecked(); });
}

void CPrevOpenDialog::loadPreview() {
    m_picture->clear();
    m_sizeLabel->clear();
    if (!m_check->isChecked() || !QFileInfo(m_selected).isFile()) return;

    const std::optional<SFilePreview> preview = readPreview(m_selected.toStdString());
    if (!preview) return;
    const auto scaled = makeScaledImage(fromQt(kPictureSize), *preview->thumbnail, eScaledSize::Fitted);
    if (!scaled) return;
    m_picture->setPixmap(QPixmap::fromImage(opaqueImage(*scaled)));
    m_sizeLabel->setText(QString::asprintf("w%4d x h%4d", preview->canvasSize.width, preview->canvasSize.height));
}

void CPrevOpenDialog::togglePreview(bool on) {
    if (on)
        loadPreview();
    else
        m_picture->clear();
}

} // namespace pictarelle
