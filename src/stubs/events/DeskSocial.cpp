/*
 * Holds the events and the rider's clubs in memory, reloads them through the feed in service, and
 * shows most changes before the service has answered. A load runs from refresh() to fill() and on
 * to refreshClubs() and fillClubs(). A change made ahead of its reply keeps a copy of the old
 * state, alters the list, signals, sends, and on failure puts the copy back with a notice.
 * Coroutines that touch the object after a wait first check that it still exists and that
 * generation is the one they started with. Until setService() has given a feed and a clock,
 * nothing is loaded.
 */
#include "stubs/events/DeskSocial.h"

#include "foundation/Error.h"
#include "events/DeskEventFormat.h"
#include "events/DeskSocialRefusal.h"
#include "foundation/Sleep.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "events/live/DeskClubsClient.h"

#include <QPointer>

#include <algorithm>

#include <exception>

namespace tarvik {

void DeskSocial::setSelectedClubID(std::optional<std::string> id)
{
    if (id == selectedClub)
        return;
    selectedClub = std::move(id);
    emit selectedClubChanged();
}

void DeskSocial::fill(std::vector<DeskEvent> events, std::vector<DeskClubName> clubs)
{
    // Both lists are in place before the first signal, so a slot that reads events() and clubs()
    // sees them together. loadedChanged comes last and only on the first fill after a start or an
    // account change.
    eventList = std::move(events);
    clubList = std::move(clubs);
    setFailure(std::nullopt);
    emit eventsChanged();
    if (!isLoaded) {
        isLoaded = true;
        emit loadedChanged();
    }
}

std::optional<std::string> DeskSocial::clubName(const std::string& id) const
{
    for (const auto& club : clubList)
        if (club.id == id)
            return club.name;
    return std::nullopt;
}

std::string DeskSocial::hostName(const DeskEvent& event) const
{
    return DeskEventFormat::hostName(event, [this](const std::string& id) { return clubName(id); });
}

std::optional<DeskEvent> DeskSocial::event(const std::string& id) const
{
    for (const auto& event : eventList)
        if (event.id == id)
            return event;
    return std::nullopt;
}

void DeskSocial::setService(DeskSocialFeed value, std::shared_ptr<Scheduler> scheduler)
{
    service = std::move(value);
    clock = std::move(scheduler);
    // isSignedOut() is worked out from the feed, so replacing the feed can change its answer. No
    // load is started here.
    emit signedInChanged();
}

void DeskSocial::sessionDidChange()
{
    // The old lists go first, so that slots on signedInChanged no longer find the former account's
    // data.
    accountDidChange();
    emit signedInChanged();
}

void DeskSocial::setFailure(std::optional<std::string> value)
{
    if (failure == value)
        return;
    failure = std::move(value);
    emit loadErrorChanged();
}

QCoro::Task<> DeskSocial::refresh()
{
    if (isSignedOut() || !clock)
        co_return;
    // The wait below can outlast this object. The pointer turns null then, and it has to be tested
    // before generation, which is itself a member.
    const QPointer<DeskSocial> self(this);
    const int atGeneration = generation;
    // A copy in the coroutine's own frame keeps the function alive during the wait, even if
    // setService() replaces the feed meanwhile.
    const auto events = service.events;
    std::optional<std::vector<DeskEvent>> list;
    std::optional<std::string> error;
    try {
        list = co_await events(clock->now());
    } catch (const std::exception& thrown) {
        // Only noted here. Whether the error may be shown depends on the account check that
        // follows.
        error = thrown.what();
    }
    if (!self || generation != atGeneration)
        co_return;
    if (list) {
        setFailure(std::nullopt);
        // clubList is passed by value, so fill() gets a copy and puts the same clubs back while
        // the new ones are still to be loaded.
        fill(std::move(*list), clubList);
    } else {
        setFailure(error);
    }
    // Runs after a failed events load too; the two lists load independently.
    co_await refreshClubs();
}

QCoro::Task<> DeskSocial::keepFresh(CancelToken token)
{
    const QPointer<DeskSocial> self(this);
    co_await refresh();
    // Without a clock the loop ends after the first refresh. While signed out it keeps turning,
    // with refresh() returning at once, so loading picks up again on a later round once a rider is
    // signed in.
    while (self && !token.isCancelled() && self->clock) {
        // Holds the clock for the length of the sleep, whatever happens to the member.
        const std::shared_ptr<Scheduler> scheduler = self->clock;
        const bool slept = co_await sleepFor(*scheduler, refreshSeconds, token);
        if (!slept || !self)
            co_return;
        co_await self->refresh();
    }
}

void DeskSocial::accountDidChange()
{
    // Raised before any signal goes out. A load begun at generation 3 finds 4 when it resumes and
    // drops its result.
    ++generation;
    // Requests of the old account no longer block a sign-up by the new one for the same event id.
    sendingGoing.clear();
    setFailure(std::nullopt);
    eventList.clear();
    clubList.clear();
    overviewList.clear();
    emit clubsChanged();
    emit eventsChanged();
    setSelectedClubID(std::nullopt);
    if (isLoaded) {
        isLoaded = false;
        emit loadedChanged();
    }
}

// The pointer leads into overviewList and is good only until that list is next changed.
const DeskClubOverview* DeskSocial::club(const std::string& id) const
{
    for (const auto& overview : overviewList)
        if (overview.club.id == id)
            return &overview;
    return nullptr;
}

const DeskClubOverview* DeskSocial::shownClub() const
{
    // A selected id that is no longer among the clubs is not an error: the first club is shown
    // instead.
    if (selectedClub)
        if (const auto* chosen = club(*selectedClub))
            return chosen;
    return overviewList.empty() ? nullptr : &overviewList.front();
}

void DeskSocial::fillClubs(std::vector<DeskClubOverview> clubs)
{
    std::vector<DeskClubName> names;
    for (const auto& overview : clubs)
        names.push_back({overview.club.id, overview.club.name});
    // A reload that brings nothing new sends no signals. The names are compared as well because
    // fill() can set clubList on its own, leaving the two lists out of step.
    if (clubs == overviewList && names == clubList)
        return;
    overviewList = std::move(clubs);
    clubList = std::move(names);
    emit clubsChanged();
    // Club hosts are named from this list.
    emit eventsChanged();
}

QCoro::Task<> DeskSocial::refreshClubs()
{
    if (isSignedOut() || !clock || !service.clubs)
        co_return;
    const QPointer<DeskSocial> self(this);
    const int atGeneration = generation;
    const auto clubs = service.clubs;
    std::optional<std::vector<DeskClubOverview>> list;
    std::optional<std::string> error;
    try {
        list = co_await clubs(clock->now());
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    if (!self || generation != atGeneration)
        co_return;
    // A success does not clear the failure, since refresh() may just have set it for the events.
    if (list)
        fillClubs(std::move(*list));
    else
        setFailure(error);
}

// Replaces the whole overview, members, requests and count included. Nothing happens when the club
// is no longer in the list.
void DeskSocial::putBack(const DeskClubOverview& before)
{
    for (auto& overview : overviewList) {
        if (overview.club.id == before.club.id) {
            overview = before;
            emit clubsChanged();
            return;
        }
    }
}

void DeskSocial::answerRequest(const std::string& clubID, const std::string& memberID, bool accept)
{
    auto club = std::find_if(overviewList.begin(), overviewList.end(), [&clubID](const auto& o) { return o.club.id == clubID; });
    if (club == overviewList.end())
        return;
    auto& requests = club->club.requests;
    const auto asking = std::find_if(requests.begin(), requests.end(), [&memberID](const auto& m) { return m.id == memberID; });
    if (asking == requests.end())
        return;
    // Taken before the first edit, as this is what a refusal restores.
    const DeskClubOverview before = *club;
    // Copied out first, because erase() makes the iterator invalid.
    DeskClubMember joining = *asking;
    requests.erase(asking);
    if (accept) {
        joining.role = DeskClubRole::member;
        club->members.push_back(std::move(joining));
        ++club->club.memberCount;
    }
    emit clubsChanged();
    if (isSignedOut() || !service.answerRequest) {
        putBack(before);
        return;
    }
    // The returned task is not kept. A QCoro task starts when it is called and runs on by itself.
    sendAnswer(before, memberID, accept);
}

// The parameters are values, not references, since the caller's variables are gone by the time the
// answer arrives.
QCoro::Task<> DeskSocial::sendAnswer(DeskClubOverview before, std::string memberID, bool accept)
{
    const QPointer<DeskSocial> self(this);
    const int atGeneration = generation;
    const auto answer = service.answerRequest;
    std::optional<std::string> error;
    try {
        co_await answer(before.club.id, memberID, accept);
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    if (!self || generation != atGeneration || !error)
        co_return;
    putBack(before);
    setNoticeText(QString::fromStdString(*error));
}

namespace {

std::string trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

} // namespace

QCoro::Task<> DeskSocial::createClub(std::string name, std::string place, std::string about, uint32_t color)
{
    // Thrown inside the coroutine, so the caller meets it when awaiting the task, as it does with
    // errors from the service, which are not caught here.
    if (isSignedOut() || !clock || !service.createClub)
        throw MessageError(StringTable::lookup("Sign in to create a club."));
    const QPointer<DeskSocial> self(this);
    const int atGeneration = generation;
    const auto create = service.createClub;
    const std::string note = trimmed(about);
    DeskClubOverview made = co_await create(trimmed(name), trimmed(place),
                                            note.empty() ? std::nullopt : std::optional<std::string>(note), color, clock->now());
    // Another account's club is not shown.
    if (!self || generation != atGeneration)
        co_return;
    // A copy is extended, not overviewList itself: fillClubs() would otherwise find no difference
    // and send no signals.
    std::vector<DeskClubOverview> list = overviewList;
    // Read before the move below empties the club.
    const std::string id = made.club.id;
    list.push_back(std::move(made));
    fillClubs(std::move(list));
    // Selected only once it is in the list, so that shownClub() finds it at the signal.
    setSelectedClubID(id);
}

QCoro::Task<DeskSocial::JoinOutcome> DeskSocial::join(std::string code)
{
    const std::string normal = DeskClubsClient::normalizedCode(code);
    // The length is checked before the sign-in, so a mistyped code is reported even to a
    // signed-out rider.
    if (normal.size() != 8)
        co_return JoinOutcome {false, formatText(StringTable::lookup("Codes have %lld letters and numbers, like ABCD-2345."), 8LL)};
    if (isSignedOut() || !service.joinClub)
        co_return JoinOutcome {false, StringTable::lookup("Sign in to join a club.")};
    // Nothing after the wait touches this object, so no check of its lifetime or of the account is
    // needed. The lists stay as they are; asking to join does not add the club.
    const auto ask = service.joinClub;
    try {
        std::string club = co_await ask(normal);
        co_return JoinOutcome {true, std::move(club)};
    } catch (const DeskSocialRefusal& refusal) {
        // The status is looked at before the code, so a 404 gives this text whatever code comes
        // with it.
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

DeskEventsHome DeskSocial::home() const
{
    std::set<std::string> clubIDs;
    for (const auto& club : clubList)
        clubIDs.insert(club.id);
    DeskEventsHome sections(eventList, clubIDs);
    sections.special = specialEvent;
    return sections;
}

void DeskSocial::setSpecial(std::optional<DeskEvent> event)
{
    if (specialEvent == event)
        return;
    specialEvent = std::move(event);
    // The special event is part of what home() returns, so it shares the signal of the lists.
    emit eventsChanged();
}

void DeskSocial::setNotice(std::optional<std::string> text)
{
    if (noticeValue == text)
        return;
    noticeValue = std::move(text);
    // Stops the timer of the text before, which could otherwise run on into the new one's time.
    // Without a clock a notice stays until it is replaced or dismissed.
    noticeExpiry.cancel();
    // A new text gets its full time; the same text again keeps the time it had.
    if (noticeValue && clock) {
        noticeExpiry = clock->after(noticeSeconds, [this, shown = *noticeValue] {
            // Hides just the text this timer was started for.
            if (noticeValue == shown)
                setNotice(std::nullopt);
        });
    }
    emit noticeChanged();
}

void DeskSocial::update(const DeskEvent& event)
{
    const auto it = std::find_if(eventList.begin(), eventList.end(), [&](const DeskEvent& e) { return e.id == event.id; });
    // The special event is held apart from eventList, so its copy has to be brought up to date
    // separately.
    if (specialEvent && specialEvent->id == event.id)
        specialEvent = event;
    if (it == eventList.end())
        return;
    *it = event;
    emit eventsChanged();
}

void DeskSocial::remove(const std::string& eventID)
{
    std::erase_if(eventList, [&](const DeskEvent& e) { return e.id == eventID; });
    if (specialEvent && specialEvent->id == eventID)
        specialEvent.reset();
    emit eventsChanged();
}

std::optional<QCoro::Task<>> DeskSocial::send(std::function<void()> undo, Work work)
{
    // The caller has already shown its change, so it must be undone here when there is nobody to
    // send it for. An empty result tells the caller that no request was started.
    if (isSignedOut()) {
        undo();
        return std::nullopt;
    }
    // The generation is read now, at the moment of sending, and not when the reply arrives.
    return sending(std::move(undo), std::move(work), generation);
}

QCoro::Task<> DeskSocial::sending(std::function<void()> undo, Work work, int atGeneration)
{
    const QPointer<DeskSocial> self(this);
    std::function<void()> followUp;
    std::optional<std::string> failure;
    try {
        // work() returns what to do next instead of doing it, which leaves the account check below
        // in charge of whether it happens.
        followUp = co_await work();
    } catch (const std::exception& thrown) {
        failure = thrown.what();
    }
    // A reply for an account that has gone since changes nothing.
    if (!self || generation != atGeneration || isSignedOut())
        co_return;
    if (failure) {
        undo();
        setNotice(failure);
    } else if (followUp) {
        followUp();
    }
}

std::optional<QCoro::Task<>> DeskSocial::toggleGoing(const std::string& eventID)
{
    const auto found = event(eventID);
    if (!found)
        return std::nullopt;
    const bool joining = !found->isGoing;
    // Leaving is always allowed; joining needs a free seat.
    if (joining && found->spots && found->going.value_or(0) >= *found->spots)
        return std::nullopt;
    if (eventID.starts_with("pending-") || sendingGoing.contains(eventID))
        return std::nullopt;
    const DeskEvent before = *found;
    DeskEvent changed = before;
    changed.isGoing = joining;
    // An unknown count stays unknown; a known 12 becomes 13 on joining and 11 on leaving.
    if (changed.going)
        *changed.going += joining ? 1 : -1;
    update(changed);
    if (!service.setGoing) {
        update(before);
        return std::nullopt;
    }
    // Marked before sending, because the task starts at once and may finish inside send(). Marking
    // afterwards could leave the id in the set for good, and further toggles would be turned away.
    sendingGoing.insert(eventID);
    const int atGeneration = generation;
    auto task = send([this, before] { update(before); },
                     [this, eventID, joining, before, atGeneration] { return goingRequest(eventID, joining, before, atGeneration); });
    // No request was started, so goingRequest() will not clear the mark.
    if (!task)
        sendingGoing.erase(eventID);
    return task;
}

QCoro::Task<std::function<void()>> DeskSocial::goingRequest(std::string eventID, bool going, DeskEvent before, int atGeneration)
{
    const QPointer<DeskSocial> self(this);
    const auto setGoing = service.setGoing;
    std::optional<DeskEvent> reply;
    std::optional<DeskSocialRefusal> refusal;
    std::exception_ptr failure;
    try {
        reply = co_await setGoing(eventID, going);
    } catch (const DeskSocialRefusal& refused) {
        refusal = refused;
    } catch (...) {
        failure = std::current_exception();
    }
    // After an account change the set was already cleared, and an entry with this id may belong to
    // a request of the new account.
    if (self && generation == atGeneration)
        sendingGoing.erase(eventID);
    // Too late or no seat left: the event as it now stands, why, and fresh lists.
    if (refusal && (refusal->code == "started" || refusal->code == "full")) {
        const bool full = refusal->code == "full";
        // The returned functions use this without a check of their own; sending() calls them only
        // after its own check.
        co_return [this, before, full, text = std::string(refusal->what())] {
            DeskEvent back = before;
            // The count is set to the limit: with 20 spots and 19 going before, the event comes
            // back as 20 of 20 with the rider not going, so another try is stopped in
            // toggleGoing().
            if (full) {
                back.spots = before.spots.value_or(50);
                back.going = back.spots;
            }
            update(back);
            setNotice(text);
            refresh();
        };
    }
    // Passed on to sending(), which does the undoing and the notice for a std::exception.
    if (refusal)
        throw *refusal;
    if (failure)
        std::rethrow_exception(failure);
    if (reply)
        co_return [this, event = *reply] { update(event); };
    // A reply without an event means that there is nothing left to show, so it goes from the
    // lists.
    co_return [this, eventID] { remove(eventID); };
}

// Like club(), but for changing the entry. Adding or erasing clubs makes the pointer invalid.
DeskClubOverview* DeskSocial::editable(const std::string& clubID)
{
    for (auto& overview : overviewList)
        if (overview.club.id == clubID)
            return &overview;
    return nullptr;
}

QCoro::Task<> DeskSocial::sendClubChange(DeskClubOverview before, std::function<QCoro::Task<>()> work)
{
    const QPointer<DeskSocial> self(this);
    const int atGeneration = generation;
    std::optional<std::string> error;
    try {
        co_await work();
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    if (!self || generation != atGeneration || !error)
        co_return;
    // A club that leave() took out has no entry to overwrite, so it is added again, at the end of
    // both lists.
    if (editable(before.club.id)) {
        putBack(before);
    } else {
        overviewList.push_back(before);
        clubList.push_back({before.club.id, before.club.name});
        emit clubsChanged();
    }
    setNoticeText(QString::fromStdString(*error));
}

void DeskSocial::setRole(const std::string& clubID, const std::string& memberID, DeskClubRole role)
{
    DeskClubOverview* club = editable(clubID);
    // Checked before anything is changed, unlike in answerRequest(), so there is nothing to take
    // back.
    if (!club || isSignedOut() || !service.setRole)
        return;
    const DeskClubOverview before = *club;
    for (auto& member : club->members)
        if (member.id == memberID)
            member.role = role;
    emit clubsChanged();
    // The function is copied into the lambda, and the lambda into the coroutine's frame, so both
    // last until the reply.
    const auto send = service.setRole;
    sendClubChange(before, [send, clubID, memberID, role] { return send(clubID, memberID, role); });
}

void DeskSocial::transferOwnership(const std::string& clubID, const std::string& memberID)
{
    DeskClubOverview* club = editable(clubID);
    if (!club || isSignedOut() || !service.transferOwnership)
        return;
    const DeskClubOverview before = *club;
    // The rider's own row has the id "me". It drops to admin in the same pass that raises the new
    // owner.
    for (auto& member : club->members) {
        if (member.id == memberID)
            member.role = DeskClubRole::owner;
        else if (member.id == "me")
            member.role = DeskClubRole::admin;
    }
    // The rider's role is also held on the club itself and has to match the row.
    club->club.role = DeskClubRole::admin;
    emit clubsChanged();
    const auto send = service.transferOwnership;
    sendClubChange(before, [send, clubID, memberID] { return send(clubID, memberID); });
}

void DeskSocial::removeMember(const std::string& clubID, const std::string& memberID)
{
    DeskClubOverview* club = editable(clubID);
    if (!club || isSignedOut() || !service.removeMember)
        return;
    const DeskClubOverview before = *club;
    const auto gone = std::erase_if(club->members, [&memberID](const DeskClubMember& m) { return m.id == memberID; });
    // Lowered by the rows really erased, so an id that is not listed leaves the count alone: 12
    // stays 12, while one erased row gives 11. It does not go below 0.
    club->club.memberCount = std::max(0, club->club.memberCount - static_cast<int>(gone));
    emit clubsChanged();
    const auto send = service.removeMember;
    sendClubChange(before, [send, clubID, memberID] { return send(clubID, memberID); });
}

void DeskSocial::leave(const std::string& clubID)
{
    DeskClubOverview* club = editable(clubID);
    if (!club || isSignedOut() || !service.leaveClub)
        return;
    // Copied while club is still valid; the erase below invalidates the pointer.
    const DeskClubOverview before = *club;
    std::erase_if(overviewList, [&clubID](const DeskClubOverview& o) { return o.club.id == clubID; });
    std::erase_if(clubList, [&clubID](const DeskClubName& c) { return c.id == clubID; });
    // With no selection, shownClub() falls back to the first club that is left.
    if (selectedClub == clubID)
        setSelectedClubID(std::nullopt);
    emit clubsChanged();
    // Events hosted by the club lose the name that clubName() gave them.
    emit eventsChanged();
    const auto send = service.leaveClub;
    sendClubChange(before, [send, clubID] { return send(clubID); });
}

void DeskSocial::perform(DeskClubMember::Action action, const DeskClubMember& member, const DeskClub& club)
{
    switch (action) {
    case DeskClubMember::Action::makeAdmin: setRole(club.id, member.id, DeskClubRole::admin); return;
    case DeskClubMember::Action::removeAdmin: setRole(club.id, member.id, DeskClubRole::member); return;
    case DeskClubMember::Action::transferOwnership: transferOwnership(club.id, member.id); return;
    case DeskClubMember::Action::remove: removeMember(club.id, member.id); return;
    // The rider is the one who leaves, so the member row is not used.
    case DeskClubMember::Action::leave: leave(club.id); return;
    }
}

} // namespace tarvik
