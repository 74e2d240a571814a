/*
 * Fails each request for rows with a MessageError, delivered through the returned task.
 */
#include "stubs/RemoteLibraryRepository.h"

#include "foundation/Error.h"

namespace tarvik {

QCoro::Task<std::vector<Json>> RemoteLibraryRepository::workouts(std::string)
{
    throw MessageError("The shared workout library is unavailable.");
    // Makes this body a coroutine, so the throw surfaces at the caller's co_await.
    co_return {};
}

} // namespace tarvik
