#pragma once

#include "ride/history/RideHistoryList.h"

#include <QString>

#include <cstddef>

namespace tarvik {

// What the tests read inside RideHistoryList: state the program keeps to itself.
struct RideHistoryListInternals {
    // The id of the ride in `row`, empty outside the list.
    static QString rideAt(const RideHistoryList& it, int row)
    {
        if (row < 0 || row >= it.count())
            return {};
        return QString::fromStdString(it.viewModel.summaries()[static_cast<std::size_t>(row)].id);
    }
};

} // namespace tarvik
