#include "stubs/RidingSummary.h"

namespace tarvik {

std::string_view toString(RidingSummary::Period period)
{
    switch (period) {
    case RidingSummary::Period::week: return "week";
    case RidingSummary::Period::month: return "month";
    case RidingSummary::Period::year: return "year";
    }
    return "week";
}

bool parse(std::string_view raw, RidingSummary::Period* out)
{
    for (auto period : {RidingSummary::Period::week, RidingSummary::Period::month, RidingSummary::Period::year}) {
        if (raw == toString(period)) {
            *out = period;
            return true;
        }
    }
    return false;
}

} // namespace tarvik
