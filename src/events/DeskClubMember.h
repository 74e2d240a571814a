#pragma once

#include "events/DeskClubRole.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

struct DeskAPIMember;
struct DeskClub;

// One member of a club, or a rider asking to join one. The signed-in rider's own entry has the
// id "me".
struct DeskClubMember {
    // What a rider may do to a member from the member's popover.
    enum class Action { makeAdmin, removeAdmin, transferOwnership, remove, leave };
    // The question, explanation and confirming button that guard a drastic action.
    struct Confirmation {
        std::string title;
        std::string body;
        std::string button;
        bool operator==(const Confirmation&) const = default;
    };

    std::string id;
    std::string name;
    std::string initials;
    DeskClubRole role = DeskClubRole::member;
    // Absent while not riding; while riding the course's name, or empty when it is not shared.
    std::optional<std::string> ridingCourse;

    bool operator==(const DeskClubMember&) const = default;

    // The member as the backend sent it; the rider's own entry (id `you`) becomes "me".
    static DeskClubMember fromAPI(const DeskAPIMember& api, const std::optional<std::string>& you);

    // The name up to its first blank.
    std::string firstName() const;
    // None while not riding; "Riding" without a shared course, else "Riding · " and the course.
    std::optional<std::string> ridingLine() const;

    // The button title of an action.
    static std::string title(Action action);
    // What a viewer of that role may do to this row, in the order shown.
    std::vector<Action> actions(DeskClubRole viewer) const;
    // The line under the actions that explains what is not allowed; none when nothing needs it.
    std::optional<std::string> note(const DeskClub& club) const;
    // The texts that guard transferring ownership, removing and leaving.
    Confirmation confirmation(Action action, const DeskClub& club) const;
};

} // namespace tarvik
