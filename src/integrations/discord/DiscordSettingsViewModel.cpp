/*
 * Joins two sources for the Discord page: the link, kept by a child account model, and the W/kg
 * sharing value, kept here. load() reads the link first and asks for the setting only while the
 * link is connected; connect() and disconnect() hand load() to the account model as their reload
 * step. Errors live in the account model, so both sources share one message. The coroutines hold a
 * QPointer to this object and check it after a wait before touching members, since the page may be
 * gone by then.
 */
#include "integrations/discord/DiscordSettingsViewModel.h"

#include "account/VelmoraSession.h"
#include "account/client/VelmoraClient.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/Bundle.h"
#include "foundation/CancellationError.h"
#include "foundation/FailureNote.h"
#include "foundation/StringTable.h"
#include "integrations/connect/AccountIntegrationModel.h"

namespace tarvik {

namespace {

using Status = AccountIntegrationModel::Status;

} // namespace

DiscordSettingsViewModel::DiscordSettingsViewModel(VelmoraRideSync* sync, std::shared_ptr<BrowserAuthenticating> authenticator,
                                                   std::shared_ptr<VelmoraClient> client, QObject* parent)
    : QObject(parent), session(sync), backend(client),
      accountModel(new AccountIntegrationModel(RideIntegration::discord, sync, client, std::move(authenticator), this))
{
    // Passes the link's changes on as this model's own signal, so a listener needs just one
    // connection for the link and the setting.
    QObject::connect(accountModel, &AccountIntegrationModel::changed, this, &DiscordSettingsViewModel::changed);
}

DiscordSettingsViewModel::~DiscordSettingsViewModel() = default;

std::string DiscordSettingsViewModel::serverInvite()
{
    const auto invite = Bundle::main().string("TarvikDiscordInviteURL");
    // An empty setting counts as a missing one; both fall back to the built-in invite.
    return invite && !invite->empty() ? *invite : "https://discord.gg/tarvik";
}

std::optional<std::string> DiscordSettingsViewModel::accountName() const
{
    const auto& record = accountModel->connection();
    // An empty name is treated as no name, so a caller never has to show a blank one.
    if (!record || !record->accountName || record->accountName->empty())
        return std::nullopt;
    return record->accountName;
}

const std::optional<std::string>& DiscordSettingsViewModel::error() const
{
    return accountModel->error();
}

void DiscordSettingsViewModel::setError(std::optional<std::string> value)
{
    accountModel->setError(std::move(value));
}

void DiscordSettingsViewModel::assign(std::optional<bool> value)
{
    // An unchanged value emits nothing, so a reload that reads the same setting does not signal
    // from here.
    if (sharing == value)
        return;
    sharing = value;
    emit changed();
}

QCoro::Task<> DiscordSettingsViewModel::load()
{
    const QPointer<DiscordSettingsViewModel> self(this);
    auto loading = accountModel->load();
    const bool loaded = co_await loading;
    if (!self)
        co_return;
    // Kept as a copy, to be compared after the setting has been read with whoever is signed in
    // then.
    const std::optional<VelmoraSession> account = session ? session->session() : std::nullopt;
    if (!loaded || !account) {
        // A link that could not be read leaves the last known sharing value in place; only being
        // signed out clears it.
        if (accountModel->status() == Status::velmoraRequired)
            assign(std::nullopt);
        co_return;
    }
    // Without a working link the setting is not read at all: an account in "reconnect_required"
    // shows no value even when the backend still stores true.
    if (accountModel->status() != Status::connected) {
        assign(std::nullopt);
        co_return;
    }
    std::optional<bool> read;
    try {
        auto reading = backend->discordShareWkg(*account);
        read = co_await reading;
    } catch (const CancellationError&) {
        // Cancelled on purpose: nothing failed; the switch has no value.
        read.reset();
    } catch (const std::exception&) {
        // Unread, the switch has no value; no message to the rider.
        FailureNote::caught("read Discord W/kg sharing");
        // Clearing it here means the assign() below replaces an older value with none, unlike a
        // failed read of the link, which keeps it.
        read.reset();
    }
    // Only for the account that asked: a sign-out or a switch meanwhile drops the answer.
    if (!self || !session || session->session() != account)
        co_return;
    assign(read);
}

QCoro::Task<> DiscordSettingsViewModel::connect(CancelToken token)
{
    const QPointer<DiscordSettingsViewModel> self(this);
    // The reload step does nothing once this model is gone. A coroutine lambda reads its captures
    // through the closure object, so the closure has to outlive the running reload; this one stays
    // in the frame until the wait below ends.
    std::function<QCoro::Task<>()> reload = [self]() -> QCoro::Task<> {
        if (!self)
            co_return;
        auto loading = self->load();
        co_await loading;
    };
    auto connecting = accountModel->connect(reload, {}, token);
    co_await connecting;
}

QCoro::Task<> DiscordSettingsViewModel::disconnect()
{
    const QPointer<DiscordSettingsViewModel> self(this);
    // Runs load() again after the removal, which finds no connected link and so drops the sharing
    // value.
    std::function<QCoro::Task<>()> reload = [self]() -> QCoro::Task<> {
        if (!self)
            co_return;
        auto loading = self->load();
        co_await loading;
    };
    auto removing = accountModel->disconnect(reload);
    co_await removing;
}

QCoro::Task<> DiscordSettingsViewModel::setShareWkg(bool on)
{
    // Without an account or a client nothing is sent, shown or reported. The link's status is not
    // checked here.
    if (!session || !session->session() || !backend)
        co_return;
    const VelmoraSession account = *session->session();
    // Each change restores exactly what it replaced: the last answer decides.
    const std::optional<bool> replaced = sharing;
    // Set before the first wait: a QCoro task runs at once up to its first suspension, so the new
    // value shows as soon as the call returns.
    assign(on);
    const QPointer<DiscordSettingsViewModel> self(this);
    std::optional<bool> reply;
    bool failed = false;
    bool cancelled = false;
    try {
        auto sending = backend->setDiscordShareWkg(on, account);
        reply = co_await sending;
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
        cancelled = true;
    } catch (const std::exception&) {
        FailureNote::caught("save Discord W/kg sharing");
        failed = true;
    }
    if (!self)
        co_return;
    if (!failed && !cancelled) {
        // The reply counts, not the value asked for: asking for true and being answered false ends
        // at false.
        assign(reply);
        setError(std::nullopt);
        co_return;
    }
    // From false, a failed change to true shows true, then false again with the message. A
    // cancelled one goes back the same way but leaves the error text as it was.
    assign(replaced);
    if (failed)
        setError(localizedText("Couldn't change W/kg sharing. Try again."));
}

} // namespace tarvik
