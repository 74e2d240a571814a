#pragma once

#include "account/VelmoraSession.h"
#include "account/client/VelmoraClient.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "library/LocalUserWorkoutsRepository.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace tarvik {

// The rider's created and imported workouts kept in the account as rows of "v1/me/workouts".
namespace AccountWorkouts {

inline constexpr const char* accountPath = "v1/me/workouts";

// Pushes the created, then the imported workouts' pending edits; a deferred push ends the sync
// quietly. Pulls when `pull` asks or a push met a conflict, and merges the rows into both stores:
// a row whose content is no workout, or that does not read, is left out (and logged).
QCoro::Task<> sync(LocalUserWorkoutsRepository created, LocalImportedWorkoutsRepository imported,
                   std::shared_ptr<VelmoraClient> client, VelmoraSession session, bool pull, Date now);

} // namespace AccountWorkouts
} // namespace tarvik
