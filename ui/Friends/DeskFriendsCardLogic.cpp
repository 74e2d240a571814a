/*
 * Derives the friends card from two stores it does not own, one for friends and one for clubs.
 * Besides the two pointers it keeps only the typed query: the list getters build their rows anew
 * on each read, and the stores' signals are passed on as `changed` and `clubsChanged` so that
 * bindings read again. Both stores sit in a QPointer, so a getter that needs one gives an empty
 * result before it is set and after it is destroyed.
 */
#include "DeskFriendsCardLogic.h"

#include "events/DeskClub.h"
#include "events/DeskClubsFormat.h"
#include "foundation/TextFormat.h"
#include "social/friends/DeskFriendSearch.h"
#include "social/friends/DeskFriendsEmpty.h"
#include "social/friends/FriendFace.h"
#include "social/friends/FriendsStore.h"
#include "desktop/DeskComingSoonSections.h"

#include <QColor>

namespace tarvik {

DeskFriendsCardLogic::DeskFriendsCardLogic(QObject* parent) : QObject(parent) {}

void DeskFriendsCardLogic::setStore(FriendsStore* value)
{
    if (friends == value)
        return;
    // Without this a replaced store would go on triggering `changed` for a card that no longer
    // shows it. Null is accepted as the new value and leaves the card without a store.
    if (friends)
        disconnect(friends, nullptr, this, nullptr);
    friends = value;
    if (friends) {
        // The loop deduces one pointer type for the whole list, so a signal added here must have
        // the same signature as the others.
        for (auto signal : {&FriendsStore::friendsChanged, &FriendsStore::suggestionsChanged,
                            &FriendsStore::requestsChanged, &FriendsStore::requestedChanged,
                            &FriendsStore::signedInChanged, &FriendsStore::accountGenerationChanged})
            connect(friends, signal, this, &DeskFriendsCardLogic::changed);
    }
    emit storeChanged();
    emit changed();
}

void DeskFriendsCardLogic::setQuery(const QString& value)
{
    // An equal text emits nothing, which also ends the round trip of a two-way binding with the
    // search field.
    if (typed == value)
        return;
    typed = value;
    // Two signals, because `searching` listens to `queryChanged` while the found lists and
    // `noMatch` listen to `changed`.
    emit queryChanged();
    emit changed();
}

QString DeskFriendsCardLogic::title() const
{
    return QString::fromStdString(DeskComingSoonSections::friendsCardTitle());
}

bool DeskFriendsCardLogic::showsClubs() const
{
    return !DeskComingSoonSections::isComingSoon(DesktopSection::clubs);
}

bool DeskFriendsCardLogic::signedIn() const
{
    return friends && friends->signedIn();
}

QList<DeskFriendRow> DeskFriendsCardLogic::listed() const
{
    QList<DeskFriendRow> out;
    if (!friends)
        return out;
    // One reading of the store's clock serves all rows, so their statuses refer to the same
    // moment.
    const Date now = friends->clock()->now();
    for (const Friend& f : friends->friends()) {
        if (out.size() == 3)
            break;
        out.push_back(DeskFriendRow::of(FriendFace::of(f, now)));
    }
    return out;
}

int DeskFriendsCardLogic::waitingRequests() const
{
    // `signedIn()` is false without a store, so it also guards the pointer used here.
    return signedIn() ? static_cast<int>(friends->requests().incoming.size()) : 0;
}

QString DeskFriendsCardLogic::allFriends() const
{
    const std::size_t count = friends ? friends->friends().size() : 0;
    // Three friends already fit in `listed`, so the link would add nothing; the fourth makes it
    // "All 4 friends".
    if (count < 4)
        return {};
    return QString::fromStdString(formatText("All %lld friends", static_cast<long long>(count)));
}

QString DeskFriendsCardLogic::emptyText() const
{
    return QString::fromStdString(DeskFriendsEmpty::homeCard(signedIn()));
}

QList<DeskFriendRow> DeskFriendsCardLogic::foundFriends() const
{
    QList<DeskFriendRow> out;
    if (!friends || typed.isEmpty())
        return out;
    // The whole search runs here and again in `foundRiders`; each getter takes its own half of the
    // result.
    const DeskFriendSearch found =
        DeskFriendSearch::run(typed.toStdString(), friends->friends(), friends->suggestions(), friends->friendIDs());
    const Date now = friends->clock()->now();
    for (const Friend& f : found.friends)
        out.push_back(DeskFriendRow::of(FriendFace::of(f, now)));
    return out;
}

QList<DeskRiderMetRow> DeskFriendsCardLogic::foundRiders() const
{
    QList<DeskRiderMetRow> out;
    if (!friends || typed.isEmpty())
        return out;
    const DeskFriendSearch found =
        DeskFriendSearch::run(typed.toStdString(), friends->friends(), friends->suggestions(), friends->friendIDs());
    // The relation is read from the store for each rider, so the row follows a request after `add`
    // once the store signals a change.
    for (const FriendSuggestion& s : found.suggestions)
        out.push_back(DeskRiderMetRow::of(FriendFace::of(s), friends->relation(s.id)));
    return out;
}

QString DeskFriendsCardLogic::noMatch() const
{
    // Both searches run again here. With text typed but no store, both lists are empty and the
    // sentence is shown.
    if (typed.isEmpty() || !foundFriends().isEmpty() || !foundRiders().isEmpty())
        return {};
    return QString::fromStdString(formatText("No friend or rider you met is called \u201c%@\u201d.", typed.toStdString()));
}

void DeskFriendsCardLogic::add(const QString& riderID)
{
    if (friends)
        friends->sendRequest(riderID);
}

QObject* DeskFriendsCardLogic::socialObject() const
{
    return social.data();
}

void DeskFriendsCardLogic::setSocialObject(QObject* value)
{
    // The cast gives null for an object of another type, which then clears the clubs just as
    // setting null does.
    auto* found = qobject_cast<DeskSocial*>(value);
    if (social == found)
        return;
    if (social)
        disconnect(social, nullptr, this, nullptr);
    social = found;
    if (social)
        connect(social, &DeskSocial::clubsChanged, this, &DeskFriendsCardLogic::clubsChanged);
    emit socialChanged();
    // The club list and its link depend on which store is set, so they must be read again even if
    // the new store never signals.
    emit clubsChanged();
}

QList<DeskFriendsClubRow> DeskFriendsCardLogic::clubRows() const
{
    QList<DeskFriendsClubRow> rows;
    if (!social)
        return rows;
    const auto& clubs = social->clubs();
    for (std::size_t i = 0; i < clubs.size() && i < 3; ++i) {
        const DeskClub& club = clubs[i].club;
        const auto q = [](const std::string& text) { return QString::fromStdString(text); };
        // QColor's QRgb constructor ignores the alpha bits, so a plain 0xRRGGBB value does not
        // come out transparent. A missing logo and a count of zero online both become empty
        // strings.
        rows.push_back(DeskFriendsClubRow {
            .id = q(club.id),
            .name = q(club.name),
            .initials = q(DeskClub::initials(club.name)),
            .color = QColor(QRgb(club.color)), // 0xRRGGBB, opaque
            .logo = club.logoURL ? q(*club.logoURL) : QString(),
            .members = q(DeskClubsFormat::members(club.memberCount)),
            .online = clubs[i].online() > 0 ? QString::fromStdString(formatText("%lld online", static_cast<long long>(clubs[i].online()))) : QString(),
        });
    }
    return rows;
}

QString DeskFriendsCardLogic::allClubs() const
{
    // Matches the limit of three in `clubRows`: 3 clubs give no link, 4 give "All 4 clubs".
    if (!social || social->clubs().size() < 4)
        return {};
    return QString::fromStdString(formatText("All %lld clubs", static_cast<long long>(social->clubs().size())));
}

} // namespace tarvik
