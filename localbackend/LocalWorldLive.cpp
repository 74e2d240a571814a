/*
 * Answers who is riding on a course by joining two sources: rider lists placed in the backend's
 * state and the members now connected to the world relay. Placed lists stay until replaced, while
 * relay riders are read afresh for a request that names a route. Without a route only the placed
 * lists are compared.
 */
#include "localbackend/LocalWorldLive.h"

#include "localbackend/LocalBackend.h"
#include "localbackend/LocalWorldRelay.h"

namespace tarvik::localbackend {

Json& LocalWorldLive::riders()
{
    Json& section = backend.section("worldLive");
    if (!section.is_object())
        section = Json::object();
    return section;
}

void LocalWorldLive::place(const std::string& routeID, int count)
{
    Json list = Json::array();
    // Three riders get the ids 1 to 3 at 0, 100 and 200. The list replaces the course's earlier
    // one, and a count of 0 leaves it empty.
    for (int i = 0; i < count; ++i)
        list.push_back(Json {{"id", i + 1}, {"d", 100.0 * i}, {"v", 8.5}, {"p", false}});
    riders()[routeID] = list;
}

void LocalWorldLive::install(LocalBackend& backend)
{
    auto shared = std::make_shared<LocalWorldLive>(backend);
    backend.provide(shared);
    shared->riders();
    backend.route("GET", "v1/world/live", [shared](LocalRequest& request) {
        const auto found = request.query.find(QStringLiteral("route"));
        if (found == request.query.end()) {
            // No course asked: the busiest one, or none while nobody rides.
            const Json* busiest = nullptr;
            std::string busiestID;
            for (const auto& [id, list] : shared->riders().items()) {
                // Only a strictly longer list wins, so on a tie the first one met stays. Empty
                // lists are passed over.
                if (list.is_array() && !list.empty() && (!busiest || list.size() > busiest->size())) {
                    busiest = &list;
                    busiestID = id;
                }
            }
            if (!busiest)
                return LocalResponse::of(Json {{"routeId", nullptr}, {"riders", Json::array()}});
            return LocalResponse::of(Json {{"routeId", busiestID}, {"riders", *busiest}});
        }
        const std::string route = found->second.toStdString();
        const Json& all = shared->riders();
        const auto placed = all.find(route);
        // A copy, so the relay riders added below do not end up in the stored state.
        Json riders = placed != all.end() ? *placed : Json::array();
        // The riders in the course's world on the relay count too, as they ride now.
        for (const Json& rider : shared->backend.get<LocalWorldRelay>().livePositions(route))
            riders.push_back(rider);
        return LocalResponse::of(Json {{"routeId", route}, {"riders", riders}});
    });
}

} // namespace tarvik::localbackend
