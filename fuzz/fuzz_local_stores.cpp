// Fuzz target: the JSON the rider's stores keep, read back from text another run, another version
// or a damaged disk may have left. The first byte picks the record or the store; the rest is the
// stored text. A record that reads must write text that reads back to the same text; a store that
// holds the text either loads, loads its default or refuses with its own error, and never stops.
// Covered: ride page presets, own and imported workouts, the library cache, the upload outbox and
// its older ledger, the sign-in records, scheduled workouts, training zones, the FTP history and
// the ride history's JSON columns (devices, render figures).
#include "FuzzInput.h"
#include "RecordRoundTrip.h"
#include "account/sync/ScheduledWorkout.h"
#include "account/sync/ScheduledWorkoutsRepository.h"
#include "account/sync/VelmoraOutbox.h"
#include "account/sync/VelmoraSignInRecords.h"
#include "devices/RideDevice.h"
#include "foundation/Clock.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "library/LibraryCacheRepository.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "ride/page/RidePagePresetStore.h"
#include "ride/recording/RideRender.h"
#include "training/FTPHistory.h"
#include "training/TrainingZoneSet.h"
#include "training/TrainingZones.h"
#include "training/UserDefaultsFTPRepository.h"

#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace tarvik;
using fuzz::roundTrip;

class FixedClock final : public Clock {
public:
    Date now() const override { return Date::fromUnix(1.8e9); }
    double continuousSeconds() const override { return 0; }
};

// The zone sets are written through their codec, not as a record of their own.
struct ZoneSets {
    TrainingZoneSets sets;
    Json toJson() const { return JsonCodec<TrainingZoneSets>::toJson(sets); }
    static ZoneSets fromJson(const Json& j) { return {JsonCodec<TrainingZoneSets>::fromJson(j)}; }
};

std::shared_ptr<InMemoryKeyValueStore> holding(std::string_view key, std::string_view text)
{
    auto store = std::make_shared<InMemoryKeyValueStore>();
    store->write(key, text);
    return store;
}

// Runs a store's load; its own refusal is an Error.
template<class Load>
void loads(Load load)
{
    try {
        load();
    } catch (const Error&) {
        // fallback: a refusal is a right answer to fuzzed input.
    }
}

void store(std::uint8_t which, std::string_view text)
{
    const auto clock = std::make_shared<FixedClock>();
    switch (which % 8) {
    case 0: (void)RidePagePresetStore(holding(RidePagePresetStore::key, text)).load(); break;
    case 1: loads([&] { (void)LocalUserWorkoutsRepository(holding(LocalUserWorkoutsRepository::key, text), clock).load(); }); break;
    case 2:
        loads([&] { (void)LocalImportedWorkoutsRepository(holding(LocalImportedWorkoutsRepository::key, text), clock).load(); });
        break;
    case 3: loads([&] { (void)LibraryCacheRepository {holding(LibraryCacheRepository::key, text)}.load(); }); break;
    case 4: loads([&] { (void)ScheduledWorkoutsRepository {holding(ScheduledWorkoutsRepository::key, text), clock}.load(); }); break;
    case 5: {
        const auto zones = std::make_shared<TrainingZones>(holding(TrainingZones::setsKey, text), clock);
        (void)zones->sets();
        break;
    }
    case 6: loads([&] { (void)UserDefaultsFTPRepository(holding(UserDefaultsFTPRepository::historyKey, text)).load(); }); break;
    case 7: {
        const std::optional<std::string> column {std::string(text)};
        if (const auto devices = RideDevice::decode(column); devices && !RideDevice::column(*devices))
            fuzz::fail("a devices column that read cannot be written");
        (void)RideRender::decode(column);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const std::uint8_t which = input.byte();
    const std::string_view text = fuzz::FuzzInput::text(input.rest());
    switch (which % 16) {
    case 0: roundTrip<RidePagePresetStore::Saved>(text); break;
    case 1: roundTrip<LocalUserWorkoutsRepository::Entry>(text); break;
    case 2: roundTrip<LocalImportedWorkoutsRepository::Entry>(text); break;
    case 3: roundTrip<VelmoraOutbox>(text); break;
    case 4:
        try {
            (void)VelmoraLegacyLedger::fromJson(json::decode(text)).outbox();
        } catch (const Error&) {
            // fallback: a refusal is a right answer to fuzzed input.
        }
        break;
    case 5: roundTrip<VelmoraPendingSignInLink>(text); break;
    case 6: roundTrip<VelmoraInviteState>(text); break;
    case 7: roundTrip<VelmoraSavedInvite>(text); break;
    case 8: roundTrip<ScheduledWorkout>(text); break;
    case 9: roundTrip<ZoneSets>(text); break;
    case 10: roundTrip<FTPHistory>(text); break;
    case 11: roundTrip<RideDevice>(text); break;
    case 12: roundTrip<RideRender>(text); break;
    default: store(which / 16, text); break;
    }
    return 0;
}
