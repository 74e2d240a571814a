/*
 * Runs the refresh of a friends store as a coroutine that is replaced, not adjusted: a new store
 * or a new `open` makes `restart` cancel the old token and start again with the current values.
 * Nothing starts until the component is complete and has a store.
 */
#include "DeskFriendsRefresh.h"

#include "social/friends/FriendsStore.h"

#include <qcoro/qcorotask.h>

namespace tarvik {

namespace {

QCoro::Task<> keepFresh(QPointer<FriendsStore> store, bool open, CancelToken token)
{
    if (!store)
        co_return;
    co_await store->loadSuggestions(std::nullopt);
    // The view may have gone while the suggestions loaded; the longer refresh must not start then.
    if (token.isCancelled() || !store)
        co_return;
    co_await store->keepFresh(open, token);
}

} // namespace

DeskFriendsRefresh::DeskFriendsRefresh(QObject* parent) : QObject(parent) {}

DeskFriendsRefresh::~DeskFriendsRefresh()
{
    running.cancel();
}

void DeskFriendsRefresh::componentComplete()
{
    complete = true;
    restart();
}

void DeskFriendsRefresh::setStore(FriendsStore* value)
{
    if (friends == value)
        return;
    friends = value;
    emit storeChanged();
    restart();
}

void DeskFriendsRefresh::setOpen(bool value)
{
    if (panelOpen == value)
        return;
    panelOpen = value;
    emit openChanged();
    restart();
}

void DeskFriendsRefresh::restart()
{
    running.cancel();
    running = CancelSource();
    if (!complete || !friends)
        return;
    keepFresh(friends, panelOpen, running.token());
}

} // namespace tarvik
