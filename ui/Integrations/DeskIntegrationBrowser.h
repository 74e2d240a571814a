#pragma once

#include <memory>

namespace tarvik {

class BrowserAuthenticating;

// The browser that the service pages open for a connect: the system's, unless one was handed in
// (the tests hand in the local backend's authorisation pages).
struct DeskIntegrationBrowser {
    static void use(std::shared_ptr<BrowserAuthenticating> browser);
    static std::shared_ptr<BrowserAuthenticating> current();
};

} // namespace tarvik
