/*
 * Asks for a file to open or save with Qt's own dialog, showing Chinese texts in the list.
 * askOpenFile() and askSaveFile() build a CFileDialog for one request and run execute(), which
 * returns the path and the number of the filter. followFilter() keeps the default suffix in step
 * with the filter list. Filter numbers count from 1, both in the request and in the result.
 */
#include "ui/dialogs/files/file_dialog.h"

#include "ui/platform/arrow_cursor.h"
#include "ui/platform/dialog_frame.h"
#include "ui/platform/qt_bridge.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

#include <algorithm>

namespace pictarelle {
namespace {

QLocale chineseLocale() {
    return {QLocale::Chinese, QLocale::China};
}

// Qt's list of files gives the sizes, kinds and dates in English, whatever its translation and the system's language.
class CChineseFileList : public QIdentityProxyModel {
public:
    // The order is that of the columns in QFileSystemModel.
    enum eColumn { Name, Size, Kind, Date };

    explicit CChineseFileList(QObject* parent) : QIdentityProxyModel(parent) {}

    // Rewrites only the displayed text of the sizes, kinds and dates; other roles, the names and
    // the size column of folders pass through. The index is mapped first because QFileSystemModel
    // understands only its own indexes.
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QFileInfo file = files->fileInfo(source);
        if (index.column() == Size && !file.isDir()) return chineseLocale().formattedDataSize(file.size());
        if (index.column() == Kind) return kindOf(file);
        if (index.column() == Date) return chineseLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    static QString kindOf(const QFileInfo& file) {
        if (file.isDir()) return "文件夹";
        // Only the part after the last dot counts: "a.tar.gz" gives "gz 文件".
        return file.suffix().isEmpty() ? "文件" : QString("%1 文件").arg(file.suffix());
    }
};

// Builds a filter in Qt's form: the extensions .bmp and .png give "caption (*.bmp *.png)", and no
// extensions give "caption (*)", which matches every file.
QString nameFilterOf(const SFileFilter& filter) {
    QStringList patterns;
    for (const std::string& extension : filter.extensions) patterns << "*" + toQString(extension);
    return QString("%1 (%2)").arg(toQString(filter.caption), patterns.isEmpty() ? "*" : patterns.join(u' '));
}

} // namespace

CFileDialog::CFileDialog(QWidget* owner, AcceptMode mode, const SFileRequest& request)
    : QFileDialog(owner, kDialogFrame), m_filters(request.filters) {
    // The desktop's own dialog could hold no preview.
    setOptions(DontUseNativeDialog | HideNameFilterDetails);
    setLocale(chineseLocale());
    setProxyModel(new CChineseFileList(this));
    // Qt gives its combo box this object name. It belongs to Qt's own widgets, so the native
    // dialog has to be turned off before the search.
    m_filterList = findChild<QComboBox*>("fileTypeCombo");
    // The sizes, kinds and dates would be cut short at the widths that the dialog guesses for them.
    if (auto* details = findChild<QTreeView*>("treeView")) {
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    setAcceptMode(mode);
    setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
    if (!request.title.empty()) setWindowTitle(toQString(request.title));

    QStringList filters;
    for (const SFileFilter& filter : m_filters) filters << nameFilterOf(filter);
    setNameFilters(filters);
    // A request for 2 takes the second filter, and 0 passes for 1. A number past the end, such as
    // 5 of 3, takes the first.
    selectNameFilter(filters.value(std::max(request.filterIndex, 1) - 1, filters.value(0)));
    // Called by hand, because the signal is connected only afterwards and the name below needs the
    // suffix.
    followFilter();
    connect(m_filterList, &QComboBox::currentIndexChanged, this, &CFileDialog::followFilter);

    if (QFileInfo(toQString(request.folder)).isDir()) setDirectory(toQString(request.folder));
    // What follows a dot within the proposed name passes for its extension only when a filter knows it.
    QString name = toQString(request.name);
    // Qt adds the default suffix only to a name without a dot, so it is added here: with a .bmp
    // filter, "pic.v2" becomes "pic.v2.bmp". defaultSuffix() comes without its leading dot.
    if (name.contains(u'.') && !hasFilteredExtension(name)) name += "." + defaultSuffix();
    if (!name.isEmpty()) selectFile(name);
}

bool CFileDialog::hasFilteredExtension(const QString& name) const {
    return std::ranges::any_of(m_filters, [&](const SFileFilter& filter) {
        return std::ranges::any_of(filter.extensions, [&](const std::string& extension) {
            return name.endsWith(toQString(extension), Qt::CaseInsensitive);
        });
    });
}

int CFileDialog::filterIndex() const {
    return m_filterList->currentIndex() + 1;
}

void CFileDialog::followFilter() {
    if (m_filters.empty()) return;
    // A list without a selection gives 0, which counts as the first filter. A filter without
    // extensions borrows those of the first one.
    const SFileFilter& chosen = m_filters[std::max(filterIndex(), 1) - 1];
    const auto& extensions = chosen.extensions.empty() ? m_filters.front().extensions : chosen.extensions;
    if (!extensions.empty()) setDefaultSuffix(toQString(extensions.front()));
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
