#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// A course file that could not be found or stored. It carries the course id and has no text of
// its own for the rider; callers that show it name the course themselves.
class RouteError : public Error {
public:
    enum class Kind { missing };

    static RouteError missing(std::string id) { return RouteError(Kind::missing, std::move(id)); }

    Kind kind() const { return errorKind; }
    const std::string& id() const { return courseID; }
    std::string description() const override;

    bool operator==(const RouteError& other) const
    {
        return errorKind == other.errorKind && courseID == other.courseID;
    }

private:
    RouteError(Kind kind, std::string id) : errorKind(kind), courseID(std::move(id)) {}

    Kind errorKind;
    std::string courseID;
};

} // namespace tarvik
