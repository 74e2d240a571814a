/*
 * Reads a rider for events and join requests, where only the id and name are required.
 */
#include "events/DeskAPIPerson.h"

#include "account/VelmoraWire.h"
#include "foundation/Json.h"

#include <cmath>

namespace tarvik {

DeskAPIPerson DeskAPIPerson::fromJson(const Json& j)
{
    DeskAPIPerson person;
    person.id = json::get<std::string>(j, "id");
    person.name = json::get<std::string>(j, "name");
    person.image = velmorawire::getOptionalURL(j, "image");
    person.country = json::getOptional<std::string>(j, "country");
    person.ftpWkg = json::getOptional<double>(j, "ftpWkg");
    // Checked only when a value was sent. Infinity or NaN fails the whole person, while zero and
    // negative numbers pass this test.
    if (person.ftpWkg && !std::isfinite(*person.ftpWkg))
        throw JsonError("Expected a finite number.", "ftpWkg");
    return person;
}

} // namespace tarvik
