#pragma once

#include "devices/TrainerSample.h"
#include "world_session/NearbyRiderRow.h"
#include "world_session/WorldRemoteRider.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// The short list of the riders nearest the local rider on the course, furthest ahead first, with
// the local rider among them, and the loop-aware gap it measures with.
struct NearbyRiders {
    static constexpr std::size_t shown = 8;

    struct Inputs {
        const std::vector<WorldRemoteRider>* riders = nullptr;
        const std::map<uint32_t, std::string>* names = nullptr;
        const std::map<uint32_t, std::string>* countries = nullptr;
        const std::map<uint32_t, double>* efforts = nullptr;
        const std::map<uint32_t, std::string>* userIDs = nullptr;
        const std::set<uint32_t>* rookies = nullptr;
        double localDistance = 0;
        std::optional<double> loopLength;
        std::optional<std::string> ownCountry;
        std::optional<double> ownEffort;
        bool ownRookie = false;
        std::optional<uint32_t> pinned;
    };
    static std::vector<NearbyRiderRow> rows(const Inputs& in);
    // remote - local, folded into -L/2 ... L/2 on a loop of length L.
    static double gap(double remote, double local, std::optional<double> loopLength);
    // W/kg of the latest sample: 0 while paused, none without power; the weight clamped to
    // 35 ... 250 kg, 75 kg when it is not a number.
    static std::optional<double> ownEffort(const std::optional<TrainerSample>& sample, bool paused, double weightKG);
};

} // namespace tarvik
