/*
 * Chooses the screen in two steps: facts() reads plain values out of the model, and the
 * constructor decides from those alone, so the rules can be checked without a model. The sign-in
 * is decided apart from the content, so it can show over any of it. offersProfiles builds on a
 * finished decision and adds the state of the rider accounts.
 */
#include "app/AppScreen.h"

#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "ride/controller/ActiveRideController.h"

namespace tarvik {

AppScreen::AppScreen(const Facts& facts, Review review)
{
    // A session alone is not enough: one still finishing or waiting for an invite keeps the
    // sign-in up.
    const bool fullySignedIn = facts.signedIn && !facts.finishingSignIn && !facts.waitsForInvite;
    showsSignIn = !review.signedIn && facts.rideIdle && !fullySignedIn;
    switch (facts.phase) {
    case AppModelPhase::loading: content = Content::loading; break;
    case AppModelPhase::ready: content = Content::home; break;
    case AppModelPhase::onboarding:
        // The order matters: a ride underway wins over an account check.
        if (facts.rideUnderway)
            content = Content::home;
        else if (facts.checkingAccount)
            content = Content::checkingAccount;
        else
            content = Content::onboarding;
        break;
    }
    needsAccount = !facts.signedIn || facts.waitsForInvite;
}

AppScreen::Facts AppScreen::facts(const AppModel& model)
{
    const auto& sync = model.velmoraSync();
    const bool idle = model.activeRide().status() == ActiveRideController::Status::idle;
    Facts facts;
    facts.signedIn = sync.session().has_value();
    facts.finishingSignIn = sync.isFinishingSignIn();
    facts.waitsForInvite = sync.waitsForInvite();
    facts.rideIdle = idle;
    facts.rideUnderway = !model.ftpHistory().entries.empty() && !idle;
    facts.phase = model.phase();
    facts.checkingAccount = model.checkingAccount();
    return facts;
}

bool AppScreen::offersProfiles(const RiderAccounts& accounts) const
{
    return showsSignIn && needsAccount && accounts.gate() == RiderAccounts::Gate::none && accounts.riderCount() > 1;
}

} // namespace tarvik
