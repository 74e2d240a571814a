// Fuzz target: the ANT node's handling of whatever a stick (or something posing as one) sends.
// The input is a script: each step's first byte picks an action (bytes from the stick, a channel
// to open or close, a channel id request, time passing, a detach, a re-initialise), the bytes
// after it are the data of that step. The node must never crash, and never use more channels
// than the stick reported.
#include "FuzzInput.h"
#include "devices/ant/ANTNode.h"
#include "testing/ManualScheduler.h"

#include <memory>

namespace {

using namespace tarvik;

// A stick that swallows what is written; the script plays its side.
class SilentStick final : public ANTTransport {
public:
    void start() override {}
    void stop() override {}
    void send(std::span<const std::uint8_t>) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    ManualScheduler clock;
    auto stick = std::make_shared<SilentStick>();
    ANTNode node(stick, Data {0xB9, 0xA5, 0x21, 0xFB, 0xBD, 0x72, 0xC3, 0x45}, clock);
    node.onChannelID = [](std::uint8_t, const ANTDeviceID&) {};
    stick->onEvent(ANTTransportEvent::attached("ANT USB-m Stick"));
    int steps = 0;
    while (!input.empty() && ++steps < 256) {
        const std::uint8_t action = input.byte();
        switch (action % 8) {
        case 0:
        case 1:
        case 2: {
            const auto bytes = input.take(1 + action / 8);
            stick->onEvent(ANTTransportEvent::received(Data(bytes.begin(), bytes.end())));
            break;
        }
        case 3: {
            ANTNode::ChannelConfig config;
            config.id = ANTDeviceID {input.byte(), static_cast<std::uint16_t>(input.byte() << 8 | input.byte()), 0};
            config.period = 8192;
            (void)node.open(config);
            break;
        }
        case 4: node.close(input.byte() % 16); break;
        case 5: node.requestChannelID(input.byte() % 16); break;
        case 6: clock.advance(static_cast<double>(action / 8) * 0.25); break;
        case 7:
            if (action & 0x80)
                stick->onEvent(ANTTransportEvent::failed("gone"));
            else
                node.initialise();
            break;
        }
        clock.runDue();
        if (node.maxChannels() > 0 && node.busy().size() > static_cast<std::size_t>(node.maxChannels()))
            fuzz::fail("more channels busy than the stick has");
    }
    return 0;
}
