/*
 * Registers one handler for both joining and leaving a ride, which edits the stored ride's list of
 * rider ids in place, persists the state and answers the ride as the rider now sees it. Repeating
 * a PUT or DELETE leaves the list as it is and still succeeds.
 */
#include "localbackend/LocalEventSignUps.h"

#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalClubs.h"
#include "localbackend/LocalEvents.h"

#include <algorithm>

namespace tarvik::localbackend {

void LocalEventSignUps::install(LocalBackend& backend)
{
    LocalBackend* server = &backend;
    for (const QByteArray& method : {QByteArray("PUT"), QByteArray("DELETE")}) {
        const bool joining = method == "PUT";
        backend.route(method, "v1/events/{id}/going", [server, joining](LocalRequest& r) {
            const auto me = server->get<LocalAccounts>().userOf(r);
            if (!me)
                return LocalResponse::error(401, "unauthorized");
            // A ride any rider can see, or one of the own rides of a club the rider is in.
            Json* club = nullptr;
            // The id of a later date, such as a_on_20300105, is cut to "a" and finds the whole
            // series, so signing up for one date signs up for them all.
            Json* event = server->get<LocalEvents>().find(r.param("id"));
            if (!event)
                event = server->get<LocalClubs>().ride(r.param("id"), *me, &club);
            if (!event)
                return LocalResponse::error(404, "not_found");
            Json& riders = (*event)["riders"];
            if (!riders.is_array())
                riders = Json::array();
            const auto mine = std::find(riders.begin(), riders.end(), Json(*me));
            if (joining && mine == riders.end()) {
                // Checked only for a rider not yet listed, so a repeated PUT on a full ride is not
                // refused. With 2 spots the second rider gets in (1 >= 2 is false) and the third
                // gets 409; without an integer "spots" there is no limit.
                const auto spots = event->find("spots");
                if (spots != event->end() && spots->is_number_integer() &&
                    static_cast<int64_t>(riders.size()) >= spots->get<int64_t>())
                    return LocalResponse::error(409, "full");
                riders.push_back(*me);
            } else if (!joining && mine != riders.end()) {
                riders.erase(mine);
            }
            server->persist();
            if (club)
                return LocalResponse::of(Json {{"event", server->get<LocalClubs>().shownRide(*club, *event, *me)}});
            return LocalResponse::of(Json {{"event", server->get<LocalEvents>().shownTo(*event, *me)}});
        });
    }
}

} // namespace tarvik::localbackend
