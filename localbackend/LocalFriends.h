#pragma once

#include "foundation/Json.h"
#include "localbackend/LocalExchange.h"

#include <memory>
#include <optional>
#include <utility>
#include <string>

namespace tarvik::localbackend {

class LocalBackend;

// Friends on the local backend: friendships, requests both ways, invite codes, riders met on
// shared rides, friends' ride histories, and what each rider is doing now as ride presence
// reports it ("v1/presence/ride/<install>"). Kept in the state's "friends" member; a rider's
// name is the profile's "name", else the part of the e-mail before "@". What a friend sees of
// another follows that rider's sharing flags.
class LocalFriends {
public:
    // Wrong codes a rider may try before redeeming answers 429.
    static constexpr int codeTries = 5;

    explicit LocalFriends(LocalBackend& backend) : backend(backend) {}

    static void install(LocalBackend& backend);

    // Test and tool hooks.
    void befriend(const std::string& a, const std::string& b);
    void request(const std::string& from, const std::string& to);
    // A rider's ride in progress or latest ride, as the friends list shows it: {"startedAt",
    // "course", "workout"}; `riding` none for not riding, else whether paused.
    void setCurrent(const std::string& userID, std::optional<Json> ride, bool paused = false);
    void setLastRide(const std::string& userID, Json ride);
    // Riders `userID` met on a ride at `metAt` (internet date-time); the world relay records
    // the riders who share a room. Meeting again moves the date.
    void met(const std::string& userID, const std::string& other, const std::string& metAt);
    // A ride of the rider's shared history beyond those the account holds (the seeded riders').
    void addRide(const std::string& userID, Json ride);
    // The rider's history as friends get it before the sharing flags: the rides the account
    // holds (ready activities, newest first), then those added.
    Json keptRides(const std::string& userID);
    std::string code(const std::string& userID);
    void setName(const std::string& userID, const std::string& name);
    // A rider's sharing flags, as the account's settings would hold them.
    void setPreferences(const std::string& userID, const Json& flags);
    // A code `userID` is known by from now on (the old one stops working).
    void setCode(const std::string& userID, const std::string& code);
    // For trying the app: riders around `userID` (friends riding and not, requests both ways,
    // riders met on a ride, friends' rides), made once per state. Gives the name and invite
    // code of a seeded rider who is no friend yet, for redeeming.
    std::pair<std::string, std::string> seedAround(const std::string& userID);
    // The presence report of an installation; none when there is none.
    std::optional<Json> presence(const std::string& install);
    // A ride of `flags`' rider as a friend gets it, in the friend record and in the list of
    // rides alike: without "Share course" no name, course or workout; without the time of day
    // only the UTC day of the start; without power or heart rate none of their figures.
    static Json sharedRide(Json ride, const Json& flags);

private:
    // The endpoints `install` registers, by what they serve.
    static void routeFriends(LocalBackend& backend, const std::shared_ptr<LocalFriends>& shared);
    static void routeFriendRides(LocalBackend& backend, const std::shared_ptr<LocalFriends>& shared);
    static void routeInvites(LocalBackend& backend, const std::shared_ptr<LocalFriends>& shared);
    static void routePresence(LocalBackend& backend, const std::shared_ptr<LocalFriends>& shared);

    // The signed-in user of a request; none for a missing, unknown or revoked token.
    // A fresh invite code: eight letters and digits that cannot be misread.
    static std::string newCode();
    static std::optional<std::string> signedIn(LocalBackend& server, const LocalRequest& r);
    // Whether `id` names an account.
    static bool known(LocalBackend& server, const std::string& id);
    Json& friends();
    Json& userState(const std::string& userID);
    bool areFriends(const std::string& a, const std::string& b);
    Json person(const std::string& userID);
    Json friendRecord(const std::string& viewer, const std::string& userID);
    // The rides the rider's account holds (ready activities), newest first, as far as
    // processing gave them.
    Json heldRides(const std::string& userID);
    Json preferences(const std::string& userID);
    bool hasRequest(const std::string& from, const std::string& to);
    void dropRequest(const std::string& from, const std::string& to);
    void unfriend(const std::string& a, const std::string& b);

    LocalBackend& backend;
};

} // namespace tarvik::localbackend
