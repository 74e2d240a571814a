/*
 * Drives the friends panel: lists are read from the store on demand, while the tab, selection,
 * hover, typed code and last outcome are kept here. Store signals are merged into `changed`, which
 * makes bindings read the lists again. A refresh task runs while the component is complete and has
 * a store; a new store or the destructor cancels it. Redeeming a code and the "Copied" mark are
 * coroutines that may outlive the panel, so they check a QPointer after each wait before touching
 * it.
 */
#include "DeskFriendsPanelLogic.h"

#include "account/client/DesktopLinkOpener.h"
#include "foundation/Sleep.h"
#include "foundation/StringTable.h"
#include "social/FriendInviteMessage.h"
#include "social/friends/DeskFriendsGroups.h"
#include "social/friends/FriendFace.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace tarvik {

namespace {

QList<DeskFriendRow> shownFriends(const std::vector<Friend>& list, Date now)
{
    QList<DeskFriendRow> out;
    for (const auto& f : list)
        out.push_back(DeskFriendRow::of(FriendFace::of(f, now)));
    return out;
}

QList<DeskFriendRow> shownPeople(const std::vector<FriendPerson>& list)
{
    QList<DeskFriendRow> out;
    for (const auto& p : list)
        out.push_back(DeskFriendRow::of(FriendFace::of(p)));
    return out;
}

// The parameters are taken by value because a coroutine copies them into its frame; references
// could dangle after the first suspension. It holds no pointer to the panel, so the token is how
// the panel ends it.
QCoro::Task<> keepFresh(QPointer<FriendsStore> store, CancelToken token)
{
    if (!store)
        co_return;
    // The code for the add card, once; the lists now and every 30 s while the panel is open.
    store->loadInviteCode(false);
    co_await store->keepFresh(true, token);
}

} // namespace

DeskFriendsPanelLogic::DeskFriendsPanelLogic(QObject* parent) : QObject(parent) {}

DeskFriendsPanelLogic::~DeskFriendsPanelLogic()
{
    // Without this the refresh task would go on for a panel that is gone.
    running.cancel();
}

void DeskFriendsPanelLogic::componentComplete()
{
    // QML assigns the initial properties before this call, so the `restart` from `setStore` does
    // nothing until then and the first refresh starts here.
    complete = true;
    restart();
}

void DeskFriendsPanelLogic::setStore(FriendsStore* value)
{
    if (friends == value)
        return;
    if (friends)
        disconnect(friends, nullptr, this, nullptr);
    friends = value;
    if (friends) {
        for (const auto signal : {&FriendsStore::friendsChanged, &FriendsStore::requestsChanged, &FriendsStore::errorTextChanged,
                                  &FriendsStore::signedInChanged, &FriendsStore::inviteCodeChanged})
            connect(friends, signal, this, &DeskFriendsPanelLogic::changed);
    }
    emit storeChanged();
    emit changed();
    // Ends the refresh of the former store and starts one for the new store.
    restart();
}

void DeskFriendsPanelLogic::restart()
{
    // Cancelling comes before the early return, so setting a null store also stops the refresh.
    // The source is then replaced, since a token from the cancelled one would end the next task at
    // once.
    running.cancel();
    running = CancelSource();
    if (!complete || !friends)
        return;
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    keepFresh(friends, running.token());
}

void DeskFriendsPanelLogic::setTab(const QString& value)
{
    // Any text other than "requests" falls back to "friends", so `shownTab` holds one of these
    // two.
    const QString tab = value == QLatin1String("requests") ? value : QStringLiteral("friends");
    if (shownTab == tab)
        return;
    shownTab = tab;
    emit tabChanged();
}

void DeskFriendsPanelLogic::setAdding(bool value)
{
    if (addCardOpen == value)
        return;
    addCardOpen = value;
    emit addingChanged();
}

void DeskFriendsPanelLogic::setCodeInput(const QString& value)
{
    if (typed == value)
        return;
    // `canSend` depends on the text and on `redeeming`, so it is compared before and after the
    // change. Going from 7 to 8 normalised characters emits `canSendChanged`; going from 3 to 4
    // does not.
    const bool could = canSend();
    typed = value;
    emit codeInputChanged();
    if (could != canSend())
        emit canSendChanged();
}

bool DeskFriendsPanelLogic::canSend() const
{
    // The length counts after normalising, not as typed.
    return !redeeming && FriendInvite::normalize(typed.toStdString()).size() == 8;
}

QString DeskFriendsPanelLogic::outcomeText() const
{
    return outcome ? QString::fromStdString(friendInviteMessage(*outcome)) : QString();
}

QString DeskFriendsPanelLogic::outcomeKind() const
{
    if (!outcome)
        return {};
    switch (outcome->kind) {
    case FriendInvite::Outcome::Kind::sent:
        return QStringLiteral("sent");
    case FriendInvite::Outcome::Kind::friends:
        return QStringLiteral("friends");
    case FriendInvite::Outcome::Kind::failed:
        break;
    }
    return QStringLiteral("failed");
}

bool DeskFriendsPanelLogic::signedIn() const
{
    return friends && friends->signedIn();
}

QString DeskFriendsPanelLogic::ridingText() const
{
    const int riding = friends ? friends->ridingCount() : 0;
    return riding > 0 ? QString::fromStdString(localizedText("%lld riding", static_cast<long long>(riding))) : QString();
}

bool DeskFriendsPanelLogic::hasFriends() const
{
    return friends && !friends->friends().empty();
}

QList<DeskFriendRow> DeskFriendsPanelLogic::ridingNow() const
{
    if (!friends)
        return {};
    // The temporary groups object lives until the end of this full expression, so its list can be
    // passed by reference.
    return shownFriends(DeskFriendsGroups(friends->friends()).ridingNow, friends->clock()->now());
}

QList<DeskFriendRow> DeskFriendsPanelLogic::recent() const
{
    if (!friends)
        return {};
    return shownFriends(DeskFriendsGroups(friends->friends()).recent, friends->clock()->now());
}

QList<DeskFriendRow> DeskFriendsPanelLogic::incoming() const
{
    return friends ? shownPeople(friends->requests().incoming) : QList<DeskFriendRow>();
}

QList<DeskFriendRow> DeskFriendsPanelLogic::outgoing() const
{
    return friends ? shownPeople(friends->requests().outgoing) : QList<DeskFriendRow>();
}

QString DeskFriendsPanelLogic::errorText() const
{
    const auto text = friends ? friends->errorText() : std::nullopt;
    return text ? QString::fromStdString(*text) : QString();
}

QString DeskFriendsPanelLogic::inviteShown() const
{
    // This check covers both the store pointer and the optional code dereferenced below.
    if (!hasInviteCode())
        return QStringLiteral("—");
    return QString::fromStdString(FriendInvite::shown(*friends->inviteCode()));
}

bool DeskFriendsPanelLogic::hasInviteCode() const
{
    return friends && friends->inviteCode().has_value();
}

void DeskFriendsPanelLogic::toggleAdd()
{
    // The outcome is forgotten on closing as well as on opening, so an old sentence does not greet
    // the next use of the card.
    if (outcome) {
        outcome.reset();
        emit outcomeChanged();
    }
    setAdding(!addCardOpen);
}

void DeskFriendsPanelLogic::escape()
{
    // One step per press: with the card open over a history, the first press closes the card and
    // the second leaves the history.
    if (addCardOpen) {
        setAdding(false);
        return;
    }
    back();
}

void DeskFriendsPanelLogic::select(const QString& friendID)
{
    if (!friends)
        return;
    for (const auto& f : friends->friends()) {
        // An unknown id, or a friend who does not share, leaves the present selection as it is.
        if (f.id != friendID.toStdString() || !f.sharesHistory)
            continue;
        // A copy: later refreshes do not change the friend whose history is open.
        selection = DeskFriendRow::of(FriendFace::of(f, friends->clock()->now()));
        emit selectedChanged();
        return;
    }
}

void DeskFriendsPanelLogic::back()
{
    if (!selection)
        return;
    selection.reset();
    emit selectedChanged();
}

void DeskFriendsPanelLogic::enter(const QString& friendID)
{
    if (hoveredID == friendID)
        return;
    hoveredID = friendID;
    emit hoveredChanged();
}

void DeskFriendsPanelLogic::leave(const QString& friendID)
{
    // Moving straight into the next row may report its enter first: that row keeps the hover.
    if (hoveredID != friendID)
        return;
    hoveredID.clear();
    emit hoveredChanged();
}

void DeskFriendsPanelLogic::setRedeeming(bool value)
{
    if (redeeming == value)
        return;
    // The same before-and-after comparison as in `setCodeInput`, for the other half of the
    // condition.
    const bool could = canSend();
    redeeming = value;
    emit addingCodeChanged();
    if (could != canSend())
        emit canSendChanged();
}

void DeskFriendsPanelLogic::addCode()
{
    if (redeeming || !friends || FriendInvite::normalize(typed.toStdString()).size() != 8)
        return;
    // Set before the coroutine starts, so a second call during the request returns at the check
    // above.
    setRedeeming(true);
    redeem();
}

QCoro::Task<> DeskFriendsPanelLogic::redeem()
{
    const QPointer<DeskFriendsPanelLogic> self(this);
    const QPointer<FriendsStore> store = friends;
    // The store normalises the text again; it is sent as typed.
    const FriendInvite::Outcome result = co_await store->addCode(typed.toStdString());
    // The panel may have been destroyed during the wait; from here on members are used, so this
    // must come first.
    if (!self)
        co_return;
    outcome = result;
    emit outcomeChanged();
    // A failed code stays in the field to be corrected. After a success the field is cleared while
    // `redeeming` still holds, so `canSend` stays false throughout instead of turning true for a
    // moment.
    if (result.kind != FriendInvite::Outcome::Kind::failed)
        setCodeInput(QString());
    setRedeeming(false);
}

void DeskFriendsPanelLogic::accept(const QString& personID)
{
    if (friends)
        friends->accept(personID.toStdString());
}

void DeskFriendsPanelLogic::drop(const QString& personID)
{
    if (friends)
        friends->drop(personID.toStdString());
}

QString DeskFriendsPanelLogic::shareText() const
{
    return hasInviteCode() ? QString::fromStdString(FriendInvite::shareText(*friends->inviteCode())) : QString();
}

void DeskFriendsPanelLogic::setCopied(bool value)
{
    if (copyShown == value)
        return;
    copyShown = value;
    emit copiedChanged();
}

void DeskFriendsPanelLogic::copyInvite()
{
    if (!hasInviteCode())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(shareText());
    }
    setCopied(true);
    revertCopy();
}

QCoro::Task<> DeskFriendsPanelLogic::revertCopy()
{
    const QPointer<DeskFriendsPanelLogic> self(this);
    // The shared pointer keeps the scheduler alive through the sleep even if the store goes away.
    // `copyInvite` has already made sure that there is a store.
    const std::shared_ptr<Scheduler> clock = friends->clock();
    co_await sleepFor(*clock, 2.0);
    if (self)
        self->setCopied(false);
}

void DeskFriendsPanelLogic::shareInvite()
{
    if (!hasInviteCode())
        return;
    QUrl mail(QStringLiteral("mailto:"));
    // Percent-encoding keeps an "&" in the sentence from ending the body early and writes spaces
    // as %20. The encoded bytes are plain ASCII, so Latin-1 loses nothing.
    mail.setQuery(QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(shareText())), QUrl::StrictMode);
    DesktopLinkOpener::shared().open(mail);
}

} // namespace tarvik
