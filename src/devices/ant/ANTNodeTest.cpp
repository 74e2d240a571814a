/*
 * Runs ANTNode against a simulated stick on a hand-driven clock, so start-up, time-outs, channel
 * traffic and unplugging play out without hardware or real waiting. The fixture collects what the
 * node reports through its callbacks, and the tests compare those lists, and the messages the
 * stick recorded, with what the protocol calls for. Time passes only through the clock: runDue
 * lets pending deliveries happen, and advance also lets the node's 2 s waits lapse. A test that
 * sets the stick's behaviour does so before the step that depends on it.
 */
#include "devices/ant/ANTNode.h"

#include "devices/ant/testing/VirtualANTStick.h"
#include "testing/ManualScheduler.h"
#include "devices/ant/testing/ANTNodeInternals.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const Data key {1, 2, 3, 4, 5, 6, 7, 8};

// The clock is declared before the stick and the node that are built on it. Members are destroyed
// in reverse order, so it outlives both.
struct NodeFixture : ::testing::Test {
    ManualScheduler clock;
    Scheduler& timers = clock;
    std::shared_ptr<VirtualANTStick> stick = std::make_shared<VirtualANTStick>(clock);
    std::unique_ptr<ANTNode> node;
    std::vector<ANTNode::State> states;
    std::vector<std::uint8_t> freed;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> events;
    std::vector<ANTDataMessage> data;

    void make(std::optional<Data> withKey = key)
    {
        // Without this reset, make_unique would build the new node and install its handler first,
        // and the assignment would then destroy the old node, which would unhook the new handler
        // from the shared stick.
        node.reset(); // a node leaving unhooks the transport
        node = std::make_unique<ANTNode>(stick, withKey, timers);
        node->onState = [this](const ANTNode::State& s) { states.push_back(s); };
        node->onChannelFreed = [this](std::uint8_t c) { freed.push_back(c); };
        node->onChannelEvent = [this](std::uint8_t c, std::uint8_t e) { events.emplace_back(c, e); };
        node->onData = [this](const ANTDataMessage& m) { data.push_back(m); };
    }
    // A failing ASSERT_EQ in here returns from this helper, not from the test that called it.
    void bringUp()
    {
        make();
        stick->start();
        clock.runDue();
        clock.runDue();
        ASSERT_EQ(node->state(), ANTNode::State::ready());
    }
};

TEST_F(NodeFixture, StartUpSendsResetCapabilitiesKeyAndExtendedDataThenReady)
{
    // Differs from the node's default of 8, so a maxChannels of 12 proves that the capabilities
    // reply was used.
    stick->channelCount = 12;
    make();
    stick->start();
    clock.runDue();
    clock.runDue();
    EXPECT_EQ(stick->sentIDs(), (std::vector<std::uint8_t> {0x4A, 0x4D, 0x46, 0x6E}));
    // One zero byte comes before the eight key bytes, nine in all.
    EXPECT_EQ(stick->sent[2].payload, (Data {0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(stick->sent[3].payload, (Data {0x00, 0xC0}));
    // The node is born in noStick and does not report that state, so the list starts with
    // starting.
    EXPECT_EQ(states, (std::vector<ANTNode::State> {ANTNode::State::starting(), ANTNode::State::ready()}));
    EXPECT_EQ(node->maxChannels(), 12);
    EXPECT_EQ(node->stickName(), "ANT USB-m Stick");
}

TEST_F(NodeFixture, KeyRule)
{
    struct Case {
        std::optional<Data> key;
        ANTNode::State expected;
    };
    // The parentheses matter: Data(16, 1) is sixteen bytes of value 1, while braces would list two
    // bytes. Both lengths differ from 8, so they must end like a missing key.
    const std::vector<Case> cases {
        {std::nullopt, ANTNode::State::needsKey()},
        {Data(16, 1), ANTNode::State::needsKey()},
        {Data(7, 1), ANTNode::State::needsKey()},
        {key, ANTNode::State::ready()},
    };
    for (const auto& c : cases) {
        make(c.key);
        stick->start();
        clock.runDue();
        clock.runDue();
        EXPECT_EQ(node->state(), c.expected);
    }
}

TEST_F(NodeFixture, RefusedKeyFailsWithItsText)
{
    // Any code but 0 is a refusal. It ends start-up at the third message, after reset and
    // capabilities.
    stick->keyResponse = 0x28;
    make();
    stick->start();
    clock.runDue();
    clock.runDue();
    EXPECT_EQ(node->state(), ANTNode::State::failed("The ANT+ stick did not accept the ANT+ network key."));
    EXPECT_EQ(stick->sentIDs().size(), 3u); // library configuration never sent
}

// The reset alone goes unanswered here. Its wait lapses after 2 s without failing start-up, and
// the remaining commands are answered as usual.
TEST_F(NodeFixture, MissingResetAndCapabilitiesCostTwoSecondsEach)
{
    stick->answersReset = false;
    make();
    stick->start();
    clock.runDue();
    // The queue is strictly sequential, so nothing may follow the reset while its answer is still
    // awaited.
    EXPECT_EQ(stick->sentIDs(), (std::vector<std::uint8_t> {0x4A}));
    clock.advance(2.0);
    clock.runDue();
    EXPECT_EQ(node->state(), ANTNode::State::ready());
}

// The waits end at 2, 4 and 6 s. Start-up survives the first two, but not an unanswered key, which
// also empties the queue so that the last command is not sent.
TEST_F(NodeFixture, SilentStickFailsAfterTheKeyTimesOut)
{
    stick->silent = true;
    make();
    stick->start();
    clock.runDue();
    clock.advance(4.0); // reset and capabilities lapse
    EXPECT_EQ(node->state(), ANTNode::State::starting());
    clock.advance(2.0);
    EXPECT_EQ(node->state(), ANTNode::State::failed("The ANT+ stick is not responding. Unplug it and plug it back in."));
    EXPECT_EQ(ANTNodeInternals::queuedCount(*node), 0u);
}

// A reported count of 0 would leave the node unable to open anything, so it is ignored and the
// default stays.
TEST_F(NodeFixture, ZeroChannelCapabilitiesKeepEight)
{
    stick->channelCount = 0;
    bringUp();
    EXPECT_EQ(node->maxChannels(), 8);
}

TEST_F(NodeFixture, OpenQueuesTheChannelSequenceWithExclusions)
{
    bringUp();
    // Dropping the start-up messages makes index 0 below the first message of the open sequence.
    stick->sent.clear();
    const std::vector<ANTDeviceID> excluded {{120, 1, 1}, {120, 2, 1}, {120, 3, 1}, {120, 4, 1}, {120, 5, 1}};
    const auto channel = node->open({ANTDeviceID {120, 0, 0}, 8070, excluded});
    ASSERT_EQ(channel, 0);
    clock.runDue();
    // Five exclusions go in but four 0x59 messages come out, at indices 6 to 9. The 0x5A at index
    // 10 therefore carries channel 0 and the count 4, and 0x4B must come last because it opens the
    // channel just configured.
    EXPECT_EQ(stick->sentIDs(), (std::vector<std::uint8_t> {0x42, 0x51, 0x43, 0x45, 0x44, 0x63, 0x59, 0x59, 0x59, 0x59, 0x5A, 0x4B}));
    EXPECT_EQ(stick->sent[10].payload, (Data {0, 4, 1}));
    EXPECT_EQ(stick->channels[0].period, 8070);
    EXPECT_EQ(stick->channels[0].frequency, 57);
    EXPECT_TRUE(stick->channels[0].open);
    EXPECT_EQ(node->open({ANTDeviceID {17, 0, 0}, 8192, {}}), 1);
}

TEST_F(NodeFixture, ChannelOperationsNeedReadyAndABusyChannel)
{
    make();
    stick->silent = true;
    stick->start();
    clock.runDue();
    ASSERT_EQ(node->state(), ANTNode::State::starting());
    EXPECT_EQ(node->open({ANTDeviceID {17, 0, 0}, 8192, {}}), std::nullopt);
    stick->silent = false;
    clock.advance(2.0); // the reset lapses, the rest is answered
    ASSERT_EQ(node->state(), ANTNode::State::ready());
    // The clock does not run between these calls, so a channel counts as busy from the moment open
    // queues its sequence. The eight calls use up the channels and the ninth gets nothing.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(node->open({ANTDeviceID {17, 0, 0}, 8192, {}}));
    EXPECT_EQ(node->open({ANTDeviceID {17, 0, 0}, 8192, {}}), std::nullopt);
    clock.runDue();
    // The eight open sequences have gone out by now, so a higher count later could come only from
    // the three calls below. Channel 9 is not busy, and the page for the busy channel 0 is one
    // byte short.
    const auto before = stick->sent.size();
    node->close(9);
    node->sendAcknowledged(0, std::vector<std::uint8_t>(7, 0));
    node->requestChannelID(9);
    clock.runDue();
    EXPECT_EQ(stick->sent.size(), before);
}

// The channel stays busy until the unassign is answered. The owner may open on the number again as
// soon as it hears onChannelFreed, so that call must not come after the close alone.
TEST_F(NodeFixture, CloseWaitsForTheClosedEventThenFreesTheChannel)
{
    bringUp();
    ASSERT_EQ(node->open({ANTDeviceID {17, 0, 0}, 8192, {}}), 0);
    clock.runDue();
    stick->sent.clear();
    node->close(0);
    clock.runDue(); // response 0 keeps waiting, event 7 completes, unassign follows
    clock.runDue();
    EXPECT_EQ(stick->sentIDs(), (std::vector<std::uint8_t> {0x4C, 0x41}));
    EXPECT_EQ(freed, (std::vector<std::uint8_t> {0}));
    EXPECT_TRUE(node->busy().empty());
}

TEST_F(NodeFixture, ErrorResponseToCloseCompletesAtOnce)
{
    bringUp();
    ASSERT_EQ(node->open({ANTDeviceID {17, 0, 0}, 8192, {}}), 0);
    clock.runDue();
    // Silence during the close keeps the stick from giving its own answer to 0x4C. The error
    // delivered below is then the sole reply, and its nonzero code ends the wait without a closed
    // event.
    stick->silent = true;
    node->close(0);
    stick->silent = false;
    stick->deliver(ANTMessage {0x40, {0, 0x4C, 0x15}}.bytes());
    clock.runDue();
    EXPECT_EQ(stick->sent.back().id, 0x41);
}

// The waits lapse at 2, 4 and 6 s, and it is the unanswered unassign that triggers the restart.
// The node forgets its channels without onChannelFreed; the owner learns of it from the starting
// state and drops its own table.
TEST_F(NodeFixture, ResponseTimeoutWhileReadyRestartsWithoutFreeingChannels)
{
    bringUp();
    ASSERT_EQ(node->open({ANTDeviceID {17, 0, 0}, 8192, {}}), 0);
    clock.runDue();
    states.clear();
    stick->silent = true;
    node->requestChannelID(0); // awaits a message: lapses quietly
    node->close(0);
    clock.advance(2.0); // id request lapses
    clock.advance(2.0); // close lapses, unassign goes out
    // The unassign was already written in silence and still lapses, while the reset sent by the
    // restart gets an answer.
    stick->silent = false;
    clock.advance(2.0); // unassign unanswered: restart
    clock.runDue();
    EXPECT_EQ(states, (std::vector<ANTNode::State> {ANTNode::State::starting(), ANTNode::State::ready()}));
    EXPECT_TRUE(freed.empty());
    EXPECT_TRUE(node->busy().empty());
}

TEST_F(NodeFixture, UnplugMidCommandAndReattachRunFullStartUp)
{
    bringUp();
    ASSERT_TRUE(node->open({ANTDeviceID {17, 0, 0}, 8192, {}}));
    stick->unplug(); // the open sequence is still in flight
    clock.runDue();
    EXPECT_EQ(node->state(), ANTNode::State::noStick());
    EXPECT_EQ(node->stickName(), std::nullopt);
    EXPECT_EQ(ANTNodeInternals::queuedCount(*node), 0u);
    clock.advance(10); // the old time-out fires after the clear and does nothing
    EXPECT_EQ(node->state(), ANTNode::State::noStick());
    // Start-up must begin again from the reset, so the first message recorded after this point has
    // to be 0x4A.
    stick->sent.clear();
    stick->plug();
    clock.runDue();
    clock.runDue();
    EXPECT_EQ(node->state(), ANTNode::State::ready());
    EXPECT_EQ(stick->sentIDs().front(), 0x4A);
}

TEST_F(NodeFixture, AcknowledgedSendsAndTheirEvents)
{
    bringUp();
    ASSERT_EQ(node->open({ANTDeviceID {17, 0, 0}, 8192, {}}), 0);
    clock.runDue();
    // Makes the first page fail and the second succeed, which gives events 6 and 5. The refusal
    // delivered by hand adds another 6, and its own code 0x1F is not passed on.
    stick->failingAcks = 1;
    const ANTPage page {49, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x20, 0x03};
    node->sendAcknowledged(0, page);
    node->sendAcknowledged(0, page);
    // A refused send comes back as a response to 0x4F: the same event 6.
    stick->deliver(ANTMessage {0x40, {0, 0x4F, 0x1F}}.bytes());
    clock.runDue();
    EXPECT_EQ(stick->acknowledged, (std::vector<ANTPage> {page, page}));
    EXPECT_EQ(events, (std::vector<std::pair<std::uint8_t, std::uint8_t>> {{0, 6}, {0, 5}, {0, 6}}));
}

TEST_F(NodeFixture, BroadcastsAndChannelIDsReachTheOwner)
{
    bringUp();
    stick->devices.push_back({ANTDeviceID {120, 12345, 1}, {0, 0, 0, 0, 0, 0, 0, 72}, std::nullopt, false});
    std::vector<std::pair<std::uint8_t, ANTDeviceID>> ids;
    node->onChannelID = [&](std::uint8_t c, const ANTDeviceID& id) { ids.emplace_back(c, id); };
    ASSERT_EQ(node->open({ANTDeviceID {120, 0, 0}, 8070, {}}), 0);
    clock.runDue();
    stick->broadcast();
    clock.runDue();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].page[7], 72);
    // The broadcast names no device, which is the case in which the owner has to ask with
    // requestChannelID.
    EXPECT_EQ(data[0].device, std::nullopt);
    node->requestChannelID(0);
    clock.runDue();
    EXPECT_EQ(ids, (std::vector<std::pair<std::uint8_t, ANTDeviceID>> {{0, ANTDeviceID {120, 12345, 1}}}));
    EXPECT_EQ(ANTNodeInternals::queuedCount(*node), 0u);
}

TEST_F(NodeFixture, RecordedOutputSplitAtEveryPointGivesTheSameMessages)
{
    // Start-up message, capabilities, a response, a broadcast with extended data, an event.
    Data recorded;
    for (const auto& m : std::vector<ANTMessage> {
             {0x6F, {0x00}},
             {0x54, {8, 8, 0, 0xBA, 0x36, 0}},
             {0x40, {0, 0x46, 0}},
             {0x4E, {0, 16, 25, 0, 0, 0x10, 0x20, 0x30, 0x24, 0xC0, 0x39, 0x30, 17, 5, 0x20, 0xC4, 0xE0}},
             {0x40, {0, 0x01, 8}}}) {
        const auto bytes = m.bytes();
        recorded.insert(recorded.end(), bytes.begin(), bytes.end());
    }
    ANTFrameParser whole;
    const auto expected = whole.append(recorded);
    ASSERT_EQ(expected.size(), 5u);
    // A transport may end a read at any byte. The two cuts make three pieces, some of them empty,
    // and n recorded bytes give (n + 1)(n + 2) / 2 splits.
    for (std::size_t cut = 0; cut <= recorded.size(); ++cut) {
        for (std::size_t second = cut; second <= recorded.size(); ++second) {
            // A fresh parser for each split keeps bytes left over from one split out of the next.
            ANTFrameParser parser;
            auto got = parser.append(std::span(recorded).subspan(0, cut));
            auto more = parser.append(std::span(recorded).subspan(cut, second - cut));
            got.insert(got.end(), more.begin(), more.end());
            more = parser.append(std::span(recorded).subspan(second));
            got.insert(got.end(), more.begin(), more.end());
            ASSERT_EQ(got, expected) << "cut at " << cut << " and " << second;
        }
    }
}

TEST_F(NodeFixture, DestroyedNodeIgnoresLateEventsAndTimeouts)
{
    bringUp();
    // With no answers the first command of the open sequence stays in flight, so its time-out is
    // still pending when the node is destroyed.
    stick->silent = true;
    node->requestChannelID(0);
    ASSERT_TRUE(node->open({ANTDeviceID {17, 0, 0}, 8192, {}}));
    node.reset();
    stick->deliver(ANTMessage {0x6F, {0}}.bytes());
    clock.advance(5);
    // An empty handler shows that the destructor unhooked the node from the stick, which lives on.
    EXPECT_FALSE(stick->onEvent);
}

} // namespace
} // namespace tarvik
