#pragma once

// One page of the home alone in a window, its rider's whole backend the local one: Ana adopted
// by it and signed in, the events and clubs lists talking to it on virtual time.

// Before the page fixture: its `testing` namespace would hide GoogleTest's from this one.
#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/testing/VelmoraBackendFixture.h"

#include "Testing/HomePageTest.h"

#include "events/live/DeskSocialClient.h"
#include "events/store/DeskSocial.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"

#include <memory>
#include <optional>

namespace tarvik::testing {

class LocalBackendPageTest : public HomePageTest {
protected:
    void SetUp() override
    {
        local.get<localbackend::LocalAccounts>().adopt("token", "ana", "ana@example.com");
        auto client = testing_support::directClient(local);
        accounts.backend = client;
        HomePageTest::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        const VelmoraSession ana {"token", "ana", "ana@example.com"};
        home.social()->setService(
            std::make_shared<const DeskSocialClient>(*client),
            [ana]() -> std::optional<VelmoraSession> { return ana; }, accounts.scheduler);
    }

    localbackend::LocalBackend local;
};

} // namespace tarvik::testing
