// PICTARELLE_MONKEY_SEED runs that one seed in place of the fixed series, and PICTARELLE_MONKEY_INPUTS sets the length.

#include "ui/app/monkey/monkey.h"
#include "ui/app/monkey/trail.h"
#include "ui/support/test_program.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr const char* kSeedVariable = "PICTARELLE_MONKEY_SEED";
constexpr const char* kInputsVariable = "PICTARELLE_MONKEY_INPUTS";
constexpr int kDefaultInputs = 2000;

std::vector<int> seeds() {
    if (qEnvironmentVariableIsSet(kSeedVariable)) return {qEnvironmentVariableIntValue(kSeedVariable)};
    return {1, 2, 3, 4};
}

class Monkey : public testing::TestWithParam<int> {};

TEST_P(Monkey, BreaksNothingAndEveryRecordingReplays) {
    const int inputs =
        qEnvironmentVariableIsSet(kInputsVariable) ? qEnvironmentVariableIntValue(kInputsVariable) : kDefaultInputs;
    CTrail trail(
        QString("The last steps of %1=%2 %3=%4:").arg(kSeedVariable).arg(GetParam()).arg(kInputsVariable).arg(inputs));
    CTestProgram app;
    // The monkey answers the boxes itself, and takes its time.
    qApp->removeEventFilter(&app.boxes);
    CMonkey(app.main(), GetParam(), trail).run(inputs);
    if (HasFailure()) trail.print();

    trail.note("start again with the settings that are left");
    qApp->installEventFilter(&app.boxes);
    app.restart();
}

INSTANTIATE_TEST_SUITE_P(, Monkey, testing::ValuesIn(seeds()), testing::PrintToStringParamName());

} // namespace
} // namespace pictarelle
