// Settings that live in a map, for tests.
#pragma once

#include "engine/io/settings_store.h"

#include <map>

namespace pictarelle {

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

    static std::string pathOf(std::string_view key, std::string_view name) {
        return std::string(key).append("\\").append(name);
    }

    std::map<std::string, std::string> values;
};

} // namespace pictarelle
