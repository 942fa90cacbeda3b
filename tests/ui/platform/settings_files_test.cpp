/*
 * Tests the settings store against real files in the folder that XDG_CONFIG_HOME names. Writes go
 * to memory first and reach the disk with sync(), whose result tells whether that worked. The
 * tests therefore look at the file itself, or read through a second store, to see what was really
 * saved.
 */
#include "engine/io/files.h"
#include "support/failing_disk.h"
#include "ui/platform/settings_files.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace pictarelle {
namespace {

// The second and third parts name the file, Maker/Program.conf, and the last one the section in
// it.
constexpr std::string_view kKey = "Software\\Maker\\Program\\group";
constexpr size_t kLength = 1000;
// Both are longer than the limit of 500 bytes in saveHalf, so a limited save breaks off in the
// middle.
const std::string kEarlier(kLength, 'e'), kLater(kLength, 'l');

bool save(const std::string& text) {
    CSettingsFiles store;
    store.writeText(kKey, "text", text);
    return store.sync();
}

bool saveHalf(CFileSizeLimit::eBeyond beyond) {
    const CFileSizeLimit limit(kLength / 2, beyond);
    return save(kLater);
}

// From the disk itself, since Qt keeps settings in memory.
bool fileHolds(const std::string& text) {
    QFile file(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Maker/Program.conf");
    return file.open(QIODevice::ReadOnly) && file.readAll().toStdString() == "[group]\ntext=" + text + "\n";
}

TEST(SettingsFiles, ASaveThatFailsLeavesTheEarlierFileAndSaysSo) {
    using enum CFileSizeLimit::eBeyond;
    // Puts a complete file in place for the failing saves to endanger.
    ASSERT_TRUE(save(kEarlier));
    EXPECT_FALSE(saveHalf(WriteFails));
    EXPECT_TRUE(fileHolds(kEarlier));
    {
        const CReadOnlyFolder readOnly(qgetenv("XDG_CONFIG_HOME").toStdString() + "/Maker");
        EXPECT_FALSE(save(kLater));
    }
    // The kill hits a child process only, but the file is shared, so the next line sees what the
    // child left behind.
    EXPECT_EXIT(saveHalf(ProcessIsKilled), testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(fileHolds(kEarlier));

    EXPECT_TRUE(save(kLater));
    EXPECT_TRUE(fileHolds(kLater));
}

// Qt would wait for a writer for good, and a save would put a file in the pipe's place.
TEST(SettingsFiles, APipeInPlaceOfTheFileIsNeitherReadNorReplaced) {
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Maker";
    const std::string pipe = (folder + "/Piped.conf").toStdString();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    {
        CSettingsFiles store;
        EXPECT_EQ(store.readText("Software\\Maker\\Piped\\group", "text"), std::nullopt);
        store.writeText("Software\\Maker\\Piped\\group", "text", "new");
        // The value can be read from memory although it cannot be saved.
        EXPECT_EQ(store.readText("Software\\Maker\\Piped\\group", "text"), "new");
        EXPECT_FALSE(store.sync());
    }
    // The store is gone by now, so a write from its destructor would show up too.
    EXPECT_EQ(fileNatureOf(pipe), eFileNature::Pipe);
    std::filesystem::remove(pipe);
}

// Each value is read back as it was written, first from memory and then, in another store, from the disk.
TEST(SettingsFiles, ReadsBackEachKindOfValueAndCountsSubKeys) {
    constexpr std::string_view kSets = "Software\\Maker\\Values\\sets";
    // Backslashes, quotes, commas and semicolons have a meaning in such files and must survive the
    // trip.
    const std::string text = "C:\\图\\a, \"b\" = c;";
    const auto check = [&](const CSettingsFiles& store) {
        EXPECT_EQ(store.readInt(kSets, "int"), -12);
        EXPECT_EQ(store.readBool(kSets, "bool"), true);
        EXPECT_EQ(store.readFloat(kSets, "half"), 2.5F);
        // 0.1 has no exact binary form, so too few digits on the disk would show here.
        EXPECT_EQ(store.readFloat(kSets, "tenth"), 0.1F);
        EXPECT_EQ(store.readText(kSets, "text"), text);
        EXPECT_EQ(store.readText(kSets, "missing"), std::nullopt);
        EXPECT_EQ(store.readInt(kSets, "text"), std::nullopt);
        // The value in the key itself is no sub-key, and "b" counts once for its two values.
        EXPECT_EQ(store.countSubKeys(kSets), 2);
        EXPECT_EQ(store.countSubKeys(std::string(kSets) + "\\b"), 0);
        // An existing key without sub-keys gives 0, an absent one gives nothing. The next line
        // makes sure that "set" is not taken for the beginning of "sets".
        EXPECT_EQ(store.countSubKeys(std::string(kSets) + "\\b\\c"), std::nullopt);
        EXPECT_EQ(store.countSubKeys("Software\\Maker\\Values\\set"), std::nullopt);
    };
    {
        CSettingsFiles store;
        store.writeInt(kSets, "int", -12);
        store.writeBool(kSets, "bool", true);
        store.writeFloat(kSets, "half", 2.5F);
        store.writeFloat(kSets, "tenth", 0.1F);
        store.writeText(kSets, "text", text);
        store.writeText(std::string(kSets) + "\\a", "name", "x");
        store.writeInt(std::string(kSets) + "\\b", "first", 1);
        store.writeInt(std::string(kSets) + "\\b", "second", 2);
        check(store);
        ASSERT_TRUE(store.sync());
    }
    check(CSettingsFiles());
}

} // namespace
} // namespace pictarelle
