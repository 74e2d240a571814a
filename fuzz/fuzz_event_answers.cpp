// Fuzz target: the events and clubs answers as their clients read them. The first byte picks the
// call, the second the answer's status, the rest is the answer's body: the events from a day on,
// going to one or leaving it, reading, hosting, editing and cancelling one, and every clubs call.
// A call either comes back or fails with the client's own error (a social refusal included),
// and always ends.
#include "AnsweringLoader.h"
#include "FuzzInput.h"
#include "events/DeskSocialRefusal.h"
#include "events/live/DeskClubsClient.h"
#include "events/live/DeskEventsClient.h"

#include <memory>

namespace {

using namespace tarvik;
using fuzz::settle;

const VelmoraSession session {"token", "rider-1", "rider@example.test"};

bool socialRefusal(const std::exception& error) { return dynamic_cast<const DeskSocialRefusal*>(&error) != nullptr; }

void call(std::uint8_t which, const std::shared_ptr<fuzz::AnsweringLoader>& loader)
{
    const VelmoraClient client(QUrl(QStringLiteral("https://api.example.test/")), loader);
    const DeskEventsClient events(client);
    const DeskClubsClient clubs(client);
    const Date now = Date::fromUnix(1.8e9);
    DeskEventRequest request;
    request.title = "Ride";
    request.startAt = now;
    request.timeZone = "Europe/Ljubljana";
    request.routeID = "ec-slovenia-2026-mozjanca";
    switch (which % 17) {
    case 0: settle(events.events(now, std::nullopt, std::nullopt, session), socialRefusal); break;
    case 1: settle(events.setGoing("event-1", true, session), socialRefusal); break;
    case 2: settle(events.setGoing("event-1", false, session), socialRefusal); break;
    case 3: settle(clubs.clubs(session), socialRefusal); break;
    case 4: settle(clubs.acceptRequest("club-1", "rider-2", session), socialRefusal); break;
    case 5: settle(clubs.createClub("Club", "Ljubljana", std::nullopt, 0x336699, session), socialRefusal); break;
    case 6: settle(clubs.joinClub("ABCD-1234", session), socialRefusal); break;
    case 7: settle(clubs.club("club-1", session), socialRefusal); break;
    case 8: settle(clubs.ignoreRequest("club-1", "rider-2", session), socialRefusal); break;
    case 9: settle(clubs.setRole("club-1", "rider-2", DeskClubRole::admin, session), socialRefusal); break;
    case 10: settle(clubs.transferOwnership("club-1", "rider-2", session), socialRefusal); break;
    case 11: settle(clubs.leaveClub("club-1", session), socialRefusal); break;
    case 12: settle(clubs.setLogo("club-1", QByteArray("\x89PNG"), session), socialRefusal); break;
    case 13: settle(events.event("event-1", session), socialRefusal); break;
    case 14: settle(events.createEvent(request, session), socialRefusal); break;
    case 15: settle(events.updateEvent("event-1", request, session), socialRefusal); break;
    case 16: settle(events.cancelEvent("event-1", session), socialRefusal); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return tarvik::fuzz::answerOnce(data, size, call);
}
