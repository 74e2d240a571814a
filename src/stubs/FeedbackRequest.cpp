/*
 * Stores the origin before asking for the window, so slots can read it; take empties it, handing
 * it out once.
 */
#include "stubs/FeedbackRequest.h"

#include <utility>

namespace tarvik {

FeedbackRequest& FeedbackRequest::shared()
{
    static FeedbackRequest request;
    return request;
}

void FeedbackRequest::request(FeedbackOrigin value)
{
    origin = std::move(value);
    emit openRequested();
}

std::optional<FeedbackOrigin> FeedbackRequest::take()
{
    return std::exchange(origin, std::nullopt);
}

} // namespace tarvik
