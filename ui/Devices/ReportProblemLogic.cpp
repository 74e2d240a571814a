#include "ReportProblemLogic.h"

#include "stubs/FeedbackRequest.h"

namespace tarvik {

void ReportProblemLogic::report(const QString& origin, const QString& detail)
{
    FeedbackOrigin value;
    if (origin == QLatin1String("trainerError")) {
        value.kind = FeedbackOrigin::Kind::trainerError;
        value.detail = detail.toStdString();
    }
    FeedbackRequest::shared().request(std::move(value));
}

} // namespace tarvik
