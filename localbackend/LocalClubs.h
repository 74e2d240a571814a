#pragma once

#include "foundation/Json.h"
#include "localbackend/LocalExchange.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace tarvik::localbackend {

class LocalBackend;

// Clubs on the local backend, kept in the state's "clubs" member: each with its members, the
// riders asking to join and the club's own rides. GET v1/clubs answers the clubs the signed-in
// rider belongs to, each as the rider sees it: the rider's role, the member count and who is
// riding, the members, the join requests (owners and admins only) and the club's rides with
// their sign-up counts. A club stored with "everyone" (a role) takes in every signed-in rider
// the first time it is looked at for them, as a member in that role kept in its member list, so
// a seeded backend has clubs for whoever signs in and its riders see each other. A club has one
// owner: "everyone" of "owner" makes the first rider who comes its owner and the later ones
// members. A rider starts a club
// (POST v1/clubs) or asks to join one by its code (POST v1/clubs/join). Owners and admins
// accept (POST v1/clubs/{club}/requests/{user}/accept) or ignore (DELETE
// v1/clubs/{club}/requests/{user}) a join request, change roles (PATCH
// v1/clubs/{club}/members/{user}), hand over ownership (POST v1/clubs/{club}/owner), remove
// members (DELETE v1/clubs/{club}/members/{user}; "me" leaves) and put or take away the logo
// (PUT/DELETE v1/clubs/{club}/logo, a raw PNG). GET v1/clubs/{club} answers one club with its
// members and requests. Refusals carry their code in `error`.
class LocalClubs {
public:
    explicit LocalClubs(LocalBackend& backend) : backend(backend) {}

    static void install(LocalBackend& backend);

    // Test and tool hooks. `club` is {id, name, place?, about?, color, code, everyone?,
    // members: [{id, name, role, riding?}], requests: [{id, name}], events: [wire event with
    // "riders"]}; missing lists are empty.
    void add(Json club);
    std::size_t count() { return clubs().size(); }

    Json& clubs();
    Json* find(const std::string& id);
    // The rider's view of a stored club; none when the rider is not in it. A club open to
    // everyone takes the rider in first.
    std::optional<Json> shown(Json& stored, const std::string& me);
    // A club as an event names its host: id, name, colour and, when it has one, its logo.
    Json hostRef(const Json& club);
    // The address of a stored club's logo: one put here is served by this backend at its address
    // of the moment; one the club was added with is its own.
    std::optional<std::string> logoUrl(const Json& club);
    // The stored ride of that id among the own rides of a club the rider is in (a later date of a
    // repeating ride is found as its series), with its club; null when there is none.
    Json* ride(const std::string& eventID, const std::string& me, Json** club = nullptr);
    // A club's own stored ride as the rider `me` sees it: with its sign-up count and mark and the
    // club as its host.
    Json shownRide(const Json& club, Json ride, const std::string& me);

private:
    // The endpoints `install` registers, by what they serve.
    static void routeClubs(LocalBackend& backend, const std::shared_ptr<LocalClubs>& shared);
    static void routeJoinRequests(LocalBackend& backend, const std::shared_ptr<LocalClubs>& shared);
    static void routeMembers(LocalBackend& backend, const std::shared_ptr<LocalClubs>& shared);
    static void routeLogo(LocalBackend& backend, const std::shared_ptr<LocalClubs>& shared);

    // Puts the rider into the member list of a club open to everyone that the rider has not
    // left, once.
    void admit(Json& club, const std::string& me);
    std::string riderName(const std::string& me);
    void renamed(Json& people);
    Json* member(Json& club, const std::string& id);
    // The club of the request's {club} when the signed-in rider owns or helps run it (with the
    // rider's role); else the refusal to answer.
    std::optional<LocalResponse> managed(const LocalRequest& r, Json** club, std::string* role);

    LocalBackend& backend;
};

} // namespace tarvik::localbackend
