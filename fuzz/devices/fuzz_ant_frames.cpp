// Fuzz target: the ANT frame parser and the data pages behind it. The input's first byte sets the
// chunk size the stick delivers the rest in (as USB reads split a stream anywhere); every message
// recovered must frame back to itself, and its pages go through every page decoder.
#include "devices/ant/ANTDataMessage.h"
#include "devices/ant/ANTDeviceInfoPage.h"
#include "devices/ant/ANTFrameParser.h"
#include "devices/ant/BikePowerPage.h"
#include "devices/ant/FECPage.h"
#include "devices/ant/SpeedCadencePage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void decodePages(const tarvik::ANTDataMessage& data)
{
    using namespace tarvik;
    const std::span<const std::uint8_t> page(data.page);
    (void)FECPage::general(page);
    (void)FECPage::trainer(page);
    (void)FECPage::capabilities(page);
    (void)FECPage::commandStatus(page);
    (void)BikePowerPage::power(page);
    (void)SpeedCadencePage::combined(page);
    (void)SpeedCadencePage::single(page);
    (void)ANTDeviceInfoPage::common(page);
    (void)ANTDeviceInfoPage::background(page, data.device ? data.device->deviceNumber : 0);
    if (data.channel >= 32)
        broken("a channel number beyond 5 bits");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    using namespace tarvik;
    if (size == 0)
        return 0;
    const std::size_t chunk = std::size_t(input[0] % 64) + 1;
    const std::span<const std::uint8_t> stream(input + 1, size - 1);
    ANTFrameParser parser;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        const auto slice = stream.subspan(at, std::min(chunk, stream.size() - at));
        for (const ANTMessage& message : parser.append(slice)) {
            ANTFrameParser again;
            const auto reframed = again.append(message.bytes());
            if (reframed.size() != 1 || reframed[0] != message)
                broken("a parsed message does not frame back to itself");
            if (const auto data = ANTDataMessage::from(message))
                decodePages(*data);
        }
        if (parser.buffer.size() >= 259)
            broken("the parser kept more than one partial frame");
    }
    return 0;
}
