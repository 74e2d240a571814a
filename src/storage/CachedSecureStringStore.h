#pragma once

#include "foundation/SecureStringStore.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace tarvik {

// A secure store that remembers every answer of its base, so later reads cost no keychain call.
// With warm-up over a listable base (the keychain), a background thread lists the base's keys
// once, reads each, and from then on keys that were not listed and never written read as absent
// from memory. The lock guards the maps only and is never held across a base call; answers of
// the warm-up and of reads are stored only when no entry exists yet, while writes and removals
// always overwrite. Failures pass on unchanged and are never cached. Safe from any thread.
//
// The store has one worker thread, which runs the warm-up first and then, in order, the jobs given
// to `perform`: callers that must not wait on the keychain (it may be waiting on an unlock prompt)
// run their synchronous calls there and report their results back themselves.
class CachedSecureStringStore final : public SecureStringStore {
    friend struct CachedSecureStringStoreInternals;

public:
    // Starts the warm-up thread when `warmsUp` is set and `base` is a ListableSecureStringStore.
    CachedSecureStringStore(std::shared_ptr<SecureStringStore> base, bool warmsUp);
    // Runs the jobs still queued, then ends the worker thread.
    ~CachedSecureStringStore() override;
    CachedSecureStringStore(const CachedSecureStringStore&) = delete;
    CachedSecureStringStore& operator=(const CachedSecureStringStore&) = delete;

    // The process-wide store: made once on first use over the keychain, with warm-up. Its
    // service is the main bundle's identifier, or "velmora.app" when the bundle has none.
    // It lives until the process ends and is never destroyed, so exit never waits on it.
    static std::shared_ptr<CachedSecureStringStore> keychain();

    std::optional<std::string> read(std::string_view key) override;
    // Writes and removals made off the worker run on a thread of their own, in order; the caller
    // waits for the answer at most the write deadline, then fails with SecureStoreError
    // (statusInteractionNotAllowed). A write is cancelled then (a keychain prompt it waits on is
    // dismissed) and never lands: one the keychain took all the same is undone. A removal goes
    // on and lands when the keychain answers. Made inside a job of the worker, they run there at
    // once.
    void write(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;
    // What a write or removal made on the calling thread does while it waits for the keychain:
    // `turn` runs again and again (the app's main thread draws its window and answers there), and
    // the wait ends, failing, once it returns false (the app is ending). Empty: the thread only
    // waits. For every store of the process.
    static void waitWith(std::function<bool()> turn);
    // How long a write or removal may keep its caller waiting; 10 s unless set. While the
    // keychain shows a prompt (a new keyring's password, an unlock) the caller waits on for the
    // rider's answer, then for at least 5 s more.
    void setWriteDeadline(double seconds);

    // The warm-up itself; does nothing unless the base is listable. Never throws.
    void warm();

    // Ready once the warm-up has finished; not valid when there is no warm-up.
    std::shared_future<void> warmUpFinished() const { return warmUpDone; }
    // Blocks until the warm-up has finished; returns at once when there is none. Not for the
    // main thread: await `warmUpFinished()` there instead.
    void waitForWarmUp() const;

    // Runs `job` on the worker thread after the warm-up and every job given before it; starts the
    // worker when there is none yet. A job that throws is ended there, quietly.
    void perform(std::function<void()> job);
    // Whether the calling thread is the worker thread.
    bool onWorker() const { return std::this_thread::get_id() == workerID.load(); }

    const std::shared_ptr<SecureStringStore>& base() const { return baseStore; }

private:
    std::shared_ptr<SecureStringStore> baseStore;
    std::mutex lock;
    std::map<std::string, std::optional<std::string>, std::less<>> values;
    std::optional<std::set<std::string, std::less<>>> listed;
    std::shared_future<void> warmUpDone;

    // The worker's queue, shared with its thread, so a store ended by one of its own jobs leaves
    // the thread something valid to finish with.
    struct Queue {
        std::mutex lock;
        std::condition_variable queued;
        std::deque<std::function<void()>> jobs;
        bool stopping = false;
    };
    static void runWorker(const std::shared_ptr<Queue>& queue);
    static void enqueue(Queue& into, std::function<void()> job);
    void change(std::string_view key, std::optional<std::string> value);
    std::atomic<double> writeDeadline {10};
    std::shared_ptr<Queue> queue = std::make_shared<Queue>();
    std::atomic<std::thread::id> workerID;
    std::thread worker;
    // The writes' own queue and thread, started with the first write made off the worker.
    std::shared_ptr<Queue> writes = std::make_shared<Queue>();
    std::thread writer;
};

} // namespace tarvik
