/*
 * Makes a feedback model for the current rider accounts, drops it when there are none, and passes
 * later requests' origins on to it.
 */
#include "FeedbackWindowLogic.h"

#include "app/FeedbackLauncher.h"
#include "app/RiderAccounts.h"
#include "diagnostics/live/CrashReportUploader.h"
#include "diagnostics/live/FeedbackWindowRequest.h"

namespace tarvik {

FeedbackWindowLogic::FeedbackWindowLogic(QObject* parent) : AccountsLogic(parent)
{
    requests = connect(&FeedbackWindowRequest::shared(), &FeedbackWindowRequest::countChanged, this, [this] {
        const auto& origin = FeedbackWindowRequest::shared().origin();
        if (feedback && origin)
            feedback->setOrigin(origin);
    });
}

FeedbackWindowLogic::~FeedbackWindowLogic()
{
    // Cut before the members go, so a late request cannot reach a model being destroyed.
    disconnect(requests);
}

std::function<void(const RideFeedback&)>& FeedbackWindowLogic::submit()
{
    static std::function<void(const RideFeedback&)> chosen = &CrashReportUploader::submitFeedback;
    return chosen;
}

void FeedbackWindowLogic::accountsReplaced()
{
    if (!riders) {
        feedback.reset();
    } else {
        const FeedbackLauncher launcher = FeedbackLauncher::of(*riders);
        // `submit()` is looked up at each send, so replacing the function also affects models
        // already made.
        feedback = launcher.makeModel([](const RideFeedback& report) { submit()(report); }, FeedbackWindowRequest::shared().origin());
    }
    emit modelChanged();
}

void FeedbackWindowLogic::windowClosed()
{
    FeedbackWindowRequest::shared().clear();
}

} // namespace tarvik
