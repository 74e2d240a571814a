// The store's local edits and lookups over every list that holds a copy of an event or club.

#include "events/store/DeskSocial.h"

#include <algorithm>

namespace tarvik {

namespace {

bool matches(const DeskEvent& event, const std::string& id) { return event.id == id; }

void sortedInsert(std::vector<DeskEvent>& list, const DeskEvent& event)
{
    list.push_back(event);
    std::stable_sort(list.begin(), list.end(), [](const DeskEvent& a, const DeskEvent& b) { return a.startsAt < b.startsAt; });
}

} // namespace

std::optional<DeskEvent> DeskSocial::event(const std::string& id) const
{
    const DeskEventsHome& h = homeValue;
    if (h.special && matches(*h.special, id))
        return h.special;
    for (const auto* list : {&h.next})
        for (const DeskEvent& e : *list)
            if (matches(e, id))
                return e;
    for (const DeskForYou& suggestion : h.forYou)
        if (matches(suggestion.event, id))
            return suggestion.event;
    for (const auto* list : {&h.featured, &h.upcoming})
        for (const DeskEvent& e : *list)
            if (matches(e, id))
                return e;
    for (const DeskClubOverview& overview : clubList)
        for (const DeskEvent& e : overview.upcoming)
            if (matches(e, id))
                return e;
    if (const auto found = linkedList.find(id); found != linkedList.end())
        return found->second;
    return std::nullopt;
}

void DeskSocial::update(const std::string& id, const std::function<void(DeskEvent&)>& change)
{
    bool homeChanged = false;
    DeskEventsHome h = homeValue;
    const auto edit = [&](DeskEvent& e) {
        if (!matches(e, id))
            return false;
        change(e);
        return true;
    };
    if (h.special)
        homeChanged |= edit(*h.special);
    for (DeskEvent& e : h.next)
        homeChanged |= edit(e);
    for (DeskForYou& suggestion : h.forYou)
        homeChanged |= edit(suggestion.event);
    for (DeskEvent& e : h.featured)
        homeChanged |= edit(e);
    for (DeskEvent& e : h.upcoming)
        homeChanged |= edit(e);
    if (homeChanged)
        setHome(std::move(h));

    if (const auto found = linkedList.find(id); found != linkedList.end()) {
        std::map<std::string, DeskEvent> links = linkedList;
        change(links.at(id));
        setLinked(std::move(links));
    }

    bool clubsChanged = false;
    std::vector<DeskClubOverview> clubs = clubList;
    for (DeskClubOverview& overview : clubs)
        for (DeskEvent& e : overview.upcoming)
            clubsChanged |= edit(e);
    if (clubsChanged)
        setClubs(std::move(clubs));

    std::map<std::string, DeskClubMonth> months = monthList;
    bool monthsChanged = false;
    for (auto& [key, month] : months) {
        const auto first = std::find_if(month.upcoming.begin(), month.upcoming.end(), [&id](const DeskEvent& e) { return matches(e, id); });
        if (first == month.upcoming.end())
            continue;
        change(*first);
        // Month lists hold single occurrences.
        first->repeats.reset();
        monthsChanged = true;
    }
    if (monthsChanged)
        setMonths(std::move(months));
}

void DeskSocial::insert(const DeskEvent& event)
{
    DeskEventsHome h = homeValue;
    sortedInsert(h.upcoming, event);
    setHome(std::move(h));
    if (event.host.kind != DeskEvent::Host::Kind::club)
        return;
    if (DeskClubOverview* overview = editable(event.host.id)) {
        sortedInsert(overview->upcoming, event);
        emit clubsChanged();
    }
}

void DeskSocial::remove(const std::string& id)
{
    DeskEventsHome h = homeValue;
    if (h.special && matches(*h.special, id))
        h.special.reset();
    const auto gone = [&id](const DeskEvent& e) { return matches(e, id); };
    std::erase_if(h.next, gone);
    std::erase_if(h.forYou, [&id](const DeskForYou& s) { return matches(s.event, id); });
    std::erase_if(h.featured, gone);
    std::erase_if(h.upcoming, gone);
    setHome(std::move(h));
    for (DeskClubOverview& overview : clubList)
        std::erase_if(overview.upcoming, gone);
    emit clubsChanged();
    std::map<std::string, DeskClubMonth> months = monthList;
    for (auto& [key, month] : months)
        std::erase_if(month.upcoming, gone);
    setMonths(std::move(months));
    std::map<std::string, DeskEvent> links = linkedList;
    links.erase(id);
    setLinked(std::move(links));
}

void DeskSocial::restore(const DeskClubOverview& overview, std::optional<std::size_t> at)
{
    if (DeskClubOverview* existing = editable(overview.club.id)) {
        *existing = overview;
    } else {
        const std::size_t position = std::min(at.value_or(clubList.size()), clubList.size());
        clubList.insert(clubList.begin() + static_cast<std::ptrdiff_t>(position), overview);
    }
    emit clubsChanged();
    emit eventsChanged();
}

void DeskSocial::updateMember(const std::string& clubID, const std::string& memberID, const std::function<void(DeskClubMember&)>& change)
{
    DeskClubOverview* overview = editable(clubID);
    if (!overview)
        return;
    const auto member = std::find_if(overview->members.begin(), overview->members.end(),
                                     [&memberID](const DeskClubMember& m) { return m.id == memberID; });
    if (member == overview->members.end())
        return;
    change(*member);
    emit clubsChanged();
}

void DeskSocial::setSpecial(std::optional<DeskEvent> event)
{
    if (homeValue.special == event)
        return;
    DeskEventsHome h = homeValue;
    h.special = std::move(event);
    setHome(std::move(h));
}

DeskClubOverview* DeskSocial::editable(const std::string& clubID)
{
    for (DeskClubOverview& overview : clubList)
        if (overview.club.id == clubID)
            return &overview;
    return nullptr;
}

const DeskClubOverview* DeskSocial::overview(const std::string& id) const
{
    for (const DeskClubOverview& overview : clubList)
        if (overview.club.id == id)
            return &overview;
    return nullptr;
}

std::optional<DeskClub> DeskSocial::club(const std::string& id) const
{
    if (const DeskClubOverview* found = overview(id))
        return found->club;
    if (const auto host = hostClubList.find(id); host != hostClubList.end())
        return host->second;
    return std::nullopt;
}

const DeskClubOverview* DeskSocial::selectedClub() const
{
    if (chosenClub)
        if (const DeskClubOverview* chosen = overview(*chosenClub))
            return chosen;
    return clubList.empty() ? nullptr : &clubList.front();
}

} // namespace tarvik
