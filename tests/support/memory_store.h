// Settings that live in a map, for tests.
#pragma once

#include "engine/io/settings_store.h"

#include <map>
#include <set>

namespace pictarelle {

// Settings are kept in one flat map whose keys join the settings key and the name with a
// backslash, so the tree of keys exists only as common beginnings of these paths. Reading, writing
// and counting all go through the same joining function, and tests may look into the map directly.
class CMemoryStore : public ISettingsStore {
public:
    std::optional<std::string> readText(std::string_view key, std::string_view name) const override {
        const auto found = values.find(pathOf(key, name));
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void writeText(std::string_view key, std::string_view name, std::string_view text) override {
        values[pathOf(key, name)] = text;
    }
    std::optional<int> countSubKeys(std::string_view key) const override {
        // The closing backslash keeps key A from matching AB.
        const std::string start = pathOf(key, {});
        std::optional<std::set<std::string>> subKeys;
        for (const auto& [path, text] : values) {
            if (!path.starts_with(start)) continue;
            if (!subKeys) subKeys.emplace();
            // With A\x, A\B\y and A\B\C\z stored, key A has one subkey, A\B: x is a value, and
            // deeper levels are cut off. A key with values only gives 0, and one with nothing
            // below it gives nullopt.
            if (const size_t end = path.find('\\', start.size()); end != path.npos)
                subKeys->insert(path.substr(0, end));
        }
        return subKeys ? std::optional(static_cast<int>(subKeys->size())) : std::nullopt;
    }

    static std::string pathOf(std::string_view key, std::string_view name) {
        return std::string(key).append("\\").append(name);
    }

    std::map<std::string, std::string> values;
};

} // namespace pictarelle
