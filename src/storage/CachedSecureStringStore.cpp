#include "storage/CachedSecureStringStore.h"

#include "storage/KeychainSecureStringStore.h"
#include "storage/ListableSecureStringStore.h"
#include "foundation/Bundle.h"
#include "foundation/CancelToken.h"
#include "foundation/CancellationError.h"
#include "foundation/SecureStoreError.h"
#include "foundation/FailureNote.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace tarvik {

namespace {

// The thread that set a turn to run while it waits, and the turn.
std::mutex turnLock;
std::thread::id turnThread;
std::function<bool()> waitingTurn;

} // namespace

void CachedSecureStringStore::waitWith(std::function<bool()> turn)
{
    std::lock_guard guard(turnLock);
    turnThread = turn ? std::this_thread::get_id() : std::thread::id();
    waitingTurn = std::move(turn);
}

CachedSecureStringStore::CachedSecureStringStore(std::shared_ptr<SecureStringStore> base, bool warmsUp)
    : baseStore(std::move(base))
{
    if (!warmsUp || !dynamic_cast<ListableSecureStringStore*>(baseStore.get()))
        return;
    auto finished = std::make_shared<std::promise<void>>();
    warmUpDone = finished->get_future().share();
    perform([this, finished] {
        try {
            warm();
        } catch (...) {
            // reported: only allocation can fail here; readiness must still be signalled.
        }
        finished->set_value();
    });
}

CachedSecureStringStore::~CachedSecureStringStore()
{
    for (const auto& [jobs, thread] : {std::pair {queue.get(), &worker}, std::pair {writes.get(), &writer}}) {
        {
            std::lock_guard guard(jobs->lock);
            jobs->stopping = true;
        }
        jobs->queued.notify_all();
        // A job holding the last reference ends the store on its thread, which cannot wait for
        // itself: the thread finishes the queue on its own and ends.
        if (thread->joinable() && thread->get_id() == std::this_thread::get_id())
            thread->detach();
        else if (thread->joinable())
            thread->join();
    }
}

void CachedSecureStringStore::perform(std::function<void()> job)
{
    {
        std::lock_guard guard(queue->lock);
        if (!worker.joinable()) {
            worker = std::thread([queue = queue] { runWorker(queue); });
            workerID.store(worker.get_id());
        }
    }
    enqueue(*queue, std::move(job));
}

void CachedSecureStringStore::enqueue(Queue& into, std::function<void()> job)
{
    {
        std::lock_guard guard(into.lock);
        into.jobs.push_back(std::move(job));
    }
    into.queued.notify_one();
}

void CachedSecureStringStore::runWorker(const std::shared_ptr<Queue>& queue)
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(queue->lock);
            queue->queued.wait(guard, [&] { return queue->stopping || !queue->jobs.empty(); });
            // Queued work (a registry being saved) still runs when the store goes.
            if (queue->jobs.empty())
                return;
            job = std::move(queue->jobs.front());
            queue->jobs.pop_front();
        }
        try {
            job();
        } catch (...) {
            // reported: a job reports its own failures; nothing may end the worker.
        }
    }
}

std::shared_ptr<CachedSecureStringStore> CachedSecureStringStore::keychain()
{
    // Deliberately never destroyed: destroying it at exit would join a worker that may still
    // be waiting on the Secret Service, and would tear libsecret down in static destruction.
    static auto* const store = new std::shared_ptr<CachedSecureStringStore>([] {
        auto identifier = Bundle::main().identifier();
        std::string service = identifier && !identifier->empty() ? *identifier : "velmora.app";
        return std::make_shared<CachedSecureStringStore>(
            std::make_shared<KeychainSecureStringStore>(std::move(service)), true);
    }());
    return *store;
}

void CachedSecureStringStore::waitForWarmUp() const
{
    if (warmUpDone.valid())
        warmUpDone.wait();
}

void CachedSecureStringStore::warm()
{
    auto* listable = dynamic_cast<ListableSecureStringStore*>(baseStore.get());
    if (!listable)
        return;
    std::vector<std::string> keys;
    try {
        keys = listable->allKeys();
    } catch (...) {
        FailureNote::caught("list the secure store's keys");
        // Without a listing the store still works, only without the known-absent shortcut.
        return;
    }
    for (const auto& key : keys) {
        std::optional<std::string> value;
        try {
            value = baseStore->read(key);
        } catch (...) {
            FailureNote::caught("read secure value to cache");
            continue;
        }
        if (!value)
            continue;
        std::lock_guard guard(lock);
        values.try_emplace(key, std::move(value));
    }
    std::lock_guard guard(lock);
    listed.emplace(keys.begin(), keys.end());
}

std::optional<std::string> CachedSecureStringStore::read(std::string_view key)
{
    {
        std::lock_guard guard(lock);
        if (auto it = values.find(key); it != values.end())
            return it->second;
        if (listed && !listed->contains(key))
            return std::nullopt;
    }
    auto answer = baseStore->read(key);
    std::lock_guard guard(lock);
    // An entry that appeared meanwhile (a write, a removal, the warm-up) stays.
    values.try_emplace(std::string(key), answer);
    return answer;
}

void CachedSecureStringStore::write(std::string_view key, std::string_view value)
{
    change(key, std::string(value));
}

void CachedSecureStringStore::remove(std::string_view key)
{
    change(key, std::nullopt);
}

void CachedSecureStringStore::setWriteDeadline(double seconds)
{
    writeDeadline.store(seconds);
}

void CachedSecureStringStore::change(std::string_view key, std::optional<std::string> value)
{
    std::optional<std::optional<std::string>> before;
    {
        std::lock_guard guard(lock);
        if (const auto it = values.find(key); it != values.end())
            before = it->second;
        else if (listed && !listed->contains(key))
            before = std::optional<std::string>();
    }
    auto* listable = dynamic_cast<ListableSecureStringStore*>(baseStore.get());
    const CancelSource cancel;
    const auto apply = [this, listable, key = std::string(key), value, token = cancel.token()] {
        if (!value)
            baseStore->remove(key);
        else if (listable)
            listable->writeUnlessCancelled(key, *value, token);
        else if (token.isCancelled())
            throw CancellationError();
        else
            baseStore->write(key, *value);
        std::lock_guard guard(lock);
        values.insert_or_assign(key, value);
    };
    if (onWorker()) {
        apply();
        return;
    }
    // On a thread of the writes' own, in the order they were made (never behind a warm-up that
    // waits on the keyring): a keyring asking to be unlocked, or gone from the bus, holds that
    // thread, never the caller past the deadline.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    {
        std::lock_guard guard(writes->lock);
        if (!writer.joinable())
            writer = std::thread([queue = writes] { runWorker(queue); });
    }
    enqueue(*writes, [this, apply, done, cancel, key = std::string(key), before] {
        try {
            apply();
        } catch (...) {
            done->set_exception(std::current_exception());
            return;
        }
        // A write its caller was told had failed, which the keyring took all the same as it was
        // cancelled: what was there before is put back, so nothing lands that the rider was told
        // did not (a change unknown before is only noted).
        if (cancel.isCancelled()) {
            try {
                if (!before)
                    throw SecureStoreError::keychain(KeychainSecureStringStore::statusInteractionNotAllowed);
                if (*before)
                    baseStore->write(key, **before);
                else
                    baseStore->remove(key);
                std::lock_guard guard(lock);
                values.insert_or_assign(key, *before);
            } catch (...) {
                FailureNote::caught("undo a keychain write after its deadline");
                std::lock_guard guard(lock);
                values.erase(key);
            }
        }
        done->set_value();
    });
    // A keyring prompt showing (a first-ever keyring asking for its new password, a locked one
    // asking to be unlocked) is the rider at work, not a keyring that hangs: the caller waits on
    // while it shows, and for one more deadline after each answer, so the change that waited on
    // the prompt lands before the caller hears of it. Past the deadline a write is cancelled (its
    // prompt dismissed) and never lands; a removal goes on and lands when the keyring answers,
    // as a removal the rider asked for should.
    std::function<bool()> turn;
    {
        std::lock_guard guard(turnLock);
        if (turnThread == std::this_thread::get_id())
            turn = waitingTurn;
    }
    // Waits up to `limit`, taking turns meanwhile; false when the answer has not come by then.
    const auto answeredWithin = [&](std::chrono::duration<double> limit) {
        if (!turn)
            return finished.wait_for(limit) == std::future_status::ready;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit);
        for (;;) {
            if (finished.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready)
                return true;
            if (!turn()) {
                // The app is ending: it waits no longer, and what it gave up on does not land.
                if (value)
                    cancel.cancel();
                throw SecureStoreError::keychain(KeychainSecureStringStore::statusInteractionNotAllowed);
            }
            const auto now = std::chrono::steady_clock::now();
            if (now >= until)
                return finished.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
            if (finished.wait_for(std::min<std::chrono::steady_clock::duration>(until - now, std::chrono::milliseconds(15))) ==
                std::future_status::ready)
                return true;
        }
    };
    const auto deadline = std::chrono::duration<double>(writeDeadline.load());
    const auto afterAnswer = std::max(deadline, std::chrono::duration<double>(5));
    auto answered = KeychainSecureStringStore::promptsAnsweredSoFar();
    auto wait = deadline;
    while (!answeredWithin(wait)) {
        const auto nowAnswered = KeychainSecureStringStore::promptsAnsweredSoFar();
        if (!KeychainSecureStringStore::waitsForTheRider() && nowAnswered == answered) {
            if (value)
                cancel.cancel();
            throw SecureStoreError::keychain(KeychainSecureStringStore::statusInteractionNotAllowed);
        }
        answered = nowAnswered;
        wait = afterAnswer;
    }
    finished.get();
}

} // namespace tarvik
