#pragma once

#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/RideRecorder.h"

#include <exception>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// Turns every history row left "recording" by an earlier run into a finished ride from the rows of
// its ride file that read, or, when the file holds nothing, marks it interrupted and removes the
// empty file. A file that holds data but cannot make a ride (damaged header, another ride's start,
// only damaged rows) is reported to `onError` once: it is set aside as "<name>.damaged" beside
// itself and its row marked interrupted, so the next launch does not report it again. Files are
// only deleted or renamed inside `recorder`'s folder. Rows in `excluding` are left alone.
// `beforeFinalize` runs just before a recovered ride is stored. Never throws: each failure goes to
// `onError`; a row whose failure was not a damaged file stays for the next launch. Gives the ids
// that were finished or marked interrupted, in the history's order.
std::vector<std::string> recoverInterruptedRides(RideHistoryRepository& history, const RideRecorder& recorder,
                                                 const std::set<std::string>& excluding,
                                                 const std::function<void(const std::string&)>& beforeFinalize,
                                                 const std::function<void(const std::exception&)>& onError);

// Makes a complete simulated ride real, only when it holds more than one record; throws
// RidePersistenceError::invalidRecording otherwise.
void reclassifyAsRealRide(RideHistoryRepository& history, const std::string& id);

} // namespace tarvik
