/*
 * Builds the client from the bundle's base URL, or an empty one when unset, and fails both
 * operations as temporarily unavailable.
 */
#include "stubs/VelmoraClient.h"

#include "foundation/Bundle.h"
#include "stubs/VelmoraSyncError.h"

namespace tarvik {

std::shared_ptr<VelmoraClient> VelmoraClient::live()
{
    return std::make_shared<VelmoraClient>(Bundle::main().string("VelmoraAPIBaseURL").value_or(""));
}

QCoro::Task<> VelmoraServing::reportOnboardingCompleted(VelmoraSession)
{
    throw VelmoraSyncError::of(VelmoraSyncError::Kind::temporarilyUnavailable);
    // Never reached, but it makes this a coroutine, so the error surfaces when the task is
    // awaited.
    co_return;
}

QCoro::Task<> VelmoraClient::signOut(VelmoraSession session)
{
    throw VelmoraSyncError::of(VelmoraSyncError::Kind::temporarilyUnavailable);
    co_return;
}

} // namespace tarvik
