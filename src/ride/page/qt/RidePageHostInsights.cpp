#include "ride/page/qt/RidePageHost.h"

#include "foundation/FailureNote.h"
#include "ride/analysis/qt/RideInsightsTask.h"

#include <QPointer>

// What the rider's earlier rides add to the page (fitness, the best efforts, the FTP suggestion),
// loaded after the page shows, and the rider's answer to the suggestion.
namespace tarvik {

void RidePageHost::loadInsights()
{
    if (!context)
        return;
    // The task reads the ride where the page holds it; a page that shows another ride meanwhile
    // keeps this one alive until the task lets go.
    const std::shared_ptr<const CompletedRide> ride(context, &context->ride);
    const RideAnalysis analysis = context->analysis;
    const std::string id = ride->summary.id;
    // A load of the ride as it was (before it was marked real) must not land after this one.
    if (insightsTask)
        insightsTask->cancel();
    insightsTask = TaskHandle<>::start([self = QPointer<RidePageHost>(this), ride, analysis, id, history = services.history,
                                        runner = services.insightsRunner](CancelToken token) -> QCoro::Task<> {
        auto loading = RideInsightsTask::load(ride, analysis, history, {.runner = runner});
        RideInsights insights = co_await loading;
        // A page that went away, loaded its ride anew, or shows another ride by now, drops it.
        if (!self || token.isCancelled() || !self->context || self->context->ride.summary.id != id)
            co_return;
        self->setInsights(std::move(insights));
    });
}

void RidePageHost::acceptFTP(int watts)
{
    if (services.saveFTP) {
        try {
            services.saveFTP(watts);
        } catch (const std::exception&) {
            FailureNote::caught("save the suggested FTP");
            // The suggestion goes away all the same; the FTP history keeps what it had.
        }
    }
    dismissFTP();
}

void RidePageHost::dismissFTP()
{
    if (model && context)
        model->dismissFTP(context->ride.summary.id);
}

} // namespace tarvik
