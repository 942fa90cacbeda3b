// The files that were opened or saved last, the newest first.
#pragma once

#include <string>
#include <vector>

namespace pictarelle {

class CChangeNotifier;
class ISettingsStore;

// Two paths to the same file count as one entry.
class CRecentFiles {
public:
    static constexpr size_t kMaximum = 9;

    explicit CRecentFiles(CChangeNotifier& changes) : m_changes(changes) {}

    const std::vector<std::string>& paths() const { return m_paths; }
    void add(std::string path);
    void remove(std::string path);

    void load(const ISettingsStore& store);
    void save(ISettingsStore& store) const;

private:
    bool erase(const std::string& path);

    CChangeNotifier& m_changes;
    std::vector<std::string> m_paths;
};

} // namespace pictarelle
