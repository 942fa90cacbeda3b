#include "ui/platform/settings_files.h"

#include "ui/platform/qt_bridge.h"

namespace pictarelle {

CSettingsFiles::SLocation CSettingsFiles::locate(std::string_view key, std::string_view name) const {
    constexpr int kMaker = 1, kProgram = 2, kRootLength = 3;
    const QStringList path = toQString(key).split(u'\\', Qt::SkipEmptyParts) << toQString(name);
    std::unique_ptr<QSettings>& file = m_files[path.mid(0, kRootLength)];
    if (!file) {
        file = std::make_unique<QSettings>(path.value(kMaker), path.value(kProgram));
        file->setFallbacksEnabled(false);
    }
    return {*file, path.mid(kRootLength).join(u'/')};
}

std::optional<std::string> CSettingsFiles::readText(std::string_view key, std::string_view name) const {
    const auto [file, path] = locate(key, name);
    const QVariant value = file.value(path);
    if (!value.isValid()) return std::nullopt;
    // Text with a comma and no quotes around it, as a person would type it, is read as a list.
    return value.toStringList().join(u',').toStdString();
}

void CSettingsFiles::writeText(std::string_view key, std::string_view name, std::string_view text) {
    const auto [file, path] = locate(key, name);
    file.setValue(path, toQString(text));
}

std::optional<int> CSettingsFiles::countSubKeys(std::string_view key) const {
    const auto [file, group] = locate(key, {});
    file.beginGroup(group);
    const bool exists = !file.allKeys().isEmpty();
    const auto count = static_cast<int>(file.childGroups().size());
    file.endGroup();
    return exists ? std::optional(count) : std::nullopt;
}

bool CSettingsFiles::sync() {
    bool written = true;
    for (const auto& [root, file] : m_files) {
        file->sync();
        written &= file->status() != QSettings::AccessError;
    }
    return written;
}

} // namespace pictarelle
