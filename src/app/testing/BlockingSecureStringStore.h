#pragma once

// Test double (no library code uses it).

#include "foundation/SecureStoreError.h"
#include "foundation/SecureStringStore.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tarvik::testing_support {

// A keychain that holds every call, as the desktop's keyring does while it asks the rider to
// unlock it, until the test releases it. A call on the thread that made the store (the test's
// main thread) is never held: it is counted and answered at once, so a test that expects the
// main thread to stay free fails instead of hanging. With `failure`, released calls throw
// SecureStoreError with that status (a missing, locked or refused keyring), and with
// `failWritesWith` only the writes do.
class BlockingSecureStringStore final : public SecureStringStore {
public:
    std::optional<std::string> read(std::string_view key) override
    {
        std::unique_lock guard(lock);
        hold(guard);
        if (failure)
            throw SecureStoreError::keychain(*failure);
        auto it = items.find(key);
        return it == items.end() ? std::nullopt : std::optional(it->second);
    }
    void write(std::string_view key, std::string_view value) override
    {
        std::unique_lock guard(lock);
        hold(guard);
        if (failure || writeFailure)
            throw SecureStoreError::keychain(failure ? *failure : *writeFailure);
        items.insert_or_assign(std::string(key), std::string(value));
        ++writeCount;
    }
    void remove(std::string_view key) override
    {
        std::unique_lock guard(lock);
        hold(guard);
        if (failure)
            throw SecureStoreError::keychain(*failure);
        if (auto it = items.find(key); it != items.end())
            items.erase(it);
    }

    // Puts an item in place without holding, as if it had been stored at an earlier launch.
    void plant(const std::string& key, const std::string& value)
    {
        std::lock_guard guard(lock);
        items[key] = value;
    }
    std::optional<std::string> item(const std::string& key)
    {
        std::lock_guard guard(lock);
        auto it = items.find(key);
        return it == items.end() ? std::nullopt : std::optional(it->second);
    }
    void failWith(std::int32_t status)
    {
        std::lock_guard guard(lock);
        failure = status;
    }
    // Reads still answer; writes throw.
    void failWritesWith(std::int32_t status)
    {
        std::lock_guard guard(lock);
        writeFailure = status;
    }
    // Returns once a call waits to be released (or one came on the main thread).
    void waitUntilHeld()
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [this] { return held > 0 || mainThreadCount > 0; });
    }
    // Lets every waiting call and every later one through.
    void release()
    {
        {
            std::lock_guard guard(lock);
            released = true;
        }
        changed.notify_all();
    }
    int mainThreadCalls()
    {
        std::lock_guard guard(lock);
        return mainThreadCount;
    }
    int writes()
    {
        std::lock_guard guard(lock);
        return writeCount;
    }

private:
    void hold(std::unique_lock<std::mutex>& guard)
    {
        if (std::this_thread::get_id() == maker) {
            ++mainThreadCount;
            changed.notify_all();
            return;
        }
        ++held;
        changed.notify_all();
        changed.wait(guard, [this] { return released; });
        --held;
    }

    const std::thread::id maker = std::this_thread::get_id();
    std::mutex lock;
    std::condition_variable changed;
    std::map<std::string, std::string, std::less<>> items;
    std::optional<std::int32_t> failure;
    std::optional<std::int32_t> writeFailure;
    bool released = false;
    int held = 0;
    int mainThreadCount = 0;
    int writeCount = 0;
};

} // namespace tarvik::testing_support
