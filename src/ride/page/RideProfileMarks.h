/*
 * Declares value types and static functions, so a caller needs no object and passes in the data,
 * the selection and the mapping to x. The types compare by value, which lets a caller tell whether
 * a result has changed. Two units occur side by side: markers carry seconds, whereas bands carry x
 * positions.
 */
#pragma once

#include "ride/analysis/RideAnalysis.h"
#include "ride/page/DeskRideProfileData.h"
#include "ride/page/RidePageInk.h"
#include "ride/page/RidePageSelection.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The marks of the ride profile chart: the readout under the cursor, the interval badges and
// the lit bands.
struct RideProfileMarks {
    struct Marker {
        std::string number;
        // The interval's midpoint in whole seconds, where the badge stands: 100 to 205 gives 152.
        int second = 0;
        std::optional<RideTargetShare> share;
        // In the result of markers this is set only where share is set too.
        std::optional<std::string> fade;
        int fadeStart = 0;
        bool operator==(const Marker&) const = default;
    };
    struct ReadoutRow {
        RidePageInk ink;
        std::string label;
        std::string value;
        // Filled by readout for the power row alone.
        std::optional<RideTargetShare> share;
        bool operator==(const ReadoutRow&) const = default;
    };
    struct Readout {
        std::string title;
        std::string time;
        std::vector<ReadoutRow> rows;
        bool operator==(const Readout&) const = default;
    };
    struct Band {
        double lower = 0;
        double upper = 0;
        bool operator==(const Band&) const = default;
    };

    static Readout readout(int second, const DeskRideProfileData& data, const std::vector<RideStep>& steps,
                           const std::vector<RideBlock>& blocks, const TrainingZoneSet& zones);
    static double readoutY(const DeskRidePlotFrame& frame, std::optional<int> ftp);
    static std::vector<Marker> markers(const RideAnalysis& analysis, const std::function<double(int)>& x);
    // No value means that no source supplied ranges; an empty list can still come back from the
    // highlight.
    static std::optional<std::vector<RideSecondRange>> lit(const std::optional<std::vector<RideSecondRange>>& highlight,
                                                           const std::optional<RidePageSelection>& selection,
                                                           const std::optional<RideSecondRange>& dragged, bool tools);
    static std::vector<Band> tidy(std::vector<Band> bands);
};

} // namespace tarvik
