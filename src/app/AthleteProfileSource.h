#pragma once

#include "account/AthleteProfile.h"
#include "account/AthleteProfileField.h"
#include "foundation/Date.h"
#include "integrations/RideIntegration.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tarvik {

class AppModel;

// The athlete profile of one connected service, fetched through the account backend and applied to
// the opened rider. Main thread only; the model must outlive the source.
class AthleteProfileSource {
public:
    AthleteProfileSource(RideIntegration kind, AppModel& model) : kind(kind), model(&model) {}

    // Fetches without applying. Signed out, fails with the service's sign-in note as the message.
    QCoro::Task<AthleteProfile> athlete() const;
    // Fetches and applies `fields`, and records the time of the import when something was applied.
    // None, asking nothing, for no fields or while a ride is active or saving; the fetched profile
    // also when a ride started while it was on its way and nothing was applied.
    QCoro::Task<std::optional<AthleteProfile>> pull(AthleteProfileFields fields) const;
    // When the last import from this service was applied; none before the first or when unreadable.
    std::optional<Date> pulledAt() const;

private:
    static QCoro::Task<AthleteProfile> fetch(RideIntegration kind, std::shared_ptr<AppModel> model);
    static QCoro::Task<std::optional<AthleteProfile>> fetchAndApply(RideIntegration kind, AthleteProfileFields fields,
                                                                    std::shared_ptr<AppModel> model);

    RideIntegration kind;
    AppModel* model;
};

} // namespace tarvik
