#include "integrations/connect/AccountIntegrationModel.h"

#include "foundation/CancellationError.h"
#include "foundation/Clock.h"
#include "foundation/Error.h"
#include "foundation/KeyValueStore.h"
#include "integrations/IntegrationState.h"
#include "integrations/StravaCapacity.h"
#include "integrations/StravaError.h"

#include <QPointer>

namespace tarvik {

namespace {

std::string describe(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const Error*>(&failure))
        return error->description();
    return failure.what();
}

} // namespace

AccountIntegrationModel::AccountIntegrationModel(RideIntegration kind, std::function<std::optional<VelmoraSession>()> session,
                                                 std::shared_ptr<IntegrationConnecting> service, QObject* parent)
    : QObject(parent), kind(kind), session(std::move(session)), service(std::move(service))
{
}

AccountIntegrationModel::Status AccountIntegrationModel::status(const std::optional<std::string>& state)
{
    switch (integrationState(state)) {
    case IntegrationState::connected: return Status::connected;
    case IntegrationState::reconnectRequired: return Status::reconnectRequired;
    case IntegrationState::notConnected: return Status::notConnected;
    }
    return Status::notConnected;
}

void AccountIntegrationModel::remembersCapacity(std::shared_ptr<KeyValueStore> defaults, std::shared_ptr<Clock> clock)
{
    capacityDefaults = std::move(defaults);
    capacityClock = std::move(clock);
}

void AccountIntegrationModel::setError(std::optional<std::string> value)
{
    if (failure == value)
        return;
    failure = std::move(value);
    emit changed();
}

void AccountIntegrationModel::set(Status value)
{
    if (current == value)
        return;
    current = value;
    emit changed();
}

void AccountIntegrationModel::setBusy(bool value)
{
    if (busy == value)
        return;
    busy = value;
    emit changed();
}

QCoro::Task<> AccountIntegrationModel::load()
{
    const std::optional<VelmoraSession> account = session ? session() : std::nullopt;
    if (!account) {
        set(Status::velmoraRequired);
        setError(std::nullopt);
        co_return;
    }
    if (!service) {
        set(Status::notConnected);
        setError(std::nullopt);
        co_return;
    }
    const QPointer<AccountIntegrationModel> self(this);
    std::optional<std::optional<std::string>> state;
    try {
        // Made before it is awaited: no temporaries in an await.
        auto asking = service->connectionState(kind, *account);
        state = co_await asking;
    } catch (const CancellationError&) {
        co_return;
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    const std::optional<VelmoraSession> now = session ? session() : std::nullopt;
    if (!now || now->userID != account->userID)
        co_return;
    if (!state) {
        // A status that no longer holds (still loading, or asking a signed-in rider to sign in)
        // reads as not connected; a known connection stays as it was.
        if (current == Status::loading || current == Status::velmoraRequired)
            set(Status::notConnected);
        co_return;
    }
    set(status(*state));
    setError(std::nullopt);
    if (kind == RideIntegration::strava && current == Status::connected && capacityDefaults) {
        try {
            StravaCapacity::clear(*capacityDefaults);
        } catch (const std::exception&) {
            // The mark runs out on its own after three days.
        }
    }
}

QCoro::Task<> AccountIntegrationModel::connect(std::function<QCoro::Task<>()> reload, std::function<void(const std::exception&)> failed)
{
    const std::optional<VelmoraSession> account = session ? session() : std::nullopt;
    if (!account) {
        set(Status::velmoraRequired);
        co_return;
    }
    if (!service || busy)
        co_return;
    setBusy(true);
    setError(std::nullopt);
    const QPointer<AccountIntegrationModel> self(this);
    std::optional<std::string> text;
    try {
        auto flow = service->connect(kind, *account);
        co_await flow;
        if (reload) {
            auto reloading = reload();
            co_await reloading;
        }
    } catch (const CancellationError&) {
    } catch (const StravaError& error) {
        if (self && capacityDefaults && capacityClock) {
            try {
                StravaCapacity::markFull(*capacityDefaults, capacityClock->now());
            } catch (const std::exception&) {
                // Unremembered, the next connect simply asks Strava again.
            }
        }
        if (self && failed)
            failed(error);
        text = error.description();
    } catch (const std::exception& error) {
        if (self && failed)
            failed(error);
        text = describe(error);
    }
    if (!self)
        co_return;
    if (text)
        setError(text);
    setBusy(false);
}

} // namespace tarvik
