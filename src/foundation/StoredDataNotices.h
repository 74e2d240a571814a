#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What the rider is told about the app's own stores: one sentence per store that was set aside or
// could not be opened, posted by the store that found it (on any thread) and shown once by the
// window. Process-wide; a sentence posted before the window listens waits for it.
class StoredDataNotices {
public:
    static StoredDataNotices& shared();

    // Adds `sentence` unless the same one is already waiting.
    void post(std::string sentence);
    // The sentences waiting, oldest first; they are taken, so each is shown once.
    std::vector<std::string> take();
    // Called (on the posting thread) after each post; none to stop.
    void listen(std::function<void()> listener);

private:
    friend struct StoredDataNoticesInternals;

    std::mutex lock;
    std::vector<std::string> waiting;
    std::function<void()> listener;
};

} // namespace tarvik
