#pragma once

#include <string>
#include <vector>

namespace tarvik {

// One course that ships with the app, as the catalogue lists it.
struct CourseInfo {
    // A named climb of the course: where it begins, in metres from the start.
    struct NamedClimb {
        double startMeters = 0;
        std::string name;

        bool operator==(const NamedClimb&) const = default;
    };

    std::string id;       // also the base name of the course file
    std::string name;     // display name
    std::string fileName; // the English name; names shared by other riders are matched against it
    std::string shortName;
    std::string subtitle; // place line
    std::vector<std::string> credits;
    bool rideable = false;
    std::vector<NamedClimb> climbs;

    bool operator==(const CourseInfo&) const = default;
};

} // namespace tarvik
