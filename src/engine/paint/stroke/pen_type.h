// The nine pen types of the two older stroke engines, and the record in which the settings keep one pen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pictarelle {

class ISettingsStore;

// The numbers are stored in events, which may also hold values that are none of these; such a pen draws nothing.
// Darken and Lighten are named for what they do; their captions read the other way round.
enum class ePenType : uint8_t { Pen, Watercolor, Blur, Eraser, Blur2, Airbrush, Rubpen, Darken, Lighten };

inline constexpr int kPenTypeCount = 9;

constexpr bool isKnownPenType(ePenType type) {
    return type <= ePenType::Lighten;
}

// What a pen type offers, as bits.
enum ePenFeature : unsigned {
    kPenMinSize = 1U << 0,
    kPenIfSize = 1U << 1,
    kPenIfTransparency = 1U << 2,
    kPenIfEdge = 1U << 3,
    kPenEffect = 1U << 4,
    kPenEnv = 1U << 5,
    kPenSpeed = 1U << 6,
    kPenTone = 1U << 7,
    kPenGradation = 1U << 8,
};

// An unknown type has no features and empty names.
bool penTypeHas(ePenType type, ePenFeature feature);
std::string_view getPenTypeKey(ePenType type);
std::string_view getPenTypeCaption(ePenType type);
// The dab spacing as a fraction of the size; nothing for the types that leave it to the user.
std::optional<float> getPenTypeSpacing(ePenType type);

struct SPenSettingRecord {
    float minSize = 0;
    float width = 0;
    float gamma = 1;
    float effect = 0;
    float env = 0;
    float speed = 0;
    bool ifSize = false;
    bool ifTransparency = false;
    bool ifEdge = false;
    bool useTone = false;
    bool useGradation = false;
    float opaque = 1;
    float penSpacing = 0.5f;
    int airMap = 3;
};

// Nothing for an unknown type.
std::optional<std::string> makePenSettingKey(ePenType type, int slot, std::string_view root);
// Nothing unless the key holds every value. The numbers come as they are stored, unchecked.
std::optional<SPenSettingRecord> readPenSettingRecord(const ISettingsStore& store, std::string_view key);
// Overwrites those of the record's values that the key holds, and tells whether that was all of them.
bool readPenSettingValues(const ISettingsStore& store, std::string_view key, SPenSettingRecord& record);
void writePenSettingRecord(ISettingsStore& store, std::string_view key, const SPenSettingRecord& record);

} // namespace pictarelle
