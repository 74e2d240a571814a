/*
 * Carries a zone source's text to and from JSON without restricting its value.
 */
#include "training/ZoneSource.h"

#include "foundation/Json.h"

namespace tarvik {

Json ZoneSource::toJson() const
{
    return rawValue;
}

ZoneSource ZoneSource::fromJson(const Json& j)
{
    return {JsonCodec<std::string>::fromJson(j)};
}

} // namespace tarvik
