/*
 * Checks the order and lifetime rules of CurrentValuePublisher: the replay on subscribing, then
 * receivers that send, subscribe, cancel or destroy the publisher while a delivery runs. Receivers
 * store what they get in local vectors or count their calls, so an expectation covers a receiver's
 * whole history, the replay included.
 */
#include "foundation/CurrentValuePublisher.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

TEST(CurrentValuePublisher, ANewReceiverGetsTheCurrentValueAtOnceThenLaterOnes)
{
    CurrentValuePublisher<int> publisher(1);
    // Sent before anyone subscribes, so 2 replaces the initial 1 and is the only value replayed
    // below.
    publisher.send(2);

    std::vector<int> seen;
    Subscription token = publisher.subscribe([&](const int& value) { seen.push_back(value); });
    EXPECT_EQ(seen, (std::vector<int> {2}));

    publisher.send(3);
    publisher.send(3);
    EXPECT_EQ(seen, (std::vector<int> {2, 3, 3}));
    EXPECT_EQ(publisher.value(), 3);
}

TEST(CurrentValuePublisher, CancelledOrDestroyedTokensReceiveNothingMore)
{
    CurrentValuePublisher<int> publisher;
    std::vector<int> first;
    std::vector<int> second;
    Subscription a = publisher.subscribe([&](const int& value) { first.push_back(value); });
    std::optional<Subscription> b = publisher.subscribe([&](const int& value) { second.push_back(value); });
    EXPECT_EQ(publisher.subscriberCount(), 2u);

    // `a` ends before 1 is sent and keeps only the replayed 0; `b` still gets 1 and ends before 2.
    a.cancel();
    EXPECT_FALSE(a.isActive());
    publisher.send(1);
    b.reset();
    publisher.send(2);

    EXPECT_EQ(first, (std::vector<int> {0}));
    EXPECT_EQ(second, (std::vector<int> {0, 1}));
    EXPECT_EQ(publisher.subscriberCount(), 0u);
}

TEST(CurrentValuePublisher, AValueSentFromAReceiverReachesEveryoneAfterTheValueInHand)
{
    CurrentValuePublisher<std::string> publisher("idle");
    std::vector<std::string> first;
    std::vector<std::string> second;
    Subscription a = publisher.subscribe([&](const std::string& value) {
        first.push_back(value);
        // The condition ends the recursion: the nested "connected" reaches this receiver too and
        // sends nothing.
        if (value == "connecting")
            publisher.send("connected");
    });
    Subscription b = publisher.subscribe([&](const std::string& value) { second.push_back(value); });

    // `a` sends "connected" before `b` has been handed "connecting"; `b` must still see the two in
    // that order.
    publisher.send("connecting");

    const std::vector<std::string> expected {"idle", "connecting", "connected"};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    EXPECT_EQ(publisher.value(), "connected");
}

TEST(CurrentValuePublisher, AReceiverMayEndItsOwnAndOthersSubscriptionsWhileValuesAreDelivered)
{
    CurrentValuePublisher<int> publisher;
    std::optional<Subscription> self;
    std::optional<Subscription> later;
    std::vector<int> selfSeen;
    std::vector<int> laterSeen;
    // The receiver owns state that its own token's destruction releases.
    auto owned = std::make_shared<int>(0);
    self = publisher.subscribe([&, owned](const int& value) {
        selfSeen.push_back(value + *owned);
        if (value == 1) {
            // Drops the token of the receiver that is running. The next line still reads `later`
            // through its captures, so these must live until the call returns.
            self.reset();
            later.reset();
        }
    });
    later = publisher.subscribe([&](const int& value) { laterSeen.push_back(value); });
    // From here the receiver's captures alone keep the int alive.
    owned.reset();

    publisher.send(1);
    publisher.send(2);

    EXPECT_EQ(selfSeen, (std::vector<int> {0, 1}));
    EXPECT_EQ(laterSeen, (std::vector<int> {0}));
}

TEST(CurrentValuePublisher, AReceiverSubscribedDuringADeliveryGetsTheReplayOnly)
{
    CurrentValuePublisher<int> publisher;
    std::vector<int> joined;
    std::optional<Subscription> inner;
    Subscription outer = publisher.subscribe([&](const int& value) {
        if (value == 5 && !inner)
            inner = publisher.subscribe([&](const int& v) { joined.push_back(v); });
    });

    publisher.send(5);
    publisher.send(6);

    // 5 comes once, from the replay inside subscribe; the delivery under way must not add a
    // second.
    EXPECT_EQ(joined, (std::vector<int> {5, 6}));
}

TEST(CurrentValuePublisher, TokensOutliveThePublisherAndAPublisherMayDieInsideItsOwnDelivery)
{
    std::optional<Subscription> token;
    auto publisher = std::make_unique<CurrentValuePublisher<int>>();
    int calls = 0;
    token = publisher->subscribe([&](const int& value) {
        ++calls;
        if (value == 9)
            publisher.reset();
    });
    // Two calls in all: the replayed 0, then 9, during which the publisher is destroyed.
    publisher->send(9);
    EXPECT_EQ(publisher, nullptr);
    EXPECT_EQ(calls, 2);
    // Cancelling must work with no publisher left.
    token->cancel();
    token.reset();
}

} // namespace
} // namespace tarvik
