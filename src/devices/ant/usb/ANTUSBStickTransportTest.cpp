#include "devices/ant/usb/ANTUSBStickTransport.h"

#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(ANTUSBStickTransportTest, AcceptsOnlyTheTwoANTSticks)
{
    struct Case {
        std::uint16_t vendor, product;
        bool stick;
    };
    for (const auto& c : std::vector<Case> {{0x0FCF, 0x1008, true}, {0x0FCF, 0x1009, true}, {0x0FCF, 0x1004, false}, {0x1234, 0x1008, false}})
        EXPECT_EQ(ANTUSBStickTransport::isStick(c.vendor, c.product), c.stick) << c.vendor << ":" << c.product;
}

// Real libusb, no stick attached (as in CI): starting reports detached exactly once, also when
// started twice; where the sandbox has no USB at all it reports unavailable once instead.
TEST(ANTUSBStickTransportTest, StartWithoutAStickReportsDetachedOnce)
{
    ManualScheduler scheduler;
    std::vector<ANTTransportEvent> events;
    {
        ANTUSBStickTransport transport(scheduler);
        transport.onEvent = [&](const ANTTransportEvent& event) { events.push_back(event); };
        transport.start();
        transport.start();
        scheduler.runDue();
        if (transport.isOpen())
            GTEST_SKIP() << "an ANT stick is plugged in";
        transport.send(std::vector<std::uint8_t> {0xA4, 0x01, 0x4A, 0x00, 0xEF}); // no stick: dropped
        transport.stop();
        transport.stop();
        scheduler.runDue();
    }
    ASSERT_EQ(events.size(), 1u);
    const bool detached = events[0] == ANTTransportEvent::detached();
    const bool unavailable = events[0] == ANTTransportEvent::failed(ANTUSBStickTransport::usbUnavailableText);
    EXPECT_TRUE(detached || unavailable);
}

// Real libusb without hotplug: the device list is looked at every two seconds, silently while
// no stick is there, and the looking stops with the transport.
TEST(ANTUSBStickTransportTest, PollingWithoutAStickStaysQuietAndStopsWithTheTransport)
{
    ManualScheduler scheduler;
    std::vector<ANTTransportEvent> events;
    ANTUSBStickTransport transport(scheduler, ANTUSBStickTransport::Discovery::polling);
    transport.onEvent = [&](const ANTTransportEvent& event) { events.push_back(event); };
    transport.start();
    if (transport.isOpen())
        GTEST_SKIP() << "an ANT stick is plugged in";
    if (events == std::vector {ANTTransportEvent::failed(ANTUSBStickTransport::usbUnavailableText)})
        GTEST_SKIP() << "no USB here";
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    scheduler.advance(10 * ANTUSBStickTransport::pollSeconds);
    EXPECT_EQ(events, std::vector {ANTTransportEvent::detached()});
    transport.stop();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(ANTUSBStickTransportTest, StopThenStartLooksAgain)
{
    ManualScheduler scheduler;
    ANTUSBStickTransport transport(scheduler);
    int detachedCount = 0;
    transport.onEvent = [&](const ANTTransportEvent& event) { detachedCount += event.kind != ANTTransportEvent::Kind::attached; };
    transport.start();
    if (transport.isOpen())
        GTEST_SKIP() << "an ANT stick is plugged in";
    transport.stop();
    transport.start();
    scheduler.runDue();
    EXPECT_EQ(detachedCount, 2);
}

} // namespace
} // namespace tarvik
