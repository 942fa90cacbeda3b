#include "ui/dialogs/files/file_dialog.h"

#include "ui/platform/arrow_cursor.h"
#include "ui/platform/qt_bridge.h"

#include <QComboBox>

namespace pictarelle {

CFileDialog::CFileDialog(QWidget* owner, AcceptMode mode, const SFileRequest& request)
    : QFileDialog(owner), m_defaultExtension(request.defaultExtension) {
    // The desktop's own dialog could hold no preview.
    setOptions(DontUseNativeDialog | HideNameFilterDetails);
    setAcceptMode(mode);
    setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
    if (!request.title.isEmpty()) setWindowTitle(request.title);

    const QStringList fields = request.filter.split(u'|');
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        const QStringList patterns = QString(fields[i + 1]).replace("*.*", "*").split(u';');
        m_filters << QString("%1 (%2)").arg(fields[i], patterns.join(u' '));
        m_extensions << (patterns.size() == 1 ? patterns[0].section(u'.', 1) : QString());
    }
    setNameFilters(m_filters);
    selectNameFilter(m_filters.value(std::max(request.filterIndex, 1) - 1, m_filters.value(0)));
    followFilter();
    connect(this, &QFileDialog::filterSelected, this, &CFileDialog::followFilter);

    if (QFileInfo(toQString(request.folder)).isDir()) setDirectory(toQString(request.folder));
    if (!request.fileName.empty()) selectFile(toQString(request.fileName));
}

int CFileDialog::filterIndex() const {
    return findChild<QComboBox*>("fileTypeCombo")->currentIndex() + 1;
}

void CFileDialog::followFilter() {
    const QString extension = m_extensions.value(filterIndex() - 1);
    setDefaultSuffix(extension.isEmpty() ? m_defaultExtension : extension);
}

std::optional<SChosenFile> CFileDialog::execute() {
    const CArrowCursor arrow;
    if (exec() != Accepted || selectedFiles().isEmpty()) return std::nullopt;
    return SChosenFile{selectedFiles().constFirst().toStdString(), filterIndex()};
}

std::optional<SChosenFile> askOpenFile(QWidget* owner, const SFileRequest& request) {
    return CFileDialog(owner, QFileDialog::AcceptOpen, request).execute();
}

std::optional<SChosenFile> askSaveFile(QWidget* owner, const SFileRequest& request) {
    return CFileDialog(owner, QFileDialog::AcceptSave, request).execute();
}

} // namespace pictarelle
