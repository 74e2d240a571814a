// Fuzz target: the account backend's and the workout library's answers as the clients read them.
// The first byte picks the call, the second the answer's status, the rest is the answer's body,
// given to every request the call makes: sign-in and session, profile, weight, FTP history,
// integrations, activities and uploads, friends, the account's rows of scheduled and own
// workouts, and the library's workouts and likes. A call either comes back or fails with the
// client's own error, and always ends.
#include "AnsweringLoader.h"
#include "FuzzInput.h"
#include "account/client/VelmoraClient.h"
#include "account/client/VelmoraFriendsClient.h"
#include "account/sync/ScheduledWorkoutsRepository.h"
#include "foundation/Calendar.h"
#include "foundation/Clock.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/Uuid.h"
#include "library/AccountWorkouts.h"
#include "library/RemoteLibraryRepository.h"

#include <memory>
#include <optional>

namespace {

using namespace tarvik;
using fuzz::settle;

// Time that stands still, so that what a call does depends on the input alone and a failing input
// fails again when it is replayed.
class FixedClock final : public Clock {
public:
    Date now() const override { return Date::fromUnix(1.8e9); }
    // Two readings never differ, so no time passes between them for code that measures by this
    // clock.
    double continuousSeconds() const override { return 0; }
};

// The same for every call, so that only the answer varies. The library calls below, which take no
// session, name the same rider by its id.
const VelmoraSession session {"token", "rider-1", "rider@example.test"};

// Builds its clients anew for each input, so nothing carries over from an earlier one. They share
// one loader, so whichever client the chosen call belongs to gets the input's answer. The refusal
// `settle` hands back is dropped: this target does not hold a call's outcome to the answer's
// status, as fuzz_account_saves.cpp does through `checkStatusOutcome`.
void call(std::uint8_t which, const std::shared_ptr<fuzz::AnsweringLoader>& loader)
{
    // Shared rather than a local value because the two sync calls at the end take the pointer
    // itself; the friends client is built on the same object.
    const auto client = std::make_shared<VelmoraClient>(QUrl(QStringLiteral("https://api.example.test/")), loader);
    const VelmoraFriendsClient friends(*client);
    RemoteLibraryRepository library(QUrl(QStringLiteral("https://library.example.test/")), loader);
    const auto clock = std::make_shared<FixedClock>();
    // The modulus has to match the number of cases: a case added as 38 is never reached until it
    // becomes 39. Raising it also changes what stored inputs pick: a first byte of 40 means case 2
    // now and would mean case 1 then.
    switch (which % 38) {
    case 0: settle(client->exchange("code", "verifier")); break;
    case 1: settle(client->requestPolledSignInLink("rider@example.test", "state", "challenge", true)); break;
    case 2: settle(client->pollSignInLink("link-1", "verifier")); break;
    case 3: settle(client->startPhoneSignIn("device")); break;
    case 4: settle(client->pollPhoneSignIn({"qr-1", "https://example.test/qr", 2, "verifier"})); break;
    case 5: settle(client->reviewSignIn("rider@example.test", "123456")); break;
    case 6: settle(client->validateSession(session)); break;
    case 7: settle(client->requestAccess(session)); break;
    case 8: settle(client->begin(Uuid(), "ride.fit", session)); break;
    case 9: settle(client->activity("activity-1", session)); break;
    case 10: settle(client->activities(std::nullopt, session)); break;
    case 11: settle(client->activityDetail("activity-1", session)); break;
    case 12: settle(client->stravaExport("activity-1", session)); break;
    case 13: settle(client->requestStravaExport("activity-1", session)); break;
    case 14: settle(client->profile(session)); break;
    case 15: settle(client->latestWeight(session)); break;
    case 16: settle(client->ftpHistory(session)); break;
    case 17: settle(client->discordShareWkg(session)); break;
    case 18: settle(client->setDiscordShareWkg(true, session)); break;
    case 19: settle(client->integrationSnapshot(session)); break;
    case 20: settle(client->integrationAuthorizationURL(RideIntegration::strava, "tarvik://done", "challenge", session)); break;
    case 21: settle(client->integrationAthlete(RideIntegration::intervals, session)); break;
    case 22: settle(client->integrationZones(RideIntegration::intervals, session)); break;
    case 23: settle(client->supportsActivityStatus(session)); break;
    case 24: settle(friends.friends(session)); break;
    case 25: settle(friends.friendRequests(session)); break;
    case 26: settle(friends.rideSocialPreferences(session)); break;
    case 27: settle(friends.friendSuggestions(std::nullopt, session)); break;
    case 28: settle(friends.sendFriendRequest("rider-2", session)); break;
    case 29: settle(friends.friendInviteCode(false, session)); break;
    case 30: settle(friends.redeemFriendInvite("CODE1234", session)); break;
    case 31: settle(friends.friendRides("rider-2", session)); break;
    case 32: settle(library.fetchRows(std::nullopt, std::nullopt, 50, 0)); break;
    case 33: settle(library.likedWorkoutIDs("rider-1")); break;
    case 34: settle(library.setLike("workout-1", true, "rider-1")); break;
    case 35: settle(library.reportStart("workout-1", "rider-1")); break;
    case 36: {
        // The store is new and empty, so `load` below can find only what this sync wrote.
        const ScheduledWorkoutsRepository scheduled {std::make_shared<InMemoryKeyValueStore>(), clock};
        // A refused sync comes back from `settle` as a value and not as a throw, so the load below
        // runs after a failed sync too, and whatever that sync left in the store must still be
        // readable.
        settle(scheduled.sync(client, session, true, Calendar::fixed(0)));
        try {
            (void)scheduled.load();
        } catch (const Error&) {
            // Reached for an Error only; an exception of another type passes this catch and leaves
            // `call`.
            fuzz::fail("pulled scheduled workouts were stored unreadable");
        }
        break;
    }
    case 37: {
        const auto store = std::make_shared<InMemoryKeyValueStore>();
        // Both repositories stand on one store, so the rider's own workouts and the imported ones
        // are synced side by side in it, as of the same fixed time that the repositories' clock
        // gives.
        settle(AccountWorkouts::sync(LocalUserWorkoutsRepository(store, clock), LocalImportedWorkoutsRepository(store, clock),
                                     client, session, true, clock->now()));
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // `call` is handed over as a function. fuzz_account_saves.cpp passes its own to the same
    // `answerOnce`, so a change to how that splits the input reaches both targets and the inputs
    // stored for them.
    return tarvik::fuzz::answerOnce(data, size, call);
}
