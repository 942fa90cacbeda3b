/*
 * Expects the speed figure to be the first "cpu MHz" entry of /proc/cpuinfo in hertz, so that
 * 2400.5 gives 2400500000, and skips the test where there is no such entry.
 */
#include "engine/workspace/settings/app_profile.h"
#include "ui/platform/system_facts.h"

#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace pictarelle {
namespace {

TEST(SystemFacts, TheSpeedIsTheClockThatTheSystemGives) {
    std::ifstream file("/proc/cpuinfo");
    std::stringstream info;
    info << file.rdbuf();
    const std::string text = info.str();
    std::smatch clock;
    if (!std::regex_search(text, clock, std::regex(R"(cpu MHz\s*:\s*([0-9.]+))")))
        GTEST_SKIP() << "The system gives no clock";
    EXPECT_DOUBLE_EQ(readSystemFacts().speedFigure, std::stod(clock[1]) * 1e6);
}

} // namespace
} // namespace pictarelle
