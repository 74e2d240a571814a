/*
 * Supplies the browser for connecting integrations: one handed in is shared by later calls,
 * otherwise each call makes a new platform one.
 */
#include "DeskIntegrationBrowser.h"

#include "account/client/VelmoraWebSignIn.h"

namespace tarvik {

namespace {

std::shared_ptr<BrowserAuthenticating>& handedIn()
{
    static std::shared_ptr<BrowserAuthenticating> browser;
    return browser;
}

} // namespace

void DeskIntegrationBrowser::use(std::shared_ptr<BrowserAuthenticating> browser)
{
    // Handing in null brings the platform browser back.
    handedIn() = std::move(browser);
}

std::shared_ptr<BrowserAuthenticating> DeskIntegrationBrowser::current()
{
    if (handedIn())
        return handedIn();
    return std::make_shared<PlatformBrowserAuthenticator>();
}

} // namespace tarvik
