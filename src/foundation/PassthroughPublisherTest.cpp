/*
 * Checks the delivery rules of three publishers: one that forwards each sent value, one that hands
 * over a single value on subscribing and one that stays silent. Receivers record what they get,
 * and the Subscription token decides how long they go on getting it.
 */
#include "foundation/PassthroughPublisher.h"

#include "foundation/SilentPublisher.h"
#include "foundation/SingleValuePublisher.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvik {
namespace {

TEST(PassthroughPublisher, ReceiversGetOnlyValuesSentAfterTheySubscribed)
{
    PassthroughPublisher<int> publisher;
    // Sent with no receiver present, so this value is lost and not replayed later.
    publisher.send(1);
    std::vector<int> seen;
    Subscription token = publisher.subscribe([&](const int& value) { seen.push_back(value); });
    EXPECT_TRUE(seen.empty());

    publisher.send(2);
    token.cancel();
    publisher.send(3);
    EXPECT_EQ(seen, (std::vector<int> {2}));
    EXPECT_EQ(publisher.subscriberCount(), 0u);
}

TEST(PassthroughPublisher, MovedTokensKeepTheSubscription)
{
    PassthroughPublisher<int> publisher;
    std::vector<int> seen;
    Subscription first = publisher.subscribe([&](const int& value) { seen.push_back(value); });
    // Moving hands the subscription over: the old token turns inactive, yet delivery goes on
    // through the new one.
    Subscription moved = std::move(first);
    EXPECT_FALSE(first.isActive());
    publisher.send(1);

    std::vector<Subscription> held;
    held.push_back(std::move(moved));
    publisher.send(2);
    // Destroying the token ends the subscription, so 3 is not seen.
    held.clear();
    publisher.send(3);
    EXPECT_EQ(seen, (std::vector<int> {1, 2}));
}

TEST(PassthroughPublisher, NestedSendsKeepTheOrderForEveryReceiver)
{
    PassthroughPublisher<int> publisher;
    std::vector<int> first;
    std::vector<int> second;
    // The first receiver sends 2 while 1 is still on its way to the second. Delivering nested
    // values at once would give the second receiver 3, 2, 1, so they have to wait until the
    // current value has reached everyone.
    Subscription a = publisher.subscribe([&](const int& value) {
        first.push_back(value);
        if (value < 3)
            publisher.send(value + 1);
    });
    Subscription b = publisher.subscribe([&](const int& value) { second.push_back(value); });

    publisher.send(1);
    EXPECT_EQ(first, (std::vector<int> {1, 2, 3}));
    EXPECT_EQ(second, (std::vector<int> {1, 2, 3}));
}

TEST(PassthroughPublisher, AThrowingReceiverLeavesThePublisherUsable)
{
    PassthroughPublisher<int> publisher;
    std::vector<int> seen;
    Subscription a = publisher.subscribe([&](const int& value) {
        if (value == 1)
            throw std::runtime_error("receiver failed");
        seen.push_back(value);
    });
    // The exception passes out through send. The next send must still deliver, so no state of an
    // unfinished delivery may remain.
    EXPECT_THROW(publisher.send(1), std::runtime_error);
    publisher.send(2);
    EXPECT_EQ(seen, (std::vector<int> {2}));
}

TEST(SingleValuePublisher, EveryReceiverGetsTheOneValueAndHoldsNoSubscription)
{
    SingleValuePublisher<std::map<std::string, std::string>> publisher({});
    int calls = 0;
    for (int i = 0; i < 2; ++i) {
        Subscription token = publisher.subscribe([&](const auto& value) {
            EXPECT_TRUE(value.empty());
            ++calls;
        });
        // The value was handed over during subscribe, so nothing is left to cancel.
        EXPECT_FALSE(token.isActive());
    }
    EXPECT_EQ(calls, 2);
}

TEST(SilentPublisher, NeverDelivers)
{
    SilentPublisher<int> publisher;
    bool called = false;
    Subscription token = publisher.subscribe([&](const int&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(token.isActive());
}

} // namespace
} // namespace tarvik
