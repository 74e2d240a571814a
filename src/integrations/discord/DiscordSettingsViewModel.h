#pragma once

#include "foundation/CancelToken.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class AccountIntegrationModel;
class BrowserAuthenticating;
class VelmoraClient;
class VelmoraRideSync;

// The Discord page's model: the account's Discord link (through its own account model) and the
// one Discord setting the backend keeps, whether the rider's W/kg is shared on the community's
// server. A change shows at once and goes back to what it replaced when the backend refuses it.
// Main thread only.
class DiscordSettingsViewModel : public QObject {
    Q_OBJECT

public:
    DiscordSettingsViewModel(VelmoraRideSync* sync, std::shared_ptr<BrowserAuthenticating> authenticator,
                             std::shared_ptr<VelmoraClient> client, QObject* parent = nullptr);
    ~DiscordSettingsViewModel() override;

    // The invite to the community's Discord server, a setting of the build.
    static std::string serverInvite();

    AccountIntegrationModel& account() const { return *accountModel; }
    const std::optional<bool>& shareWkg() const { return sharing; }
    // The linked Discord account's name; none without a link or a name.
    std::optional<std::string> accountName() const;
    const std::optional<std::string>& error() const;
    void setError(std::optional<std::string> value);

    // The link and, while linked, the sharing setting; an answer for an account that has signed
    // out or changed meanwhile is dropped.
    QCoro::Task<> load();
    // The browser connection; a cancelled `token` gives it up (the page was left) and links
    // nothing, even when Discord's answer still comes back.
    QCoro::Task<> connect(CancelToken token = {});
    QCoro::Task<> disconnect();
    QCoro::Task<> setShareWkg(bool on);

signals:
    void changed();

private:
    void assign(std::optional<bool> value);

    QPointer<VelmoraRideSync> session;
    std::shared_ptr<VelmoraClient> backend;
    AccountIntegrationModel* accountModel;
    std::optional<bool> sharing;
};

} // namespace tarvik
