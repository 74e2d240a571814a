/*
 * Builds the home page and clubs a preview store shows, with start times worked out from the
 * moment passed in. The short sample() finds the club logo and the local calendar and hands both
 * to the long one, which creates the events, copies them into the home lists and fills the club
 * overviews. Rides and member lists refer to people by their place in one shared roster.
 * comingSoonPreview() keeps a single store, put into preview mode before it is loaded, for the
 * life of the process.
 */
#include "events/store/DeskSocial.h"

#include "events/DeskClockSearch.h"
#include "events/store/DeskEventLink.h"
#include "foundation/Bundle.h"
#include "foundation/StringTable.h"
#include "social/DeskFriendInitials.h"
#include "training/ZWOCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

namespace {

// Holds plain pointers to string literals, which lets the tables below be constexpr.
struct Person {
    const char* name;
    const char* initials;
};

// The one looking at the preview, then the roster in its order, then two riders asking to join.
constexpr Person viewer {"Alja Bizjak", "AB"};
// The order matters: rides, roles and rider lists name people by position, so an insertion in the
// middle changes who rides where. Initials must stay unique, because members() uses them as ids
// and as lookup keys.
constexpr std::array<Person, 13> roster {{
    {"Tina Kova\u010D", "TK"},
    {"Marko Novak", "MN"},
    {"Eva Zupan", "EZ"},
    {"Jure Horvat", "JH"},
    {"\u0160pela Krajnc", "\u0160K"},
    {"Luka Poto\u010Dnik", "LP"},
    {"Nina Golob", "NG"},
    {"Rok Vidmar", "RV"},
    {"Maja Kos", "MK"},
    {"Gregor Mlakar", "GM"},
    {"Ur\u0161ka Kralj", "UK"},
    {"Bla\u017E \u017Dagar", "B\u017D"},
    {"Petra Turk", "PT"},
}};
constexpr std::array<Person, 2> requesters {{{"Denis Oblak", "DO"}, {"Iva Rupnik", "IR"}}};
// Host A is the first roster rider by first name; host B rides outside the roster.
constexpr Person hostA {"Tina", "TK"};
constexpr Person hostB {"Zala", "ZZ"};

// Numbers count from 1, so person(4) is Jure Horvat. The index is not checked; callers must stay
// within 1 to 13.
const Person& person(int number) { return roster[static_cast<std::size_t>(number - 1)]; }

// Turns a host's name into the start of an event id, "Tina" into "tina". It works byte by byte,
// which suits the plain ASCII names of the two hosts.
std::string lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The next weekday at hour:minute strictly after `now`, `days` days on.
struct Slots {
    Date now;
    // Held by reference, so the calendar must outlive this object.
    const Calendar& calendar;
    // Weekdays count from 1 for Sunday to 7 for Saturday. The shift comes after the search: at
    // Tuesday 9 June 19:00, (3, 19, 0, 0) gives 16 June because the match must be later than now,
    // and -7 days then gives 9 June itself. A shift of 7 skips the coming match, and a negative
    // one makes a past ride.
    Date operator()(int weekday, int hour, int minute, int days) const
    {
        const Date found = DeskClockSearch::next(now, weekday, hour, minute, calendar).value_or(now);
        if (days == 0)
            return found;
        return calendar.adding(Calendar::Unit::day, days, found).value_or(found);
    }
};

// A ride's length is given either in minutes or in laps, with the other passed as {} and left
// unset. Everything not in the parameters, such as going or repeats, is set by the caller
// afterwards.
DeskEvent sampleEvent(std::string id, std::string title, Date startsAt, DeskEvent::Kind kind, std::optional<int> minutes, std::optional<int> laps,
                      std::string routeID, DeskEvent::Host host, DeskEvent::Audience audience)
{
    DeskEvent e;
    e.id = std::move(id);
    e.title = std::move(title);
    e.startsAt = startsAt;
    e.kind = kind;
    e.minutes = minutes;
    e.laps = laps;
    e.routeID = std::move(routeID);
    e.host = std::move(host);
    e.audience = audience;
    return e;
}

// A stable sort keeps rides of the same moment in the order they were listed, so "kk-tue" stays
// ahead of "tue-wo" at Tuesday 19:00.
void stableByStart(std::vector<DeskEvent>& events)
{
    std::stable_sort(events.begin(), events.end(), [](const DeskEvent& a, const DeskEvent& b) { return a.startsAt < b.startsAt; });
}

// Takes the first `count` roster riders, at most 13, in roster order. Both `riding` and `roles`
// are keyed by initials; a rider missing from `roles` is a plain member, and one missing from
// `riding` has no place set.
std::vector<DeskClubMember> members(int count, const std::set<std::string>& riding, const std::map<std::string, DeskClubRole>& roles)
{
    std::vector<DeskClubMember> out;
    for (int i = 1; i <= count; ++i) {
        const Person& p = person(i);
        const auto role = roles.find(p.initials);
        out.push_back({p.initials, p.name, p.initials, role == roles.end() ? DeskClubRole::member : role->second,
                       riding.contains(p.initials) ? std::optional<std::string>("Drovna") : std::nullopt});
    }
    return out;
}

// The viewer's entry has the fixed id "me" instead of initials, and callers put it first in the
// list.
DeskClubMember me(DeskClubRole role) { return {"me", StringTable::lookup("You"), viewer.initials, role, std::nullopt}; }

// `signedUp` is independent of `riders`: "kk-p1" has 16 sign-ups but names four people. Riders are
// roster numbers, stored as initials.
DeskClubRide ride(std::string id, std::string title, DeskEvent::Kind kind, Date date, int minutes, std::string routeID, int signedUp,
                  std::initializer_list<int> riders)
{
    DeskClubRide r;
    r.id = std::move(id);
    r.title = std::move(title);
    r.kind = kind;
    r.date = date;
    r.minutes = minutes;
    r.routeID = std::move(routeID);
    r.signedUp = signedUp;
    for (int number : riders)
        r.riders.push_back(person(number).initials);
    return r;
}

} // namespace

// Built once and shared. The blocks last 600 + 2 x (1200 + 300) + 300 = 3900 seconds, which is the
// 65 minutes given to the two events that carry this workout; change them together.
const Workout& DeskSocial::sweetSpot()
{
    static const Workout workout = [] {
        Workout w;
        w.name = "Sweet Spot 2\u00D720";
        w.author = "tarvik";
        w.description = "Two long blocks just under threshold.";
        w.blocks = {WorkoutBlock::ramp(600, 0.5, 0.75, RampKind::warmup),
                    WorkoutBlock::repeated(2, {WorkoutBlock::steady(1200, 0.9), WorkoutBlock::steady(300, 0.55)}),
                    WorkoutBlock::ramp(300, 0.6, 0.4, RampKind::cooldown)};
        return w;
    }();
    return workout;
}

// The first call decides the scheduler; later calls return the same store and ignore their
// argument.
DeskSocial& DeskSocial::comingSoonPreview(const std::shared_ptr<Scheduler>& scheduler)
{
    // Capturing by reference is fine because the lambda runs during the first call and is not
    // kept. The store is never deleted, so the returned reference stays valid until the process
    // ends.
    static DeskSocial* const store = [&scheduler] {
        auto* made = new DeskSocial;
        made->setPreview(scheduler);
        made->load();
        return made;
    }();
    return *store;
}

DeskSocial::Sample DeskSocial::sample(Date now, bool quiet)
{
    std::optional<std::string> logo;
    const std::filesystem::path folder = Bundle::main().resourceDirectory();
    if (!folder.empty()) {
        const std::filesystem::path file = folder / "sample-club-logo-mark.png";
        // With an error code the file check reports failure by returning false instead of
        // throwing, and the club then simply has no logo.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error))
            logo = "file://" + file.string();
    }
    return sample(now, quiet, Calendar::systemLocal(2), logo);
}

// Calendar and logo come from the caller, so the dates do not depend on the machine's time zone.
DeskSocial::Sample DeskSocial::sample(Date now, bool quiet, const Calendar& calendar, const std::optional<std::string>& logoURL)
{
    using Kind = DeskEvent::Kind;
    using Audience = DeskEvent::Audience;
    using Host = DeskEvent::Host;
    const Slots slot {now, calendar};
    // The latest quarter hour not later than 75 minutes from now.
    const Date soon(std::floor((now.secondsSinceReferenceDate() + 4500) / 900) * 900);
    const std::string crit = "ostrel-crit-drovna";
    const std::string euro = "ec-slovenia-2026-mozjanca";
    const DeskRepeat weekly {1, DeskRepeat::Unit::week};
    // Encoded once, then copied into both workout events.
    const std::string zwo = ZWOCodec::encode(sweetSpot());

    // The first four events belong to the club "kk", which the viewer owns further down, so each
    // sets canManage.
    DeskEvent e1 = sampleEvent("kk-tue", "Tuesday group ride", slot(3, 19, 0, 0), Kind::groupRide, 60, {}, crit, Host::club("kk"), Audience::members);
    e1.going = 14;
    e1.isGoing = true;
    e1.repeats = weekly;
    e1.canManage = true;
    DeskEvent e2 = sampleEvent("kk-thu", "Sweet spot together", slot(5, 18, 30, 0), Kind::workoutTogether, 65, {}, euro, Host::club("kk"),
                               Audience::members);
    e2.going = 9;
    e2.spots = 10;
    e2.detail = "ERG at your FTP";
    e2.canManage = true;
    e2.workoutZWO = zwo;
    DeskEvent e3 = sampleEvent("kk-sun", "Long Sunday spin", slot(1, 9, 30, 0), Kind::groupRide, 120, {}, euro, Host::club("kk"), Audience::members);
    e3.going = 6;
    e3.repeats = DeskRepeat {2, DeskRepeat::Unit::week};
    e3.detail = "2.0\u20132.5 W/kg";
    e3.canManage = true;
    // Measured in laps, so minutes stay unset. Going equals spots here, 12 of 12, which makes the
    // ride full, while "kk-thu" has one of its ten spots left.
    DeskEvent e4 = sampleEvent("kk-crit", "Club laps", slot(7, 10, 0, 7), Kind::groupRide, {}, 15, crit, Host::club("kk"), Audience::members);
    e4.going = 12;
    e4.spots = 12;
    e4.repeats = DeskRepeat {1, DeskRepeat::Unit::month};
    e4.detail = "2.5\u20133.0 W/kg";
    e4.canManage = true;
    // The id comes out as "tina-wed"; a change to the host's name changes the id as well.
    DeskEvent e5 = sampleEvent(lower(hostA.name) + "-wed", "Lunch spin", slot(4, 12, 0, 0), Kind::groupRide, 40, {}, crit,
                               Host::rider(hostA.name, hostA.initials), Audience::friends);
    e5.going = 3;
    e5.detail = "easy";
    // The one event timed by the clock rather than a weekday slot: it starts more than 60 and at
    // most 75 minutes after now.
    DeskEvent e6 = sampleEvent("fri", "Friday Social Ride", soon, Kind::groupRide, 55, {}, euro, Host::tarvik(), Audience::everyone);
    e6.going = 23;
    e6.isGoing = true;
    e6.repeats = weekly;
    e6.detail = "2.0\u20132.5 W/kg";
    DeskEvent e7 = sampleEvent("euro", "Ride the Euro course", slot(7, 10, 0, 7), Kind::groupRide, 70, {}, euro, Host::tarvik(), Audience::everyone);
    e7.going = 41;
    e7.isSpecial = true;
    e7.blurb = "One lap of the Mo\u017Ejanca course.";
    DeskEvent e8 = sampleEvent(lower(hostB.name) + "-sat", std::string(hostB.name) + "'s Saturday spin", slot(7, 9, 0, 0), Kind::groupRide, 45, {},
                               crit, Host::rider(hostB.name, hostB.initials), Audience::friends);
    e8.going = 4;
    e8.detail = "easy";
    DeskEvent e9 = sampleEvent("sun-rec", "Sunday recovery spin", slot(1, 18, 0, 0), Kind::groupRide, 40, {}, crit, Host::tarvik(), Audience::everyone);
    e9.going = 6;
    e9.detail = "1.5\u20132.0 W/kg";
    DeskEvent e10 = sampleEvent("crit", "Drovna Laps", slot(1, 10, 0, 0), Kind::groupRide, {}, 10, crit, Host::tarvik(), Audience::everyone);
    // In the quiet sample the count stays unset, which is not the same as zero.
    if (!quiet)
        e10.going = 31;
    e10.repeats = weekly;
    e10.detail = "2.5\u20133.0 W/kg";
    DeskEvent e11 = sampleEvent("tue-wo", "Tuesday Workout: Sweet Spot 2\u00D720", slot(3, 19, 0, 0), Kind::workoutTogether, 65, {}, euro,
                                Host::tarvik(), Audience::everyone);
    e11.going = 12;
    e11.repeats = weekly;
    e11.detail = "ERG at your FTP";
    e11.workoutZWO = zwo;
    DeskEvent e12 = sampleEvent("mon", "Monday Easy Spin", slot(2, 19, 0, 0), Kind::groupRide, 45, {}, crit, Host::tarvik(), Audience::everyone);
    e12.going = 12;
    e12.isGoing = true;
    e12.repeats = weekly;
    e12.detail = "1.5\u20132.0 W/kg";
    // The host name serves as both the link's label and its target, so the two cannot drift apart.
    const std::string site = DeskEventLink::siteHost().toStdString();
    e12.about = "Easy **recovery** spin to start the week. Chat, spin the legs, no hero pulls.\n\n- Stay under *2.0 W/kg*, even on the rise\n- "
                "Bring a bottle and a fan\n\nMore weekly rides on [" +
                site + "](https://" + site + ").";
    // The viewer comes first, then nine roster riders. The list holds ten people while `going`
    // says 12.
    e12.riders.push_back({"me", viewer.name, viewer.initials, "SI", 3.6});
    struct Listed {
        int number;
        const char* country;
        std::optional<double> wattsPerKg;
    };
    // The order differs from the roster's, so list positions are not roster numbers: the fourth
    // roster rider ends up at index 4 only because the viewer leads and rider 5 comes before him.
    // Two riders have no power value.
    for (const Listed& listed : {Listed {1, "SI", 3.1}, Listed {2, "SI", 4.2}, Listed {5, "HR", 2.8}, Listed {4, "SI", std::nullopt},
                                 Listed {3, "AT", 3.4}, Listed {8, "SI", 3.9}, Listed {9, "IT", 2.6}, Listed {10, "SI", 3.3},
                                 Listed {11, "DE", std::nullopt}}) {
        const std::string name = person(listed.number).name;
        e12.riders.push_back({name, name, deskFriendInitials(name), std::string(listed.country), listed.wattsPerKg});
    }

    Sample out;
    if (quiet) {
        // Changes go to copies, because e1 itself is still put into the club's list below and must
        // keep its 14 sign-ups there. The special ride, `next` and `forYou` are left unset in this
        // branch.
        DeskEvent friday = e6;
        friday.startsAt = slot(6, 19, 0, 0);
        friday.isGoing = false;
        friday.going = 5;
        DeskEvent tuesday = e1;
        tuesday.isGoing = false;
        tuesday.going = 4;
        out.home.featured = {friday, e10};
        out.home.upcoming = {friday, e10, tuesday};
    } else {
        out.home.special = e7;
        out.home.next = {e6, e1};
        out.home.forYou = {{e2, DeskForYouReason::yourClub()},
                           {e8, DeskForYouReason::friendsGoing(2)},
                           {e9, DeskForYouReason::usualTime()},
                           {e5, DeskForYouReason::friendsGoing(3)}};
        out.home.featured = {e10, e11, e12};
        // The club's Sunday spin and its laps, e3 and e4, are left out; they appear only in the
        // club overview.
        out.home.upcoming = {e6, e7, e8, e9, e10, e1, e2, e5, e11, e12};
    }
    stableByStart(out.home.upcoming);

    // The member count is passed in rather than taken from the list: "kk" claims 34 members and
    // lists 14.
    const auto club = [](std::string id, std::string name, std::string place, std::optional<std::string> about, uint32_t color, int count,
                         DeskClubRole role, std::string code) {
        DeskClub c;
        c.id = std::move(id);
        c.name = std::move(name);
        c.place = std::move(place);
        c.about = std::move(about);
        c.color = color;
        c.memberCount = count;
        c.role = role;
        c.code = std::move(code);
        return c;
    };
    DeskClubOverview kk;
    kk.club = club("kk", "KK Drovna", "Drovna, Slovenia", "Easy group ride on Tuesdays, long spin on Sundays. Nobody gets dropped.", 0xC8303A, 34,
                   DeskClubRole::owner, "DRVN-K7Q2");
    for (std::size_t i = 0; i < requesters.size(); ++i)
        kk.club.requests.push_back({"r" + std::to_string(i + 1), requesters[i].name, requesters[i].initials, DeskClubRole::member, std::nullopt});
    kk.upcoming = {e1, e2, e3, e4};
    stableByStart(kk.upcoming);
    // Negative shifts turn the coming slots into past ones. Which ride is newest depends on the
    // weekday of `now`, hence the sort afterwards: on a Tuesday evening the group ride leads, on a
    // Friday the Thursday workout does.
    kk.recent = {ride("kk-p1", "Tuesday group ride", Kind::groupRide, slot(3, 19, 0, -7), 60, crit, 16, {6, 3, 10, 7}),
                 ride("kk-p2", "Long Sunday spin", Kind::groupRide, slot(1, 9, 30, -14), 120, euro, 7, {1, 2, 5}),
                 ride("kk-p3", "Sweet spot together", Kind::workoutTogether, slot(5, 18, 30, -7), 65, euro, 11, {4, 9, 8})};
    std::stable_sort(kk.recent.begin(), kk.recent.end(), [](const DeskClubRide& a, const DeskClubRide& b) { return a.date > b.date; });
    kk.members = {me(DeskClubRole::owner)};
    // The temporary vector lives until the loop ends, so its elements can be moved out.
    for (DeskClubMember& m : members(13, {person(1).initials, person(2).initials, person(5).initials}, {{person(4).initials, DeskClubRole::admin}}))
        kk.members.push_back(std::move(m));
    kk.loaded = true;

    DeskClubOverview nr;
    nr.club = club("nr", "Night Riders", "Ljubljana", "Late easy rides for when the kids are asleep.", 0x1E2B4D, 12, DeskClubRole::member,
                   "NTRD-R4D8");
    nr.members = {me(DeskClubRole::member)};
    for (DeskClubMember& m : members(10, {person(3).initials}, {{person(4).initials, DeskClubRole::owner}}))
        nr.members.push_back(std::move(m));
    nr.loaded = true;

    // The smallest case: no description, no rides, and the viewer as the sole member.
    DeskClubOverview bb;
    bb.club = club("bb", "Bled Bikes", "Bled", std::nullopt, 0x1C8C8C, 1, DeskClubRole::owner, "BBKS-C9X3");
    bb.members = {me(DeskClubRole::owner)};
    bb.loaded = true;

    DeskClubOverview gk;
    gk.club = club("gk", "Gorenjska Climbers", "Kranj", "Saturday morning climbs.", 0x2E8A4F, 19, DeskClubRole::admin, "GRKC-P5M6");
    gk.club.logoURL = logoURL;
    // Both rides share a weekday and time, so 14 days back always precedes 21 and the list needs
    // no sort.
    gk.recent = {ride("gk-p1", "Saturday climb", Kind::groupRide, slot(7, 9, 0, -14), 90, euro, 8, {11, 12, 13}),
                 ride("gk-p2", "Saturday climb", Kind::groupRide, slot(7, 9, 0, -21), 90, euro, 10, {9, 10, 7})};
    gk.members = {me(DeskClubRole::admin)};
    for (DeskClubMember& m : members(12, {person(7).initials, person(9).initials}, {{person(11).initials, DeskClubRole::owner}}))
        gk.members.push_back(std::move(m));
    gk.loaded = true;

    // Tests reach clubs by position, with "kk" first and "gk" last.
    out.clubs = {kk, nr, bb, gk};
    return out;
}

} // namespace tarvik
