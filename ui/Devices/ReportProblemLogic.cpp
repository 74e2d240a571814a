/*
 * Turns an origin's name into an optional FeedbackOrigin for the shared request; `detail` is
 * passed on for "trainerError" only and dropped otherwise.
 */
#include "ReportProblemLogic.h"

#include "diagnostics/live/FeedbackWindowRequest.h"

namespace tarvik {

void ReportProblemLogic::report(const QString& origin, const QString& detail)
{
    std::optional<FeedbackOrigin> value;
    if (origin == QLatin1String("trainerError"))
        value = FeedbackOrigin {FeedbackOrigin::Kind::trainerError, detail.toStdString()};
    else if (origin == QLatin1String("rideSummary"))
        value = FeedbackOrigin {FeedbackOrigin::Kind::rideSummary, {}};
    FeedbackWindowRequest::shared().request(std::move(value));
}

} // namespace tarvik
