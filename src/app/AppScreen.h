#pragma once

#include "app/AppModelPhase.h"

namespace tarvik {

class AppModel;
class RiderAccounts;

// Which top-level screen an opened rider sees, decided afresh from the rider's model whenever the
// root views draw. Keeps no state.
struct AppScreen {
    enum class Content { loading,
                         checkingAccount,
                         onboarding,
                         home };

    // What the decision reads, each from the model.
    struct Facts {
        bool signedIn = false; // the account service has a session
        bool finishingSignIn = false;
        bool waitsForInvite = false;
        bool rideIdle = true;      // the ride controller is idle
        bool rideUnderway = false; // an FTP entry exists and the ride controller is not idle
        AppModelPhase phase = AppModelPhase::loading;
        bool checkingAccount = false;

        friend bool operator==(const Facts&, const Facts&) = default;
    };

    // A review run that behaves as if signed in; the root views pass false.
    struct Review {
        bool signedIn = false;
    };

    bool showsSignIn = false;
    Content content = Content::loading;
    // No session yet, or the account waits for an invite.
    bool needsAccount = true;

    AppScreen() = default;
    // The decision itself, a pure function of its inputs.
    AppScreen(const Facts& facts, Review review);
    // The same over the facts read from the model (main thread).
    AppScreen(const AppModel& model, Review review) : AppScreen(facts(model), review) {}

    static Facts facts(const AppModel& model);

    // Whether the sign-in screen offers the way back to the rider picker ("Profiles"): it covers a
    // rider without an account, no cover is up, and more than one rider exists.
    bool offersProfiles(const RiderAccounts& accounts) const;

    bool operator==(const AppScreen&) const = default;
};

} // namespace tarvik
