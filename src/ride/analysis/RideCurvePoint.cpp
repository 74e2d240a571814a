/*
 * Writes a curve point to JSON and reads it back under the same two keys, seconds and watts.
 */
#include "foundation/Json.h"
#include "ride/analysis/RideCurvePoint.h"

namespace tarvik {

Json RideCurvePoint::toJson() const
{
    Json j;
    json::put(j, "seconds", seconds);
    json::put(j, "watts", watts);
    return j;
}

RideCurvePoint RideCurvePoint::fromJson(const Json& j)
{
    return {json::get<int>(j, "seconds"), json::get<double>(j, "watts")};
}

} // namespace tarvik
