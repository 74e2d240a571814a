#pragma once

#include "training/Workout.h"

#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace tarvik {

// Whether two workouts ask for the same watts second by second at an FTP (within 1 W), cached
// for the whole process: history rows and calendar chips ask for the same ride's plan on every
// update. The comparison runs outside the lock; the map holds at most 512 answers and is emptied
// whole when a new answer would exceed that.
class SameTargets {
public:
    struct Key {
        Workout local;
        Workout server;
        int ftp = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };

    static SameTargets& shared();

    bool check(const Workout& local, const Workout& server, int ftp);
    std::size_t count() const;

    // The planned watts of each second at the FTP; none in free rides and past the end.
    static std::vector<std::optional<int>> perSecondWatts(const Workout& workout, int ftp);
    static bool sameTargets(const Workout& local, const Workout& server, int ftp);

private:
    mutable std::mutex lock;
    std::unordered_map<Key, bool, KeyHash> answers;
};

} // namespace tarvik
