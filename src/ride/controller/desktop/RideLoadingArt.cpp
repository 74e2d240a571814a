/*
 * Builds the picture's name by plain joining, so an empty id gives "ride-loading--day".
 */
#include "ride/controller/desktop/RideLoadingArt.h"

namespace tarvik {

std::string RideLoadingArt::file(std::string_view courseID, bool dark)
{
    std::string name = "ride-loading-";
    name += courseID;
    name += dark ? "-dark" : "-day";
    return name;
}

} // namespace tarvik
