#pragma once

#include <optional>
#include <string>

namespace tarvik {

// A rider's standing in a club: what the club pages offer them.
enum class DeskClubRole { owner, admin, member };

// One member of a club, or a rider asking to join one. The signed-in rider's own entry has the
// id "me".
struct DeskClubMember {
    std::string id;
    std::string name;
    std::string initials;
    DeskClubRole role = DeskClubRole::member;
    // Absent while not riding; while riding the course's name, or empty when no course is known.
    std::optional<std::string> ridingCourse;

    bool operator==(const DeskClubMember&) const = default;

    // The name up to its first blank.
    std::string firstName() const;
    // None while not riding; "Riding" without a course, else "Riding · " and the course.
    std::optional<std::string> ridingLine() const;
};

} // namespace tarvik
