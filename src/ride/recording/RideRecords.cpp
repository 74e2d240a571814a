#include "ride/recording/RideRecords.h"

#include <atomic>

namespace tarvik {

RideRecords::RideRecords(std::vector<RideRecord> rows)
    : shared(rows.empty() ? nullptr : std::make_shared<std::vector<RideRecord>>(std::move(rows)))
{
}

RideRecords::RideRecords(std::initializer_list<RideRecord> rows) : RideRecords(std::vector<RideRecord>(rows)) {}

std::vector<RideRecord>& RideRecords::edit()
{
    if (!shared) {
        shared = std::make_shared<std::vector<RideRecord>>();
    } else if (shared.use_count() > 1) {
        shared = std::make_shared<std::vector<RideRecord>>(*shared);
    } else {
        // The last other holder may have let go on another thread just now: its reads come
        // before this edit.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *shared;
}

const std::vector<RideRecord>& RideRecords::none()
{
    static const std::vector<RideRecord> empty;
    return empty;
}

} // namespace tarvik
