#pragma once

#include "ride/engine/RideRecord.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tarvik {

// The rows a ride in progress records, one a second, which readers elsewhere in the app may hold
// on to without a copy: a reader takes a share of the list with its length then and reads only
// that many rows, which never change, since the log only ever appends. Replacing the rows (a
// restored ride) starts a new list, so earlier shares keep theirs. Main thread.
class RideRecordLog {
public:
    RideRecordLog();
    RideRecordLog(const RideRecordLog&) = delete;
    RideRecordLog& operator=(const RideRecordLog&) = delete;
    // The log's rows from now on: a new list, leaving the old one to those who share it.
    RideRecordLog& operator=(std::vector<RideRecord> rows);

    void push_back(RideRecord record) { list->push_back(std::move(record)); }

    const std::vector<RideRecord>& rows() const { return *list; }
    operator const std::vector<RideRecord>&() const { return rows(); }
    std::size_t size() const { return list->size(); }
    bool empty() const { return list->empty(); }
    auto begin() const { return list->cbegin(); }
    auto end() const { return list->cend(); }
    const RideRecord& front() const { return list->front(); }
    const RideRecord& back() const { return list->back(); }
    const RideRecord& operator[](std::size_t i) const { return (*list)[i]; }

    // The list itself, for a reader that keeps its first `size()` rows of now.
    std::shared_ptr<const std::vector<RideRecord>> share() const { return list; }

private:
    std::shared_ptr<std::vector<RideRecord>> list;
};

} // namespace tarvik
