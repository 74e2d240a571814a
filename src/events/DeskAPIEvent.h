#pragma once

#include "events/DeskAPIClubRef.h"
#include "events/DeskAPIPerson.h"
#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One event, or one occurrence of a repeating series, as the backend sends it. Kinds,
// visibility, host kinds and repeat units stay texts; only the conversions read them, so an
// unknown one never fails a reply.
struct DeskAPIEvent {
    struct Host {
        std::string kind; // "user", "club", anything else: the service
        std::optional<DeskAPIPerson> user;
        std::optional<DeskAPIClubRef> club;
        bool operator==(const Host&) const = default;
    };
    struct Rule {
        int every = 1;
        std::string unit; // "month", anything else: weeks
        std::optional<std::string> timeZone;
        bool operator==(const Rule&) const = default;
    };

    std::string id;
    std::optional<std::string> seriesId;
    std::string title;
    std::string kind;
    Date startAt;
    std::optional<int> minutes;
    std::optional<int> laps;
    std::string routeId;
    std::optional<std::string> detail;
    std::optional<std::string> description;
    std::optional<bool> keepTogether;
    std::optional<std::string> workout;
    Host host;
    std::string visibility;
    std::optional<int> spots;
    std::optional<int> going;
    bool isGoing = false;
    std::optional<std::vector<DeskAPIPerson>> participants;
    std::optional<bool> canManage;
    std::optional<Rule> rule;

    bool operator==(const DeskAPIEvent&) const = default;

    static DeskAPIEvent fromJson(const Json& j);

    // One entry per repeating series: sorted by start (stable), each series kept at its
    // earliest occurrence, one-off events all kept.
    static std::vector<DeskAPIEvent> collapsingSeries(std::vector<DeskAPIEvent> events);
};

} // namespace tarvik
