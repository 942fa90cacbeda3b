#include "support/failing_disk.h"
#include "ui/platform/settings_files.h"

#include <QFile>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr std::string_view kKey = "Software\\Maker\\Program\\group";
constexpr size_t kLength = 1000;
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
    ASSERT_TRUE(save(kEarlier));
    EXPECT_FALSE(saveHalf(WriteFails));
    EXPECT_TRUE(fileHolds(kEarlier));
    {
        const CReadOnlyFolder readOnly(qgetenv("XDG_CONFIG_HOME").toStdString() + "/Maker");
        EXPECT_FALSE(save(kLater));
    }
    EXPECT_EXIT(saveHalf(ProcessIsKilled), testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(fileHolds(kEarlier));

    EXPECT_TRUE(save(kLater));
    EXPECT_TRUE(fileHolds(kLater));
}

} // namespace
} // namespace pictarelle
