/*
 * Builds club members from wire records and decides what a viewer may do to each, with the texts
 * that go along. fromAPI replaces the signed-in rider's id with "me", and actions and note rely on
 * that to recognise the viewer's own row. The viewer's role comes from outside the member: as an
 * argument to actions, and from the club in note.
 */
#include "events/DeskClubMember.h"
#include "social/DeskFriendInitials.h"

#include "events/DeskAPIMember.h"
#include "events/DeskAPIPerson.h"
#include "events/DeskClub.h"
#include "foundation/StringTable.h"
#include "ride/courses/RouteCatalog.h"

namespace tarvik {

DeskClubMember DeskClubMember::fromAPI(const DeskAPIMember& api, const std::optional<std::string>& you)
{
    DeskClubMember member;
    // Without a known `you` no row becomes "me", and the rider's own entry is treated like anyone
    // else's.
    member.id = you && *you == api.id ? std::string("me") : api.id;
    member.name = api.name;
    member.initials = deskFriendInitials(api.name);
    member.role = DeskClub::roleFromAPI(api.role);
    // An absent ridingCourse means not riding, an empty one riding without a shared course;
    // ridingLine depends on the difference.
    if (api.riding)
        member.ridingCourse = api.riding->course ? RouteCatalog::courseName(*api.riding->course) : std::string();
    return member;
}

std::string DeskClubMember::firstName() const
{
    const auto blank = name.find(' ');
    return blank == std::string::npos ? name : name.substr(0, blank);
}

std::optional<std::string> DeskClubMember::ridingLine() const
{
    if (!ridingCourse)
        return std::nullopt;
    if (ridingCourse->empty())
        return StringTable::lookup("Riding");
    return localizedText("Riding · %@", *ridingCourse);
}

std::string DeskClubMember::title(Action action)
{
    switch (action) {
    case Action::makeAdmin: return StringTable::lookup("Make admin");
    case Action::removeAdmin: return StringTable::lookup("Remove as admin");
    case Action::transferOwnership: return StringTable::lookup("Transfer ownership");
    case Action::remove: return StringTable::lookup("Remove from club");
    // Leave shares the final return, which also gives the function a result after the switch.
    case Action::leave: break;
    }
    return StringTable::lookup("Leave club");
}

std::vector<DeskClubMember::Action> DeskClubMember::actions(DeskClubRole viewer) const
{
    // The own row is settled before any role check, so nobody is offered to remove or demote
    // themselves. An owner gets nothing here, as note explains when others are in the club.
    if (id == "me")
        return viewer == DeskClubRole::owner ? std::vector<Action> {} : std::vector<Action> {Action::leave};
    if (role == DeskClubRole::owner)
        return {};
    if (viewer == DeskClubRole::owner)
        return {role == DeskClubRole::admin ? Action::removeAdmin : Action::makeAdmin, Action::transferOwnership, Action::remove};
    // Admins act on plain members only; another admin's row falls through to the empty list.
    if (viewer == DeskClubRole::admin && role == DeskClubRole::member)
        return {Action::makeAdmin, Action::remove};
    return {};
}

std::optional<std::string> DeskClubMember::note(const DeskClub& club) const
{
    if (id == "me" && club.role == DeskClubRole::owner) {
        // An owner alone in the club has nobody to hand it to, so the advice is left out.
        if (club.memberCount >= 2)
            return StringTable::lookup("You own this club. To leave it, make someone else the owner first.");
        return std::nullopt;
    }
    if (club.role == DeskClubRole::admin && role == DeskClubRole::admin)
        return StringTable::lookup("Only the owner can change admins.");
    return std::nullopt;
}

DeskClubMember::Confirmation DeskClubMember::confirmation(Action action, const DeskClub& club) const
{
    switch (action) {
    case Action::transferOwnership:
        return {localizedText("Make %@ the owner?", name), localizedText("You stay on as an admin. Only %@ can hand it back.", firstName()),
                StringTable::lookup("Transfer")};
    case Action::remove:
        return {localizedText("Remove %@?", name),
                localizedText("%@ leaves %@ and its rides. They can ask to join again.", firstName(), club.name),
                StringTable::lookup("Remove")};
    // The remaining actions get the leaving text, so makeAdmin and removeAdmin have no question of
    // their own here.
    default: break;
    }
    return {localizedText("Leave %@?", club.name), StringTable::lookup("Its rides leave your calendar. You can rejoin with the club code."),
            StringTable::lookup("Leave")};
}

} // namespace tarvik
