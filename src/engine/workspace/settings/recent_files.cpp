/*
 * The list lives in memory and is copied to and from numbered entries of the settings store.
 * Changes to it are announced as eChange::RecentFiles.
 */
#include "engine/workspace/settings/recent_files.h"

#include "engine/io/files.h"
#include "engine/io/settings_store.h"
#include "engine/workspace/changes.h"

namespace pictarelle {
namespace {

std::string listKey() {
    return std::string(kSettingsRoot) + "\\fileMRU";
}

std::string entryName(size_t index) {
    return "path" + std::to_string(index);
}

} // namespace

void CRecentFiles::add(std::string path) {
    // Erasing first moves a known path to the front without pushing another off the end: a full
    // list goes from 9 to 8 and back to 9. A new path makes it 10, and the oldest is dropped.
    erase(path);
    m_paths.insert(m_paths.begin(), std::move(path));
    if (m_paths.size() > kMaximum) m_paths.pop_back();
    m_changes.post(eChange::RecentFiles);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the caller may pass one of the entries.
void CRecentFiles::remove(std::string path) {
    if (erase(path)) m_changes.post(eChange::RecentFiles);
}

bool CRecentFiles::erase(const std::string& path) {
    return std::erase_if(m_paths, [&](const std::string& entry) { return isSamePath(entry, path); }) > 0;
}

void CRecentFiles::load(const ISettingsStore& store) {
    m_paths.clear();
    for (size_t i = 0; i < kMaximum; ++i) {
        std::string path = store.readText(listKey(), entryName(i)).value_or("");
        // Gaps close up: if only path0 and path2 hold text, they become entries 0 and 1, and the
        // next save numbers them so.
        if (!path.empty()) m_paths.push_back(std::move(path));
    }
    m_changes.post(eChange::RecentFiles);
}

// Unused places are written empty, so that nothing of a longer list remains.
void CRecentFiles::save(ISettingsStore& store) const {
    for (size_t i = 0; i < kMaximum; ++i)
        store.writeText(listKey(), entryName(i), i < m_paths.size() ? m_paths[i] : "");
}

} // namespace pictarelle
