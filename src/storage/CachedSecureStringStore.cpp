#include "storage/CachedSecureStringStore.h"

#include "storage/KeychainSecureStringStore.h"
#include "storage/ListableSecureStringStore.h"
#include "foundation/Bundle.h"

#include <vector>

namespace tarvik {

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
            // Only allocation can fail here; readiness must still be signalled.
        }
        finished->set_value();
    });
}

CachedSecureStringStore::~CachedSecureStringStore()
{
    {
        std::lock_guard guard(queue->lock);
        queue->stopping = true;
    }
    queue->queued.notify_all();
    // A job holding the last reference ends the store on the worker itself, which cannot wait for
    // itself: the thread finishes the queue on its own and ends.
    if (worker.joinable() && worker.get_id() == std::this_thread::get_id())
        worker.detach();
    else if (worker.joinable())
        worker.join();
}

void CachedSecureStringStore::perform(std::function<void()> job)
{
    {
        std::lock_guard guard(queue->lock);
        queue->jobs.push_back(std::move(job));
        if (!worker.joinable()) {
            worker = std::thread([queue = queue] { runWorker(queue); });
            workerID.store(worker.get_id());
        }
    }
    queue->queued.notify_one();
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
            // A job reports its own failures; nothing may end the worker.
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
        // Without a listing the store still works, only without the known-absent shortcut.
        return;
    }
    for (const auto& key : keys) {
        std::optional<std::string> value;
        try {
            value = baseStore->read(key);
        } catch (...) {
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
    baseStore->write(key, value);
    std::lock_guard guard(lock);
    values.insert_or_assign(std::string(key), std::string(value));
}

void CachedSecureStringStore::remove(std::string_view key)
{
    baseStore->remove(key);
    std::lock_guard guard(lock);
    values.insert_or_assign(std::string(key), std::nullopt);
}

} // namespace tarvik
