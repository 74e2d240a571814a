// Fuzz target: the Bluetooth control decoders: protobuf varints, the Zwift and OpenBikeControl
// controller decoders, FTMS capabilities and control point indications, Saris echoes and FE-C
// frames over Bluetooth. The first byte picks the decoder; the rest is a sequence of
// notifications, each led by its length.
#include "FuzzInput.h"
#include "devices/ControlCommandTrace.h"
#include "devices/TrainerServiceError.h"
#include "devices/ant/FECBLELink.h"
#include "devices/bluetooth/FTMSCapabilities.h"
#include "devices/bluetooth/FTMSControlSession.h"
#include "devices/bluetooth/OpenBikeControl.h"
#include "devices/bluetooth/Protobuf.h"
#include "devices/bluetooth/SarisControl.h"
#include "devices/bluetooth/ZwiftController.h"
#include "foundation/Error.h"
#include "testing/ManualScheduler.h"

namespace {

using namespace tarvik;

// Decodes one notification and checks what it reports against the pressed set on both sides of the
// call: an input must be missing from the set before and present in it after, so a button held
// across two notifications may be reported only for the first.
void buttons(ZwiftController::Decoder& decoder, std::span<const std::uint8_t> notification)
{
    // `auto` makes this a copy, which keeps the state from before `decode`. With a reference both
    // tests below would look at the same set, and every reported input would fail the check.
    const auto before = decoder.pressed;
    for (const ControllerInput& input : decoder.decode(notification)) {
        if (before.contains(input) || !decoder.pressed.contains(input))
            fuzz::fail("a controller reported a button that was not newly pressed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    // Taken modulo 6 wherever it is used, so every value picks a decoder: 9 gives 3, the FTMS
    // control session.
    const std::uint8_t which = input.byte();
    // The decoders are built once per input and live through the whole loop, so a later
    // notification meets the state that earlier ones left.
    ManualScheduler clock;
    ZwiftController::Decoder zwift;
    OpenBikeControl::Decoder openBike;
    FTMSCapabilities capabilities;
    FTMSControlSession session;
    FECBLELink fec {ControlCommandTrace(ControlCommandTrace::Link::fec, clock, [](const std::string&) {})};
    if (which % 6 == 3)
        (void)session.begin();
    if (which % 6 == 5)
        (void)fec.start(std::nullopt);
    while (!input.empty()) {
        // Lengths run from 0 to 63: a length byte of 69 asks for 5 bytes, and 0 or 64 for an empty
        // notification, so the decoders have to cope with that too.
        const auto notification = input.take(input.byte() % 64);
        switch (which % 6) {
        case 0:
            (void)Protobuf::varints(notification);
            (void)ZwiftController::modelFromManufacturerData(notification);
            break;
        case 1: buttons(zwift, notification); break;
        case 2:
            (void)openBike.decode(notification);
            // Checked after each notification, since the pressed set is kept from one to the next.
            if (openBike.pressed.size() > 14)
                fuzz::fail("OpenBikeControl holds buttons this app does not know");
            break;
        case 3:
            try {
                (void)session.receive(notification);
                // The notification's own first byte decides whether a timeout follows: 0x81 (129)
                // brings one, 0x80 (128) does not. The test for empty has to come first, as there
                // is no byte 0 to read otherwise. An Error from the timeout ends in the same catch
                // as one from `receive`.
                if (!notification.empty() && notification[0] % 3 == 0)
                    (void)session.timedOut();
            } catch (const Error&) {
                // A refusal the session cannot tolerate ends it; a new one starts.
                (void)session.begin();
            }
            break;
        case 4:
            capabilities.read(notification);
            capabilities.readFeature(notification);
            (void)capabilities.logLine();
            // Equal ends fail as well: a range from 100 to 100 is refused, and having no range at
            // all is fine.
            if (capabilities.powerRange && capabilities.powerRange->upper <= capabilities.powerRange->lower)
                fuzz::fail("a power range whose upper end is not above its lower end");
            (void)SarisControl::Echo::parse(notification);
            break;
        case 5:
            (void)FECBLELink::decode(notification);
            (void)fec.receive(notification);
            break;
        }
    }
    return 0;
}
