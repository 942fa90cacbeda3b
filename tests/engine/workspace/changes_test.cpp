/*
 * Checks, by the letters that listeners append to a string, that posting to the notifier reaches
 * them by kind and in order of subscribing, even when a callback ends or begins subscriptions.
 */
#include "engine/workspace/changes.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

TEST(Changes, ListenersHearOnlyTheirKindsInTheOrderOfSubscribing) {
    CChangeNotifier changes;
    std::string heard;
    const auto first = changes.subscribe({eChange::Pen, eChange::RunFinished}, [&](const SChange&) { heard += 'a'; });
    const auto second = changes.subscribe({eChange::Pen, eChange::Tool}, [&](const SChange&) { heard += 'b'; });
    for (const eChange what : {eChange::Pen, eChange::Settings, eChange::Tool, eChange::RunFinished})
        changes.post(what);
    // Pen gives "ab", Settings nothing, Tool "b" and RunFinished "a".
    EXPECT_EQ(heard, "abba");
}

TEST(Changes, SubscriptionsMayEndAndBeginDuringACall) {
    CChangeNotifier changes;
    std::string heard;
    CSubscription first, second, late;
    first = changes.subscribe({eChange::Pen}, [&](const SChange&) {
        first = {};
        second = {};
        late = changes.subscribe({eChange::Pen}, [&](const SChange&) { heard += 'c'; });
        // By now only the new listener is left, so 'c' comes before 'a'.
        changes.post(eChange::Pen);
        heard += 'a';
    });
    second = changes.subscribe({eChange::Pen}, [&](const SChange&) { heard += 'b'; });
    changes.post(eChange::Pen);
    EXPECT_EQ(heard, "ca");
}

} // namespace
} // namespace pictarelle
