// The store's club changes: creating and joining, answering requests, roles, ownership, members,
// leaving and the logo.

#include "events/store/DeskSocial.h"

#include "account/VelmoraSyncError.h"
#include "events/DeskSocialRefusal.h"
#include "events/live/DeskClubsClient.h"
#include "events/live/DeskSocialService.h"
#include "foundation/Sha256.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "foundation/Uuid.h"

#include <QCollator>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <exception>
#include <fstream>

namespace tarvik {

namespace {

// Goes through QString, so the text is read as UTF-8 and QChar's idea of white space decides what
// is cut. White space inside stays: "  Night Owls \n" becomes "Night Owls".
std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// Makes a code for a preview club in the form a page shows. The letters come from
// DeskSocial::codeLetters, and one letter can turn up several times.
std::string previewCode()
{
    const std::string letters = DeskSocial::codeLetters;
    std::string code;
    for (int i = 0; i < 8; ++i) {
        // The dash goes in ahead of the fifth letter, so eight draws give nine characters. join
        // counts eight because it measures the code after normalizedCode.
        if (i == 4)
            code += '-';
        // bounded(n) gives 0 to n - 1, so the draw is a valid index as long as codeLetters is not
        // empty.
        code += letters[QRandomGenerator::global()->bounded(static_cast<int>(letters.size()))];
    }
    return code;
}

} // namespace

// Waits for the backend before the list changes, unlike the quick changes below, because the
// club's id comes with the answer. Without a service or a session it throws, and a failed call
// passes its exception to whoever awaits the task. The arguments are taken by value so that they
// live in the coroutine across the wait.
QCoro::Task<> DeskSocial::createClub(std::string name, std::string place, std::optional<std::string> about, uint32_t color)
{
    name = trimmed(name);
    place = trimmed(place);
    // An about text of white space alone counts as none: "   " trims to "" and is reset, so the
    // service gets nullopt and not an empty string.
    if (about) {
        about = trimmed(*about);
        if (about->empty())
            about.reset();
    }
    // With no backend to open the club from, a preview builds it whole and marks it loaded, with
    // the rider as owner and single member. It goes to the end of the list without sorting.
    if (preview) {
        DeskClubOverview made;
        made.club.id = Uuid::random().toString();
        made.club.name = name;
        made.club.place = place;
        made.club.color = color;
        made.club.about = about;
        made.club.memberCount = 1;
        made.club.role = DeskClubRole::owner;
        made.club.code = previewCode();
        // The rider's own row carries the id "me" in place of a user id. transferOwnership relies
        // on that to find it.
        made.members.push_back({"me", StringTable::lookup("You"), previewInitials, DeskClubRole::owner, std::nullopt});
        made.loaded = true;
        // Copied out now because the next line moves from made, after which its id can't be relied
        // on.
        const std::string id = made.club.id;
        clubList.push_back(std::move(made));
        emit clubsChanged();
        setSelectedClubID(id);
        co_return;
    }
    const std::optional<VelmoraSession> current = session();
    if (!service || !current)
        throw VelmoraSyncError::message(StringTable::lookup("Sign in to create a club."));
    // The store can be destroyed during the wait, which turns this pointer null. The session and
    // generation from before the wait let isCurrent tell whether the answer still belongs to the
    // store's present state.
    const QPointer<DeskSocial> self(this);
    const int64_t atGeneration = generation;
    // Holding a share of the service keeps it alive for the whole call, even if the store is given
    // another one meanwhile.
    const std::shared_ptr<const DeskSocialService> calls = service;
    const DeskAPIClub created = co_await calls->createClub(name, place, about, color, *current);
    // self is tested first, since isCurrent is itself a call on the store.
    if (!self || !isCurrent(*current, atGeneration))
        co_return;
    DeskClubOverview made;
    made.club = DeskClub::fromAPI(created, {});
    // Sorting happens on a copy, which setClubs then takes over in one step.
    std::vector<DeskClubOverview> list = clubList;
    list.push_back(std::move(made));
    QCollator byName;
    byName.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort is stable, so clubs whose names compare equal keep their order and the new club
    // lands behind them.
    std::stable_sort(list.begin(), list.end(), [&byName](const DeskClubOverview& a, const DeskClubOverview& b) {
        return byName.compare(QString::fromStdString(a.club.name), QString::fromStdString(b.club.name)) < 0;
    });
    setClubs(std::move(list));
    // The choice follows setClubs so that the id is already in the list; selectedClub shows the
    // first club for an id it can't find.
    setSelectedClubID(created.id);
}

// Gives every result back as an outcome: the club's name on success, the reason otherwise.
// Refusals and errors from the call end here and don't reach the caller as exceptions. clubList
// stays as it is, since joining is a request that still needs an answer.
QCoro::Task<DeskSocial::JoinOutcome> DeskSocial::join(std::string code)
{
    // Typed and stored codes meet in one form, so "hrbr-2345" and "HRBR-2345" count as the same
    // eight characters.
    const std::string normal = DeskClubsClient::normalizedCode(code);
    // Comes before the preview and session checks, so a code of the wrong length gets this answer
    // even when signed out. The 8LL matches the %lld in the text.
    if (normal.size() != 8)
        co_return JoinOutcome {false, formatText(StringTable::lookup("Codes have %lld letters and numbers, like ABCD-2345."), 8LL)};
    if (preview) {
        for (const DeskClubOverview& overview : clubList)
            if (DeskClubsClient::normalizedCode(overview.club.code) == normal)
                co_return JoinOutcome {false, StringTable::lookup("You're already in this club.")};
        // Any other code of the right length succeeds in a preview, with a fixed name and no
        // change to the list.
        co_return JoinOutcome {true, "Tallinn Tempo"};
    }
    const std::optional<VelmoraSession> current = session();
    if (!service || !current)
        co_return JoinOutcome {false, StringTable::lookup("Sign in to join a club.")};
    const std::shared_ptr<const DeskSocialService> calls = service;
    try {
        const DeskAPIClubRef club = co_await calls->joinClub(normal, *current);
        co_return JoinOutcome {true, club.name};
    } catch (const DeskSocialRefusal& refusal) {
        // The status decides before the code does, so a 404 reads as an unknown club code whatever
        // else the refusal carries. A refusal matching none of the three cases keeps its own
        // description.
        if (refusal.status == 404)
            co_return JoinOutcome {false, StringTable::lookup("No club has that code. Check it and try again.")};
        if (refusal.code == "already_member")
            co_return JoinOutcome {false, StringTable::lookup("You're already in this club.")};
        if (refusal.code == "already_requested")
            co_return JoinOutcome {false, StringTable::lookup("You've already asked to join. A club admin will let you in.")};
        co_return JoinOutcome {false, refusal.description()};
    } catch (const std::exception& error) {
        co_return JoinOutcome {false, error.what()};
    }
}

// Changes the club at once and asks the backend afterwards. The result is the running task, or
// nullopt when there is nothing to wait for: an unknown club, a request that is no longer there,
// or a preview. The rider's right to answer isn't checked here; a refusal by the backend brings
// the old club back.
std::optional<QCoro::Task<>> DeskSocial::answerRequest(const std::string& clubID, const std::string& memberID, bool accept)
{
    DeskClubOverview* club = editable(clubID);
    if (!club)
        return std::nullopt;
    auto& requests = club->club.requests;
    const auto asking = std::find_if(requests.begin(), requests.end(), [&memberID](const DeskClubMember& m) { return m.id == memberID; });
    if (asking == requests.end())
        return std::nullopt;
    // Both copies must come before the erase: before is what the undo restores, and asking points
    // into the vector that erase_if is about to change.
    const DeskClubOverview before = *club;
    const DeskClubMember joining = *asking;
    std::erase_if(requests, [&memberID](const DeskClubMember& m) { return m.id == memberID; });
    if (accept) {
        club->members.push_back(joining);
        ++club->club.memberCount;
    }
    emit clubsChanged();
    if (preview)
        return std::nullopt;
    const QPointer<DeskSocial> self(this);
    // The undo goes in first, the call second. The call is a coroutine lambda whose captures live
    // in the lambda object, not in the coroutine's frame, so that object must outlive the call.
    return send([self, before] { if (self) self->restore(before); },
                [self, clubID, memberID, accept](std::shared_ptr<const DeskSocialService> calls,
                                                 VelmoraSession session) -> QCoro::Task<FollowUp> {
                    if (!accept) {
                        co_await calls->ignoreRequest(clubID, memberID, session);
                        co_return FollowUp {};
                    }
                    const DeskAPIMember member = co_await calls->acceptRequest(clubID, memberID, session);
                    // The quick row was made from the request; the backend's row replaces it.
                    // fromAPI gets the user id so that it can give the rider's own row the id
                    // "me".
                    co_return [self, clubID, memberID, row = DeskClubMember::fromAPI(member, session.userID)] {
                        if (self)
                            self->updateMember(clubID, memberID, [&row](DeskClubMember& m) { m = row; });
                    };
                });
}

// Moves a member between admin and member. The owner's row is turned down as well, so this can't
// leave a club without its owner.
std::optional<QCoro::Task<>> DeskSocial::setRole(const std::string& clubID, const std::string& memberID, DeskClubRole role)
{
    // Ownership moves only by handing it over.
    if (role == DeskClubRole::owner)
        return std::nullopt;
    const DeskClubOverview* club = overview(clubID);
    if (!club)
        return std::nullopt;
    const auto member = std::find_if(club->members.begin(), club->members.end(), [&memberID](const DeskClubMember& m) { return m.id == memberID; });
    if (member == club->members.end() || member->role == DeskClubRole::owner)
        return std::nullopt;
    // Kept as a value, because updateMember changes the very row that member points to.
    const DeskClubRole was = member->role;
    updateMember(clubID, memberID, [role](DeskClubMember& m) { m.role = role; });
    if (preview)
        return std::nullopt;
    const QPointer<DeskSocial> self(this);
    // The undo sets back this one role and not the whole club, so other changes made during the
    // call survive a refusal.
    return send([self, clubID, memberID, was] { if (self) self->updateMember(clubID, memberID, [was](DeskClubMember& m) { m.role = was; }); },
                [self, clubID, memberID, role](std::shared_ptr<const DeskSocialService> calls,
                                               VelmoraSession session) -> QCoro::Task<FollowUp> {
                    const DeskAPIMember changed = co_await calls->setRole(clubID, memberID, role, session);
                    co_return [self, clubID, memberID, row = DeskClubMember::fromAPI(changed, session.userID)] {
                        if (self)
                            self->updateMember(clubID, memberID, [&row](DeskClubMember& m) { m = row; });
                    };
                });
}

std::optional<QCoro::Task<>> DeskSocial::transferOwnership(const std::string& clubID, const std::string& memberID)
{
    DeskClubOverview* club = editable(clubID);
    // The club's role is the rider's own role in it, so this lets just the owner through, and not
    // to hand the club to themselves.
    if (!club || club->club.role != DeskClubRole::owner || memberID == "me")
        return std::nullopt;
    const auto member = std::find_if(club->members.begin(), club->members.end(), [&memberID](const DeskClubMember& m) { return m.id == memberID; });
    if (member == club->members.end())
        return std::nullopt;
    const DeskClubOverview before = *club;
    // Three places have to agree: the new owner's row, the rider's own row, and the rider's role
    // on the club.
    member->role = DeskClubRole::owner;
    for (DeskClubMember& m : club->members)
        if (m.id == "me")
            m.role = DeskClubRole::admin;
    club->club.role = DeskClubRole::admin;
    emit clubsChanged();
    if (preview)
        return std::nullopt;
    const QPointer<DeskSocial> self(this);
    return send([self, before] { if (self) self->restore(before); },
                [self, clubID, memberID](std::shared_ptr<const DeskSocialService> calls, VelmoraSession session) -> QCoro::Task<FollowUp> {
                    const DeskAPIClub changed = co_await calls->transferOwnership(clubID, memberID, session);
                    co_return [self, clubID, changed] {
                        if (!self)
                            return;
                        // The club is looked up again because the list may have changed during the
                        // wait, which would leave the earlier pointer dangling.
                        if (DeskClubOverview* now = self->editable(clubID)) {
                            // fromAPI takes the requests as a separate argument, so the present
                            // ones are handed back in; with an empty list the club would lose
                            // them.
                            now->club = DeskClub::fromAPI(changed, now->club.requests);
                            emit self->clubsChanged();
                        }
                    };
                });
}

std::optional<QCoro::Task<>> DeskSocial::removeMember(const std::string& clubID, const std::string& memberID)
{
    DeskClubOverview* club = editable(clubID);
    if (!club)
        return std::nullopt;
    const bool removable = std::any_of(club->members.begin(), club->members.end(),
                                       [&memberID](const DeskClubMember& m) { return m.id == memberID && m.role != DeskClubRole::owner; });
    if (!removable)
        return std::nullopt;
    const DeskClubOverview before = *club;
    std::erase_if(club->members, [&memberID](const DeskClubMember& m) { return m.id == memberID; });
    // The count is a field of its own beside the member rows and can differ from them, so it is
    // held at zero: 0 - 1 gives 0.
    club->club.memberCount = std::max(0, club->club.memberCount - 1);
    emit clubsChanged();
    if (preview)
        return std::nullopt;
    const QPointer<DeskSocial> self(this);
    return send([self, before] { if (self) self->restore(before); },
                [clubID, memberID](std::shared_ptr<const DeskSocialService> calls, VelmoraSession session) -> QCoro::Task<FollowUp> {
                    co_await calls->removeMember(clubID, memberID, session);
                    co_return FollowUp {};
                });
}

// An owner can't leave. After transferOwnership the role is admin, and then leaving goes through.
std::optional<QCoro::Task<>> DeskSocial::leave(const std::string& clubID)
{
    const auto found = std::find_if(clubList.begin(), clubList.end(), [&clubID](const DeskClubOverview& o) { return o.club.id == clubID; });
    if (found == clubList.end() || found->club.role == DeskClubRole::owner)
        return std::nullopt;
    // Position and copy are taken before the erase, which invalidates found. A refusal puts the
    // club back where it was: the second club has position 1 and returns there.
    const std::size_t position = static_cast<std::size_t>(found - clubList.begin());
    const DeskClubOverview before = *found;
    clubList.erase(found);
    // With no choice left, selectedClub shows the first of the remaining clubs.
    if (chosenClub == clubID)
        setSelectedClubID(std::nullopt);
    emit clubsChanged();
    emit eventsChanged();
    if (preview)
        return std::nullopt;
    opened.erase(clubID);
    const QPointer<DeskSocial> self(this);
    return send([self, before, position] { if (self) self->restore(before, position); },
                [self, clubID](std::shared_ptr<const DeskSocialService> calls, VelmoraSession session) -> QCoro::Task<FollowUp> {
                    co_await calls->leaveClub(clubID, session);
                    // The answer brings no rows to merge, so the lists are loaded again.
                    co_return [self] {
                        if (self)
                            self->startRefresh();
                    };
                });
}

// Shows the new logo from a local file while the backend is still being asked; nullopt takes the
// logo away. The file is written before the club changes, so an open or write that fails throws
// with the club untouched. This is no coroutine, so that exception reaches the caller directly and
// not through the task.
std::optional<QCoro::Task<>> DeskSocial::setLogo(const std::string& clubID, std::optional<QByteArray> png)
{
    DeskClubOverview* club = editable(clubID);
    if (!club)
        return std::nullopt;
    const std::optional<std::string> was = club->club.logoURL;
    std::optional<std::string> logo;
    if (png) {
        // Each logo is a new file, so a page still showing the old one never reads a half-written one.
        const std::filesystem::path folder =
            logoFolder.empty() ? std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString()) / "ClubLogos"
                               : logoFolder;
        // Private to the rider: a club's logo tells which clubs they belong to.
        std::filesystem::create_directories(folder);
        // Set on every save, because create_directories leaves an existing folder's rights alone
        // and a new one gets them from the process's umask.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
        // The name comes from a digest of the backend's club id, never the id itself, so no id
        // can name a place outside the folder.
        const std::filesystem::path file = folder / (Sha256::hexOf(clubID).substr(0, 32) + "-" + Uuid::random().toString() + ".png");
        QFile out(QString::fromStdString(file.string()));
        // NewOnly fails if the file exists, so an earlier logo isn't overwritten. Passing the
        // rights to open applies them as the file is created, with no moment in which others could
        // read it.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            out.write(*png) != png->size())
            throw VelmoraSyncError::message(out.errorString().toStdString());
        // Closing flushes what QFile still buffers before a page is told of the path.
        out.close();
        logo = "file://" + file.string();
    }
    club->club.logoURL = logo;
    emit clubsChanged();
    if (preview)
        return std::nullopt;
    const QPointer<DeskSocial> self(this);
    // Shared by the undo and the follow-up. It touches the logo alone and does nothing if the
    // store or the club has gone by then.
    const auto setTo = [self, clubID](std::optional<std::string> value) {
        if (!self)
            return;
        if (DeskClubOverview* now = self->editable(clubID)) {
            now->club.logoURL = std::move(value);
            emit self->clubsChanged();
        }
    };
    return send([setTo, was] { setTo(was); },
                [setTo, clubID, png](std::shared_ptr<const DeskSocialService> calls, VelmoraSession session) -> QCoro::Task<FollowUp> {
                    const DeskAPIClub changed = co_await calls->setLogo(clubID, png, session);
                    // The local file's address gives way to the one the backend returned, or to
                    // none after a removal.
                    co_return [setTo, logo = changed.logoUrl] { setTo(logo); };
                });
}

// The tasks these methods return are dropped here, which doesn't stop them: a QCoro::Task starts
// when it is called and runs on without being awaited. leave needs just the club, so member plays
// no part in it.
void DeskSocial::perform(DeskClubMember::Action action, const DeskClubMember& member, const DeskClub& club)
{
    switch (action) {
    case DeskClubMember::Action::makeAdmin: setRole(club.id, member.id, DeskClubRole::admin); return;
    case DeskClubMember::Action::removeAdmin: setRole(club.id, member.id, DeskClubRole::member); return;
    case DeskClubMember::Action::transferOwnership: transferOwnership(club.id, member.id); return;
    case DeskClubMember::Action::remove: removeMember(club.id, member.id); return;
    case DeskClubMember::Action::leave: leave(club.id); return;
    }
}

} // namespace tarvik
