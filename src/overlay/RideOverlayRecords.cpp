#include "overlay/RideOverlayRecords.h"

#include <algorithm>

namespace tarvik {

RideOverlayRecords::RideOverlayRecords(std::shared_ptr<const std::vector<RideRecord>> list)
    : list(std::move(list)), count(this->list ? this->list->size() : 0)
{
}

RideOverlayRecords::RideOverlayRecords(std::shared_ptr<const std::vector<RideRecord>> list, std::size_t count)
    : list(std::move(list)), count(this->list ? std::min(count, this->list->size()) : 0)
{
}

std::span<const RideRecord> RideOverlayRecords::rows() const
{
    if (!list)
        return {};
    // Never past the list's end, should a list ever be shorter than when the snapshot was taken.
    return std::span<const RideRecord>(list->data(), std::min(count, list->size()));
}

bool operator==(const RideOverlayRecords& a, const RideOverlayRecords& b)
{
    // The same list read to the same row needs no look at the rows.
    if (a.list == b.list && a.size() == b.size())
        return true;
    const auto x = a.rows();
    const auto y = b.rows();
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
}

} // namespace tarvik
