// Fuzz target: the JSON records kept in the key-value and secure stores, read back from text
// another run (or another program) may have written. The first byte picks the record; a record
// that reads must write text that reads back to the same text.
#include "FuzzInput.h"
#include "RecordRoundTrip.h"
#include "app/RiderProfile.h"
#include "app/RiderRegistry.h"
#include "devices/RememberedDevice.h"
#include "ride/controller/ActiveRideSession.h"
#include "updates/UpdateTrustState.h"

#include <string_view>

using namespace tarvik;
using fuzz::roundTrip;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const std::uint8_t which = input.byte();
    const std::string_view text = fuzz::FuzzInput::text(input.rest());
    switch (which % 5) {
    case 0: roundTrip<RiderRegistry>(text); break;
    case 1: roundTrip<RiderProfile>(text); break;
    case 2: roundTrip<ActiveRideSession>(text); break;
    case 3: roundTrip<RememberedDevice>(text); break;
    case 4: roundTrip<UpdateTrustState>(text); break;
    }
    return 0;
}
