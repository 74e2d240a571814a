// Fuzz target: the JSON records kept in the key-value and secure stores, read back from text
// another run (or another program) may have written. The first byte picks the record; a record
// that reads must write text that reads back to the same text.
#include "FuzzInput.h"
#include "app/RiderProfile.h"
#include "app/RiderRegistry.h"
#include "devices/RememberedDevice.h"
#include "foundation/Error.h"
#include "foundation/Json.h"
#include "ride/controller/ActiveRideSession.h"
#include "updates/UpdateTrustState.h"

#include <string>
#include <string_view>

namespace {

using namespace tarvik;

template<class Record>
void roundTrip(std::string_view text)
{
    Json first;
    try {
        first = Record::fromJson(json::decode(text)).toJson();
    } catch (const Error&) {
        return;
    }
    std::string written;
    try {
        written = json::encode(first);
    } catch (const Error&) {
        return; // a value the dialect refuses to write, reported as such
    }
    std::string again;
    try {
        again = json::encode(Record::fromJson(json::decode(written)).toJson());
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n%s\n", error.description().c_str(), written.c_str());
        fuzz::fail("a written record does not read back");
    }
    if (again != written)
        fuzz::fail("a record's round trip is not stable");
}

} // namespace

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
