// The members tab's actions: a member's popover, the question before a drastic action, the
// action itself, the answer to a join request, and the club's logo.

#include "DesktopClubsLogic.h"

#include "DeskClubRows.h"

#include "events/DeskClubMember.h"
#include "events/DeskClubOverview.h"
#include "events/store/DeskSocial.h"
#include "foundation/FailureNote.h"
#include "foundation/StringTable.h"

namespace tarvik {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// The popover's name of an action, and back.
QString actionName(DeskClubMember::Action action)
{
    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // a new action. `leave` breaks out to the final return, which gives every path a value.
    switch (action) {
    case DeskClubMember::Action::makeAdmin: return QStringLiteral("makeAdmin");
    case DeskClubMember::Action::removeAdmin: return QStringLiteral("removeAdmin");
    case DeskClubMember::Action::transferOwnership: return QStringLiteral("transferOwnership");
    case DeskClubMember::Action::remove: return QStringLiteral("remove");
    case DeskClubMember::Action::leave: break;
    }
    return QStringLiteral("leave");
}

// Searches through actionName(), so the two directions cannot drift apart. A new action must join
// this list too, or confirmation() and act() will treat its name as unknown.
std::optional<DeskClubMember::Action> actionNamed(const QString& name)
{
    for (const auto action : {DeskClubMember::Action::makeAdmin, DeskClubMember::Action::removeAdmin,
                              DeskClubMember::Action::transferOwnership, DeskClubMember::Action::remove, DeskClubMember::Action::leave})
        if (actionName(action) == name)
            return action;
    return std::nullopt;
}

QString actionIcon(DeskClubMember::Action action)
{
    switch (action) {
    case DeskClubMember::Action::makeAdmin: return QStringLiteral("user");
    case DeskClubMember::Action::removeAdmin: return QStringLiteral("minus");
    case DeskClubMember::Action::transferOwnership: return QStringLiteral("key");
    case DeskClubMember::Action::remove: return QStringLiteral("trash");
    case DeskClubMember::Action::leave: break;
    }
    return QStringLiteral("arrow-right");
}

// The pointer leads into overview.members and holds only while that list stays unchanged. Null
// means that no member has the id.
const DeskClubMember* memberOf(const DeskClubOverview& overview, const QString& memberID)
{
    const std::string id = memberID.toStdString();
    for (const auto& member : overview.members)
        if (member.id == id)
            return &member;
    return nullptr;
}

} // namespace

DeskClubMemberMenu DesktopClubsLogic::memberMenu(const QString& memberID) const
{
    if (!homeLogic)
        return {};
    const DeskClubOverview* shown = store()->selectedClub();
    const DeskClubMember* member = shown ? memberOf(*shown, memberID) : nullptr;
    if (!member)
        return {};
    DeskClubMemberMenu menu;
    // The actions offered depend on the role held in the shown club as well as on the member. The
    // last field is true for remove and leave alone.
    for (const auto action : member->actions(shown->club.role))
        menu.actions << DeskClubMemberAction {actionName(action), text(DeskClubMember::title(action)), actionIcon(action),
                                              action == DeskClubMember::Action::remove || action == DeskClubMember::Action::leave};
    menu.name = text(member->name);
    menu.initials = text(member->initials);
    // Only a plain member takes the label from the string table here; other roles use the label
    // from DeskClubRows.
    menu.role = member->role == DeskClubRole::member ? text(StringTable::lookup("Member")) : DeskClubRows::roleLabel(member->role);
    menu.riding = text(member->ridingLine().value_or(std::string()));
    // The note stands in for the buttons, so it is filled only when there is no action to offer.
    if (menu.actions.isEmpty())
        menu.note = text(member->note(shown->club).value_or(std::string()));
    return menu;
}

DeskClubConfirmation DesktopClubsLogic::confirmation(const QString& memberID, const QString& action) const
{
    if (!homeLogic)
        return {};
    const DeskClubOverview* shown = store()->selectedClub();
    const DeskClubMember* member = shown ? memberOf(*shown, memberID) : nullptr;
    const auto chosen = actionNamed(action);
    // An unknown action name or a member who has left gives an empty question.
    if (!member || !chosen)
        return {};
    const auto asked = member->confirmation(*chosen, shown->club);
    // Handing over ownership gets the "primary" style; every other action, making an admin
    // included, gets "danger".
    return {text(asked.title), text(asked.body), text(asked.button),
            *chosen == DeskClubMember::Action::transferOwnership ? QStringLiteral("primary") : QStringLiteral("danger")};
}

void DesktopClubsLogic::act(const QString& memberID, const QString& action)
{
    if (!homeLogic)
        return;
    // Member and action are looked up again from their names, because the club may have changed
    // since the popover opened. If either is gone, nothing happens.
    const DeskClubOverview* shown = store()->selectedClub();
    const DeskClubMember* member = shown ? memberOf(*shown, memberID) : nullptr;
    const auto chosen = actionNamed(action);
    if (!member || !chosen)
        return;
    // Copies: the store changes the club it was handed.
    const DeskClubMember who = *member;
    // Both copies must be made before perform(), as `member` and `shown` point into data that the
    // call changes.
    const DeskClub club = shown->club;
    store()->perform(*chosen, who, club);
}

bool DesktopClubsLogic::saveLogo(std::optional<QByteArray> png)
{
    if (!homeLogic)
        return false;
    const DeskClubOverview* shown = store()->selectedClub();
    // False here means that nothing was tried: no club is shown, or the rider cannot manage it.
    if (!shown || !shown->club.canManage())
        return false;
    // saveLogo() reports failure by its result, so a standard exception from the store is noted
    // and turned into false instead of travelling on to the caller.
    try {
        store()->setLogo(shown->club.id, std::move(png));
    } catch (const std::exception&) {
        FailureNote::caught("set club logo");
        return false;
    }
    return true;
}

void DesktopClubsLogic::answer(const QString& memberID, bool accept)
{
    if (!homeLogic)
        return;
    // Unlike act(), this does not search the club's members; the id goes to the store as given.
    if (const DeskClubOverview* shown = store()->selectedClub())
        store()->answerRequest(shown->club.id, memberID.toStdString(), accept);
}

} // namespace tarvik
