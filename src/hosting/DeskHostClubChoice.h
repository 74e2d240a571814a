#pragma once

#include "events/DeskClubOverview.h"
#include "events/DeskHostDraft.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// A club the host may host a ride as, in the who row's picker: the clubs the rider runs (owner or
// admin), each with its badge and member count and whether the draft is hosted as it.
struct DeskHostClubChoice {
    std::string id;
    std::string name;
    std::string initials;
    std::uint32_t color = 0; // 0xRRGGBB
    std::string logo;        // empty: the badge shows the initials
    std::string members;
    bool selected = false;

    bool operator==(const DeskHostClubChoice&) const = default;

    static std::vector<DeskHostClubChoice> of(const std::vector<DeskClubOverview>& clubs, const DeskHostDraft& draft);
    // The chosen club among them; none for hosting as the rider, also for a club no longer run.
    static std::optional<DeskHostClubChoice> chosen(const std::vector<DeskHostClubChoice>& choices);
    // Who hosts: the chosen club's name, else "Me".
    static std::string hostName(const std::vector<DeskHostClubChoice>& choices);
};

} // namespace tarvik
