#include "ui/platform/settings_files.h"

#include "engine/io/files.h"
#include "ui/platform/qt_bridge.h"

#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace pictarelle {
namespace {

QVariantMap valuesOf(const QSettings& settings) {
    QVariantMap values;
    for (const QString& path : settings.allKeys()) values[path] = settings.value(path);
    return values;
}

// On a full disk QSettings puts a file that breaks off in the place of the old one, and reports no error. So it only
// writes a draft, which must read back whole.
CResult<Bytes> encodeSettings(const QVariantMap& values, const QString& folder) {
    const QTemporaryDir drafts(folder + "/.draft");
    if (!drafts.isValid()) return eStatus::FileNotCreated;
    const QString written = drafts.filePath("written"), checked = drafts.filePath("checked");
    {
        QSettings draft(written, QSettings::IniFormat);
        for (auto value = values.begin(); value != values.end(); ++value) draft.setValue(value.key(), *value);
    }
    // Under the first name, Qt would answer from memory.
    if (!QFile::rename(written, checked) || valuesOf(QSettings(checked, QSettings::IniFormat)) != values)
        return eStatus::ShortWrite;
    return loadFromFile(checked.toStdString());
}

} // namespace

CSettingsFiles::SLocation CSettingsFiles::locate(std::string_view key, std::string_view name) const {
    constexpr int kMaker = 1, kProgram = 2, kRootLength = 3;
    const QStringList path = toQString(key).split(u'\\', Qt::SkipEmptyParts) << toQString(name);
    SFile& file = m_files[path.mid(0, kRootLength)];
    if (!file.stored) {
        // Where QSettings keeps them. It would wait for good to read a pipe there, even while it is being made.
        const QString place = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
                              path.value(kMaker) + u'/' + path.value(kProgram) + ".conf";
        const eFileNature nature = fileNatureOf(place.toStdString());
        file.stored = nature == eFileNature::File || nature == eFileNature::Missing
                          ? std::make_unique<QSettings>(path.value(kMaker), path.value(kProgram))
                          : std::make_unique<QSettings>(QString(), QSettings::IniFormat);
        file.stored->setFallbacksEnabled(false);
    }
    return {file, path.mid(kRootLength).join(u'/')};
}

std::optional<std::string> CSettingsFiles::readText(std::string_view key, std::string_view name) const {
    const auto [file, path] = locate(key, name);
    const QVariant value = file.unsaved.value(path, file.stored->value(path));
    if (!value.isValid()) return std::nullopt;
    // Text with a comma and no quotes around it, as a person would type it, is read as a list.
    return value.toStringList().join(u',').toStdString();
}

void CSettingsFiles::writeText(std::string_view key, std::string_view name, std::string_view text) {
    const auto [file, path] = locate(key, name);
    file.unsaved[path] = toQString(text);
}

std::optional<int> CSettingsFiles::countSubKeys(std::string_view key) const {
    const auto [file, group] = locate(key, {});
    bool exists = false;
    QSet<QString> subKeys;
    for (const QString& path : file.stored->allKeys() + file.unsaved.keys()) {
        if (!path.startsWith(group)) continue;
        exists = true;
        if (const qsizetype end = path.indexOf(u'/', group.size()); end >= 0) subKeys << path.first(end);
    }
    return exists ? std::optional(static_cast<int>(subKeys.size())) : std::nullopt;
}

bool CSettingsFiles::SFile::save() {
    if (unsaved.isEmpty()) return true;
    // Another instance of the program may have written meanwhile.
    stored->sync();
    QVariantMap values = valuesOf(*stored);
    values.insert(unsaved);

    // Something that is not a file keeps its place.
    if (stored->fileName().isEmpty()) return false;
    const QString folder = QFileInfo(stored->fileName()).path();
    if (!QDir().mkpath(folder)) return false;
    const CResult<Bytes> content = encodeSettings(values, folder);
    if (!content || saveToFile(stored->fileName().toStdString(), *content) != eStatus::Ok) return false;
    stored->sync();
    unsaved.clear();
    return true;
}

bool CSettingsFiles::sync() {
    bool written = true;
    for (auto& [root, file] : m_files) written &= file.save();
    return written;
}

} // namespace pictarelle
