#pragma once

#include <qcoro/qcorotask.h>

namespace tarvik {

// The least of the friends store the account sync uses: the reload of the rider's sharing
// preferences from the account. Replaced by the friends store, which loads them from
// "v1/me/ride-social-preferences"; until then a reload is only counted.
class FriendsStore {
public:
    // Keeps its own failures; never fails.
    QCoro::Task<> loadPreferences()
    {
        ++loads;
        co_return;
    }

    int loads = 0;
};

} // namespace tarvik
