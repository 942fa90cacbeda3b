/*
 * Answers what each pen type offers from one constant table, and moves a pen's settings between a
 * record and the settings store. The queries go through infoOf(), which gives an empty entry for
 * an unknown type. makePenSettingKey() builds a key for the store, and forEachValue() supplies the
 * value names for reading and writing alike.
 */
#include "engine/paint/stroke/pen_type.h"

#include "engine/io/settings_store.h"

#include <array>

namespace pictarelle {
namespace {

struct STypeInfo {
    std::string_view key;
    std::string_view caption;
    unsigned features = 0;
    std::optional<float> spacing;
};

constexpr unsigned kSized = kPenMinSize | kPenIfSize;
constexpr unsigned kPressed = kSized | kPenIfTransparency;

// Indexed by the number of the ePenType, so the rows must keep the enum's order. A row left out
// would still compile and leave an empty entry at the end.
constexpr std::array<STypeInfo, kPenTypeCount> kTypes{{
    {"pen", "铅笔", kPressed | kPenTone | kPenGradation, 1.0f / 6},
    {"wc", "透明水彩", kPressed | kPenIfEdge | kPenEffect | kPenEnv | kPenSpeed | kPenTone | kPenGradation, 1.0f / 12},
    {"blur", "模糊", kSized | kPenEffect | kPenTone, 0.25f},
    {"eraser", "橡皮擦", kPressed | kPenIfEdge, 0.25f},
    {"blur2", "模糊2", 0, 0.25f},
    {"airbrush", "喷枪", kPressed | kPenEffect | kPenTone | kPenGradation, std::nullopt},
    {"rubpen", "指尖", kPressed | kPenEffect | kPenTone, std::nullopt},
    {"darken", "加亮", kPressed | kPenEffect | kPenEnv | kPenTone, std::nullopt},
    {"lighten", "加深", kPressed | kPenEffect | kPenEnv | kPenTone, std::nullopt},
}};

// Types come from stored numbers, so 9 or more can arrive here and must not index the table.
STypeInfo infoOf(ePenType type) {
    return isKnownPenType(type) ? kTypes[static_cast<size_t>(type)] : STypeInfo{};
}

// Reads and writes go through this one list of the stored values.
template <class Record, class Visit> void forEachValue(Record& record, Visit visit) {
    // The store is searched by these names; after a renaming, settings saved earlier would read as
    // incomplete.
    visit("MIN", record.minSize);
    visit("WIDTH", record.width);
    visit("GAMMA", record.gamma);
    visit("EFFECT", record.effect);
    visit("ENV", record.env);
    visit("SPEED", record.speed);
    visit("ifSIZE", record.ifSize);
    visit("ifTRANSPARENCY", record.ifTransparency);
    visit("ifEDGE", record.ifEdge);
    visit("useTone", record.useTone);
    visit("useGradation", record.useGradation);
    visit("opaque", record.opaque);
    visit("penSpacing", record.penSpacing);
    visit("airMap", record.airMap);
}

} // namespace

bool penTypeHas(ePenType type, ePenFeature feature) {
    return (infoOf(type).features & feature) != 0;
}

std::string_view getPenTypeKey(ePenType type) {
    return infoOf(type).key;
}

std::string_view getPenTypeCaption(ePenType type) {
    return infoOf(type).caption;
}

std::optional<float> getPenTypeSpacing(ePenType type) {
    return infoOf(type).spacing;
}

std::optional<std::string> makePenSettingKey(ePenType type, int slot, std::string_view root) {
    if (!isKnownPenType(type)) return std::nullopt;
    // Root "App", Eraser and slot 2 give App\penSetting\eraser2.
    return std::string(root).append("\\penSetting\\").append(getPenTypeKey(type)).append(std::to_string(slot));
}

bool readPenSettingValues(const ISettingsStore& store, std::string_view key, SPenSettingRecord& record) {
    bool complete = true;
    // T is the field's own type, so a bool is asked for as a bool and an int as an int.
    forEachValue(record, [&]<class T>(std::string_view name, T& value) {
        const std::optional<T> stored = store.read<T>(key, name);
        value = stored.value_or(value);
        // A missing value doesn't end the visit: it keeps what the caller had, and the later ones
        // are still read.
        complete = complete && stored;
    });
    return complete;
}

std::optional<SPenSettingRecord> readPenSettingRecord(const ISettingsStore& store, std::string_view key) {
    SPenSettingRecord record;
    // A partly filled record is dropped here, so defaults never pass for stored values.
    if (!readPenSettingValues(store, key, record)) return std::nullopt;
    return record;
}

void writePenSettingRecord(ISettingsStore& store, std::string_view key, const SPenSettingRecord& record) {
    // `auto` keeps each field's type, the one that reading asks for.
    forEachValue(record, [&](std::string_view name, auto value) { store.write(key, name, value); });
}

} // namespace pictarelle
