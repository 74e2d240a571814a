#include "stubs/events/DeskSocial.h"

#include "foundation/Error.h"
#include "foundation/Sleep.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "social/FriendInvite.h"
#include "stubs/events/DeskSocialRefusal.h"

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
    eventList = std::move(events);
    clubList = std::move(clubs);
    setFailure(std::nullopt);
    emit eventsChanged();
    if (!isLoaded) {
        isLoaded = true;
        emit loadedChanged();
    }
}

std::optional<DeskEvent> DeskSocial::event(const std::string& id) const
{
    for (const auto& event : eventList)
        if (event.id == id)
            return event;
    return std::nullopt;
}

void DeskSocial::setService(DeskSocialService value, std::shared_ptr<Scheduler> scheduler)
{
    service = std::move(value);
    clock = std::move(scheduler);
    emit signedInChanged();
}

void DeskSocial::sessionDidChange()
{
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
    const QPointer<DeskSocial> self(this);
    const int atGeneration = generation;
    const auto events = service.events;
    std::optional<std::vector<DeskEvent>> list;
    std::optional<std::string> error;
    try {
        list = co_await events(clock->now());
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    if (!self || generation != atGeneration)
        co_return;
    if (list) {
        setFailure(std::nullopt);
        fill(std::move(*list), clubList);
    } else {
        setFailure(error);
    }
    co_await refreshClubs();
}

QCoro::Task<> DeskSocial::keepFresh(CancelToken token)
{
    const QPointer<DeskSocial> self(this);
    co_await refresh();
    while (self && !token.isCancelled() && self->clock) {
        const std::shared_ptr<Scheduler> scheduler = self->clock;
        const bool slept = co_await sleepFor(*scheduler, refreshSeconds, token);
        if (!slept || !self)
            co_return;
        co_await self->refresh();
    }
}

void DeskSocial::accountDidChange()
{
    ++generation;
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

const DeskClubOverview* DeskSocial::club(const std::string& id) const
{
    for (const auto& overview : overviewList)
        if (overview.club.id == id)
            return &overview;
    return nullptr;
}

const DeskClubOverview* DeskSocial::shownClub() const
{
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
    if (list)
        fillClubs(std::move(*list));
    else
        setFailure(error);
}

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
    const DeskClubOverview before = *club;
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
    sendAnswer(before, memberID, accept);
}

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

void DeskSocial::setNoticeText(const QString& value)
{
    if (value == shownNotice)
        return;
    noticeTimer.cancel();
    noticeTimer = CancelSource();
    shownNotice = value;
    emit noticeChanged();
    if (!shownNotice.isEmpty() && clock)
        expire(shownNotice, noticeTimer.token());
}

QCoro::Task<> DeskSocial::expire(QString text, CancelToken token)
{
    const QPointer<DeskSocial> self(this);
    const std::shared_ptr<Scheduler> scheduler = clock;
    const bool slept = co_await sleepFor(*scheduler, noticeSeconds, token);
    if (!slept || !self)
        co_return;
    if (self->shownNotice == text)
        self->setNoticeText(QString());
}

namespace {

std::string trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

} // namespace

QCoro::Task<> DeskSocial::createClub(std::string name, std::string place, std::string about, uint32_t color)
{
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
    std::vector<DeskClubOverview> list = overviewList;
    const std::string id = made.club.id;
    list.push_back(std::move(made));
    fillClubs(std::move(list));
    setSelectedClubID(id);
}

QCoro::Task<DeskSocial::JoinOutcome> DeskSocial::join(std::string code)
{
    const std::string normal = FriendInvite::normalize(code);
    if (normal.size() != 8)
        co_return JoinOutcome {false, formatText(StringTable::lookup("Codes have %lld letters and numbers, like ABCD-2345."), 8LL)};
    if (isSignedOut() || !service.joinClub)
        co_return JoinOutcome {false, StringTable::lookup("Sign in to join a club.")};
    const auto ask = service.joinClub;
    try {
        std::string club = co_await ask(normal);
        co_return JoinOutcome {true, std::move(club)};
    } catch (const DeskSocialRefusal& refusal) {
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

} // namespace tarvik
