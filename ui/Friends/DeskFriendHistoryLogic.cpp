/*
 * Loads one friend's rides in a coroutine and publishes either rows or an error text through
 * changed(). A new store, friend or account generation and the end of QML construction lead to
 * reload(), which numbers the run so that load() can recognise a late reply.
 */
#include "DeskFriendHistoryLogic.h"

#include "DeskFriendRideRow.h"

#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"

#include <exception>

namespace tarvik {

DeskFriendHistoryLogic::DeskFriendHistoryLogic(QObject* parent) : QObject(parent) {}

void DeskFriendHistoryLogic::componentComplete()
{
    // Properties set before this point stop at the check in reload(), so construction itself
    // starts one load at most.
    complete = true;
    reload();
}

void DeskFriendHistoryLogic::setStore(FriendsStore* value)
{
    if (friends == value)
        return;
    if (friends)
        disconnect(friends, nullptr, this, nullptr);
    friends = value;
    if (friends)
        connect(friends, &FriendsStore::accountGenerationChanged, this, &DeskFriendHistoryLogic::reload);
    emit storeChanged();
    reload();
}

void DeskFriendHistoryLogic::setFriendID(const QString& value)
{
    if (person == value)
        return;
    person = value;
    emit friendIDChanged();
    reload();
}

void DeskFriendHistoryLogic::reload()
{
    // A new run: whatever an earlier one brings back is dropped.
    const std::int64_t run = ++runs;
    list.reset();
    failure.reset();
    emit changed();
    if (!complete || !friends || person.isEmpty())
        return;
    load(run);
}

QCoro::Task<> DeskFriendHistoryLogic::load(std::int64_t run)
{
    // Either object may be destroyed while the reply is awaited; its QPointer then reads null.
    const QPointer<DeskFriendHistoryLogic> self(this);
    const QPointer<FriendsStore> store = friends;
    const std::int64_t generation = store->accountGeneration();
    std::optional<std::vector<FriendRide>> received;
    try {
        received = co_await store->rides(person.toStdString());
    } catch (const std::exception&) {
        FailureNote::caught("load friend's rides");
    }
    // self is tested first because runs is a member. If the friend changes during run 1, reload()
    // raises runs to 2 and the first reply ends here.
    if (!self || !store || runs != run || store->accountGeneration() != generation)
        co_return;
    if (received) {
        QList<DeskFriendRideRow> rows;
        for (const auto& ride : *received)
            rows.push_back(DeskFriendRideRow::of(ride));
        list = rows;
    } else {
        failure = QString::fromStdString(localizedText("Couldn’t load this ride history. It may no longer be shared."));
    }
    emit changed();
}

} // namespace tarvik
