/*
 * Stores the origin before openRequested() goes out, so a slot that opens the window already finds
 * it; an unchanged origin raises no originChanged(), yet the request still counts.
 */
#include "diagnostics/live/FeedbackWindowRequest.h"

#include <utility>

namespace tarvik {

FeedbackWindowRequest& FeedbackWindowRequest::shared()
{
    static FeedbackWindowRequest request;
    return request;
}

void FeedbackWindowRequest::setOrigin(std::optional<FeedbackOrigin> value)
{
    if (value == pending)
        return;
    pending = std::move(value);
    emit originChanged();
}

void FeedbackWindowRequest::request(std::optional<FeedbackOrigin> value)
{
    setOrigin(std::move(value));
    ++requests;
    emit countChanged();
    emit openRequested();
}

} // namespace tarvik
