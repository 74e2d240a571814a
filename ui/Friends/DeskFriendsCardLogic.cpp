#include "DeskFriendsCardLogic.h"

#include "events/DeskClub.h"
#include "events/DeskClubsFormat.h"
#include "foundation/TextFormat.h"
#include "social/friends/DeskFriendSearch.h"
#include "social/friends/DeskFriendsEmpty.h"
#include "social/friends/FriendsStore.h"
#include "desktop/DeskComingSoonSections.h"

#include <QColor>

#include <set>

namespace tarvik {

namespace {

// The store's own rows (as QML sees them) of the ids kept, in the store's order.
QVariantList rowsOf(const QVariantList& rows, const std::set<std::string>& kept)
{
    QVariantList out;
    for (const QVariant& row : rows)
        if (kept.contains(row.toMap().value(QStringLiteral("id")).toString().toStdString()))
            out.push_back(row);
    return out;
}

} // namespace

DeskFriendsCardLogic::DeskFriendsCardLogic(QObject* parent) : QObject(parent) {}

void DeskFriendsCardLogic::setStore(FriendsStore* value)
{
    if (friends == value)
        return;
    if (friends)
        disconnect(friends, nullptr, this, nullptr);
    friends = value;
    if (friends) {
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
    if (typed == value)
        return;
    typed = value;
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

QVariantList DeskFriendsCardLogic::listed() const
{
    if (!friends)
        return {};
    QVariantList all = friends->property("friends").toList();
    return all.mid(0, 3);
}

QString DeskFriendsCardLogic::allFriends() const
{
    const std::size_t count = friends ? friends->friends().size() : 0;
    if (count < 4)
        return {};
    return QString::fromStdString(formatText("All %lld friends", static_cast<long long>(count)));
}

QString DeskFriendsCardLogic::emptyText() const
{
    return QString::fromStdString(DeskFriendsEmpty::homeCard(signedIn()));
}

QVariantList DeskFriendsCardLogic::foundFriends() const
{
    if (!friends || typed.isEmpty())
        return {};
    const DeskFriendSearch found =
        DeskFriendSearch::run(typed.toStdString(), friends->friends(), friends->suggestions(), friends->friendIDs());
    std::set<std::string> kept;
    for (const Friend& f : found.friends)
        kept.insert(f.id);
    return rowsOf(friends->property("friends").toList(), kept);
}

QVariantList DeskFriendsCardLogic::foundRiders() const
{
    if (!friends || typed.isEmpty())
        return {};
    const DeskFriendSearch found =
        DeskFriendSearch::run(typed.toStdString(), friends->friends(), friends->suggestions(), friends->friendIDs());
    std::set<std::string> kept;
    for (const FriendSuggestion& s : found.suggestions)
        kept.insert(s.id);
    QVariantList out;
    for (const QVariant& row : rowsOf(friends->property("suggestions").toList(), kept)) {
        QVariantMap rider = row.toMap();
        const std::string id = rider.value(QStringLiteral("id")).toString().toStdString();
        rider.insert(QStringLiteral("requested"), friends->relation(id) == FriendsStore::Relation::requested);
        out.push_back(rider);
    }
    return out;
}

QString DeskFriendsCardLogic::noMatch() const
{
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
    auto* found = qobject_cast<DeskSocial*>(value);
    if (social == found)
        return;
    if (social)
        disconnect(social, nullptr, this, nullptr);
    social = found;
    if (social)
        connect(social, &DeskSocial::clubsChanged, this, &DeskFriendsCardLogic::clubsChanged);
    emit socialChanged();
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
    if (!social || social->clubs().size() < 4)
        return {};
    return QString::fromStdString(formatText("All %lld clubs", static_cast<long long>(social->clubs().size())));
}

} // namespace tarvik
