// Where settings persist, as the engine sees it: named values under keys. A key is a path whose parts are joined by
// backslashes and which starts with a root such as kSettingsRoot.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace pictarelle {

inline constexpr std::string_view kSettingsRoot = "Software\\Meridanstudios\\Pictarelle4 Lumo";

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    virtual std::optional<std::string> readText(std::string_view key, std::string_view name) const = 0;
    virtual void writeText(std::string_view key, std::string_view name, std::string_view text) = 0;
    // Nothing when there is no value in the key or below it.
    virtual std::optional<int> countSubKeys(std::string_view key) const = 0;

    // A value that is missing, or whose text is not of the type asked for, reads as nothing.
    std::optional<int> readInt(std::string_view key, std::string_view name) const;
    std::optional<bool> readBool(std::string_view key, std::string_view name) const;
    std::optional<float> readFloat(std::string_view key, std::string_view name) const;

    void writeInt(std::string_view key, std::string_view name, int value);
    void writeBool(std::string_view key, std::string_view name, bool value);
    // Writes nine digits, which bring every float back unchanged.
    void writeFloat(std::string_view key, std::string_view name, float value);

    // The same three by type, for code that walks a list of values.
    template <class T> std::optional<T> read(std::string_view key, std::string_view name) const {
        if constexpr (std::is_same_v<T, bool>)
            return readBool(key, name);
        else if constexpr (std::is_same_v<T, float>)
            return readFloat(key, name);
        else
            return readInt(key, name);
    }
    template <class T> void write(std::string_view key, std::string_view name, T value) {
        if constexpr (std::is_same_v<T, bool>)
            writeBool(key, name, value);
        else if constexpr (std::is_same_v<T, float>)
            writeFloat(key, name, value);
        else
            writeInt(key, name, value);
    }
};

} // namespace pictarelle
