/*
 * Checks the setters of TStroke, the values it derives from its pen type, and the round trip of
 * its settings through a store in memory. Setters, adders and loading limit the same value
 * differently, so a range seen on one route does not hold for the others.
 */
#include "engine/paint/stroke/stroke.h"
#include "support/memory_store.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

// The last part of the key joins the pen type and the slot number 2 that the tests pass.
const std::string kAirbrushKey = "Software\\Meridanstudios\\Pictarelle4 Lumo\\penSetting\\airbrush2";

TEST(Stroke, ClampsSomeSettingsAndNotOthers) {
    TStroke stroke;
    stroke.setWidth(500);
    EXPECT_EQ(stroke.width(), 200);
    // NaN fails ordinary range comparisons, yet it has to end at the lower limit.
    stroke.setWidth(std::nanf(""));
    EXPECT_EQ(stroke.width(), 0.1f);
    stroke.setMinSize(150);
    EXPECT_EQ(stroke.minSize(), 150);
    stroke.addMinSize(0);
    EXPECT_EQ(stroke.minSize(), 100);
    stroke.setGamma(10);
    EXPECT_EQ(stroke.gamma(), 6);
    stroke.setOpacity(0);
    EXPECT_EQ(stroke.getOpacity(), 0.01f);
    // 0.01 * 255 is 2.55, cut to 2. The segment drawer level gets 255 in spite of the low opacity.
    EXPECT_EQ(stroke.getOpacity255(), 2);
    EXPECT_EQ(stroke.getOpacity255(eEngineLevel::SegmentDrawer), 255);
}

TEST(Stroke, IsMarkedChangedOnlyByANewValueOfAMarkingSetting) {
    TStroke stroke;
    // The call returns true, yet the stroke is not marked, as the check further down shows.
    EXPECT_TRUE(stroke.setKeepAlpha(true));
    EXPECT_FALSE(stroke.setUseTone(false));
    stroke.assignColor(5);
    stroke.setColor(5);
    stroke.setOpacity(0.5f);
    EXPECT_FALSE(stroke.changed());
    EXPECT_TRUE(stroke.setUseTone(true));
    EXPECT_TRUE(stroke.changed());
}

TEST(Stroke, TypeDecidesSpacingAndWhetherPressureSizes) {
    TStroke stroke;
    stroke.loadDefaults(ePenType::Airbrush);
    EXPECT_EQ(stroke.getPenSpacing(), 1.0f / 6) << "the type is still the pen";
    stroke.setPenType(ePenType::Airbrush);
    EXPECT_EQ(stroke.getPenSpacing(), 0.15f);
    // With width 30 and a minimum size of 60 percent this is 30 * (0.6 + 0.4 * 0.5) = 24. Blur2
    // ignores the pressure and keeps 30.
    EXPECT_EQ(stroke.sizeAtPressure(0.5f), 24);
    stroke.setPenType(ePenType::Blur2);
    EXPECT_EQ(stroke.sizeAtPressure(0.5f), 30);
    stroke.setPenType(static_cast<ePenType>(200));
    EXPECT_FALSE(stroke.canUseTone());
}

TEST(Stroke, SettingsComeBackFromTheirSlotUnchanged) {
    TStroke saved;
    saved.setPenType(ePenType::Airbrush);
    saved.loadDefaults(ePenType::Airbrush);
    saved.setWidth(100.0f / 3);
    saved.setUseGradation(true);
    saved.setAirMap(4);
    CMemoryStore store;
    saved.saveSetting(store, ePenType::Airbrush, 2);
    EXPECT_EQ(store.values.size(), 14U);
    // Nine significant digits bring a float back exactly, which the width comparison below needs.
    EXPECT_EQ(store.readText(kAirbrushKey, "WIDTH"), "33.3333321");
    EXPECT_EQ(readPenSettingRecord(store, kAirbrushKey).value().opaque, 0.1f);

    TStroke loaded;
    loaded.loadSetting(store, ePenType::Airbrush, 2, false);
    EXPECT_EQ(loaded.width(), saved.width());
    EXPECT_EQ(loaded.minSize(), 60);
    EXPECT_TRUE(loaded.useGradation());
    EXPECT_FALSE(loaded.useTone());
    EXPECT_EQ(loaded.airMap(), 4);

    // One missing value makes the whole record unreadable, whereas loadSetting falls back to
    // defaults.
    store.values.erase(CMemoryStore::pathOf(kAirbrushKey, "ifEDGE"));
    EXPECT_FALSE(readPenSettingRecord(store, kAirbrushKey));
}

TEST(Stroke, StoredNumbersAreCheckedAndMissingOnesKeepTheirDefault) {
    CMemoryStore store;
    store.writeText(kAirbrushKey, "MIN", "5000");
    store.writeText(kAirbrushKey, "EFFECT", "-3");
    store.writeText(kAirbrushKey, "ENV", "nan");
    store.writeText(kAirbrushKey, "WIDTH", "wide");
    store.writeText(kAirbrushKey, "airMap", "77");
    TStroke stroke;
    // A loaded gamma may be 0 or exceed the 6 that setGamma allows; a negative or infinite one
    // gives way to 1.
    for (const auto& [text, gamma] : {std::pair{"10", 10.0f}, {"0", 0.0f}, {"-1", 1.0f}, {"inf", 1.0f}}) {
        store.writeText(kAirbrushKey, "GAMMA", text);
        stroke.loadSetting(store, ePenType::Airbrush, 2, true);
        EXPECT_EQ(stroke.gamma(), gamma) << text;
    }
    EXPECT_EQ(stroke.minSize(), 100);
    EXPECT_EQ(stroke.effect(), 0);
    EXPECT_EQ(stroke.env(), 0);
    EXPECT_EQ(stroke.width(), 30);
    // Taken as stored, unlike the limited values above.
    EXPECT_EQ(stroke.airMap(), 77);
    EXPECT_EQ(stroke.falloffShape(), 3);
}

} // namespace
} // namespace pictarelle
