// The settings, kept by QSettings. The key "Software\Maker\Program\a\b" is the group "a/b" in that program's file.
#pragma once

#include "engine/io/settings_store.h"

#include <QSettings>

#include <map>
#include <memory>

namespace pictarelle {

// What was written reaches the disk at sync(), and when the store ends.
class CSettingsFiles : public ISettingsStore {
public:
    ~CSettingsFiles() override { sync(); }

    std::optional<std::string> readText(std::string_view key, std::string_view name) const override;
    void writeText(std::string_view key, std::string_view name, std::string_view text) override;
    std::optional<int> countSubKeys(std::string_view key) const override;

    // False when a file could not be written, which is then as it was.
    bool sync();

private:
    struct SFile {
        bool save();

        // Only ever read. Without a file name when something other than a file lies in the file's place.
        std::unique_ptr<QSettings> stored;
        QVariantMap unsaved;
    };
    struct SLocation {
        SFile& file;
        QString path;
    };

    SLocation locate(std::string_view key, std::string_view name) const;

    mutable std::map<QStringList, SFile> m_files;
};

} // namespace pictarelle
