/*
 * Both functions here allocate a list, so `list` is never null and the accessors can dereference
 * it unchecked.
 */
#include "ride/engine/RideRecordLog.h"

namespace tarvik {

RideRecordLog::RideRecordLog() : list(std::make_shared<std::vector<RideRecord>>())
{
}

RideRecordLog& RideRecordLog::operator=(std::vector<RideRecord> rows)
{
    list = std::make_shared<std::vector<RideRecord>>(std::move(rows));
    return *this;
}

} // namespace tarvik
