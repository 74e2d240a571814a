#include "ride/courses/RouteError.h"

namespace tarvik {

std::string RouteError::description() const
{
    // Not meant for the rider: callers name the missing course in their own words.
    return "The course " + courseID + " is missing.";
}

} // namespace tarvik
