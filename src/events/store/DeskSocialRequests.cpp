// The store's optimistic requests: the shared send with its undo, signing up and leaving, hosting,
// editing and cancelling hosted rides.

#include "events/store/DeskSocial.h"

#include "account/VelmoraSyncError.h"
#include "events/DeskEventFormat.h"
#include "events/DeskEventRequest.h"
#include "events/DeskSocialRefusal.h"
#include "events/live/DeskSocialService.h"
#include "foundation/FailureNote.h"
#include "foundation/StringTable.h"
#include "foundation/Uuid.h"
#include "training/ZWOCodec.h"

#include <QPointer>
#include <QString>
#include <QTimeZone>

#include <exception>

namespace tarvik {

namespace {

// The zone's identifier and not its present offset, so times on both sides of a clock change can
// be worked out from it.
std::string systemTimeZone() { return QTimeZone::systemTimeZoneId().toStdString(); }

// The request a draft makes when saved now, in the rider's zone and calendar; none without a
// course, or for a workout together without a workout.
std::optional<DeskEventRequest> requestOf(const DeskHostDraft& draft, Date now)
{
    // The same calendar that repeatLast uses to find its date.
    return DeskEventRequest::of(draft, now, systemTimeZone(), Calendar::systemLocal(2));
}

} // namespace

// Expects the caller to have shown its change already. If nothing can be sent, the undo runs right
// here and the empty result tells the caller so. Otherwise the service, session and generation of
// this moment go along by value, so a later account change cannot alter them. Callers may drop the
// task, because a QCoro task starts at once and runs on without its handle.
std::optional<QCoro::Task<>> DeskSocial::send(std::function<void()> undo, Work work)
{
    if (!canSend()) {
        undo();
        return std::nullopt;
    }
    return sending(std::move(undo), std::move(work), service, *session(), generation);
}

// Runs the work and then exactly one of three outcomes: the undo with a notice after an exception,
// the follow-up after a success, or nothing if the store or the account is gone. The work has to
// stay in this frame until it is done, since the lambda coroutines passed in read their captures
// from the closure it holds.
QCoro::Task<> DeskSocial::sending(std::function<void()> undo, Work work, std::shared_ptr<const DeskSocialService> calls,
                                  VelmoraSession captured, int64_t atGeneration)
{
    // Turns null if the store is destroyed while the request is under way, so it is tested before
    // any member is used afterwards.
    const QPointer<DeskSocial> self(this);
    FollowUp followUp;
    std::optional<std::string> error;
    try {
        followUp = co_await work(calls, captured);
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    // A reply for an account that has gone since changes nothing.
    if (!self || !isCurrent(captured, atGeneration))
        co_return;
    if (error) {
        undo();
        setNotice(error);
    } else if (followUp) {
        followUp();
    }
}

// Shows the change first and sends it second. An empty result means that nothing is under way, not
// that nothing changed: in preview the new state stays, while in the other cases the event is as
// it was.
std::optional<QCoro::Task<>> DeskSocial::toggleGoing(const std::string& eventID)
{
    const std::optional<DeskEvent> found = event(eventID);
    if (!found)
        return std::nullopt;
    const bool joining = !found->isGoing;
    // Leaving is always allowed; joining needs a free seat.
    if (joining && found->spots && found->going.value_or(0) >= *found->spots)
        return std::nullopt;
    // An event hosted here has a pending- id until the backend has given it its own, and an id
    // with a request under way must not get a second one, whose answer could arrive in the wrong
    // order.
    if (eventID.starts_with("pending-") || sendingGoing.contains(eventID))
        return std::nullopt;
    // The whole event from before the change, needed both for the undo and for the refusal further
    // down.
    const DeskEvent before = *found;
    update(eventID, [joining](DeskEvent& e) {
        e.isGoing = joining;
        if (e.going)
            *e.going += joining ? 1 : -1;
    });
    if (preview)
        return std::nullopt;
    // Has to come before send, because the task begins to run inside that call.
    sendingGoing.insert(eventID);
    const int64_t atGeneration = generation;
    const QPointer<DeskSocial> self(this);
    auto putBack = [self, before] {
        if (self)
            self->update(before.id, [&before](DeskEvent& e) { e = before; });
    };
    // Holds back whatever was thrown so that the mark is cleared in one place for every outcome.
    // What it then throws again makes sending run the undo and show the text; what it returns runs
    // only if the account is still the same.
    Work work = [self, eventID, joining, before, atGeneration, putBack](std::shared_ptr<const DeskSocialService> calls,
                                                                        VelmoraSession session) -> QCoro::Task<FollowUp> {
        std::optional<DeskAPIEvent> reply;
        std::optional<DeskSocialRefusal> refusal;
        std::exception_ptr failure;
        try {
            reply = co_await calls->setGoing(eventID, joining, session);
        } catch (const DeskSocialRefusal& refused) {
            refusal = refused;
        } catch (...) {
            failure = std::current_exception();
        }
        // After an account change the same id may be marked by a newer request, and this older one
        // must not clear that mark.
        if (self && self->generation == atGeneration)
            self->sendingGoing.erase(eventID);
        // Too late or no seat left: the event as it now stands, why, and fresh lists.
        if (refusal && (refusal->code == "started" || refusal->code == "full")) {
            // These two codes return a follow-up instead of throwing, since the undo path would
            // not load the lists again.
            const bool full = refusal->code == "full";
            co_return [self, before, full, text = refusal->description()] {
                if (!self)
                    return;
                DeskEvent back = before;
                if (full) {
                    // A ride shown as 1 of 3 becomes 3 of 3, so the next press stops at the seat
                    // check. Where no limit was known, both values become 50, which stops it just
                    // the same.
                    back.spots = before.spots.value_or(50);
                    back.going = back.spots;
                }
                self->update(before.id, [&back](DeskEvent& e) { e = back; });
                self->setNotice(text);
                self->startRefresh();
            };
        }
        if (refusal)
            throw *refusal;
        if (failure)
            std::rethrow_exception(failure);
        if (reply)
            co_return [self, event = DeskEvent::fromAPI(*reply)] {
                if (self)
                    self->update(event.id, [&event](DeskEvent& e) { e = event; });
            };
        // A reply without an event and without an error takes the event out of the lists.
        co_return [self, eventID] {
            if (self)
                self->remove(eventID);
        };
    };
    auto task = send(putBack, std::move(work));
    // Without this the id would stay marked and later presses on this event would be ignored.
    if (!task)
        sendingGoing.erase(eventID);
    return task;
}

// Inserts the ride before the backend knows it and returns it in that state. Outside preview it
// carries a pending- id until the reply comes; a failure removes it again.
std::optional<DeskEvent> DeskSocial::host(const DeskHostDraft& draft)
{
    // The backend lists the ride under the title the rider sees.
    const std::optional<DeskEventRequest> request = requestOf(draft, now());
    if (!request)
        return std::nullopt;
    std::string title = request->title;
    const std::string uuid = Uuid::random().toString();
    DeskEvent event;
    // Preview ids go without the prefix, because toggleGoing ignores ids that have it and no reply
    // would ever replace them.
    event.id = preview ? uuid : "pending-" + uuid;
    event.title = std::move(title);
    event.kind = draft.kind;
    event.startsAt = request->startAt;
    event.minutes = draft.minutes;
    event.routeID = request->routeID;
    event.host = draft.clubID ? DeskEvent::Host::club(*draft.clubID)
                              : DeskEvent::Host::rider(StringTable::lookup("You"), preview ? previewInitials : "");
    event.audience = request->audience;
    event.about = request->description;
    // The host takes a seat, so a ride with 3 spots starts at 1 of 3. Without a limit the count
    // stays unset.
    if (request->spots)
        event.going = 1;
    event.isGoing = true;
    event.spots = request->spots;
    event.repeats = draft.repeats;
    event.keepTogether = draft.keepTogether;
    event.workoutZWO = request->workoutZWO;
    event.canManage = true;
    if (preview) {
        if (event.kind == DeskEvent::Kind::workoutTogether)
            event.detail = StringTable::lookup("ERG at your FTP");
        insert(event);
        return event;
    }
    insert(event);
    const QPointer<DeskSocial> self(this);
    const std::string pendingID = event.id;
    send([self, pendingID] { if (self) self->remove(pendingID); },
         [self, pendingID, body = *request](std::shared_ptr<const DeskSocialService> calls, VelmoraSession session) -> QCoro::Task<FollowUp> {
             DeskAPIEvent created;
             // Only this code gets a text of its own; other refusals pass on unchanged, and
             // sending shows the text of whichever exception arrives.
             try {
                 created = co_await calls->createEvent(body, session);
             } catch (const DeskSocialRefusal& refusal) {
                 if (refusal.code == "too_many_attempts")
                     throw VelmoraSyncError::message(StringTable::lookup("You've hosted a lot of rides in the last hour. Try again later."));
                 throw;
             }
             co_return [self, pendingID, made = DeskEvent::fromAPI(created)] {
                 if (!self)
                     return;
                 // The created event has a different id, so it cannot be written over the pending
                 // one and has to replace it.
                 self->remove(pendingID);
                 self->insert(made);
                 self->startRefresh();
             };
         });
    return event;
}

// Each candidate is counted from the ride's own date, not from the one before, so a shift at a
// clock change does not carry on into later weeks. Counting starts at zero, so a ride still ahead
// keeps its date. If the calendar gives no date, or after 10,000 tries, the last one found is
// returned.
Date DeskSocial::nextRepeatDate(const DeskClubRide& ride, Date now, const Calendar& calendar)
{
    Date result = ride.date;
    for (int k = 0; k < 10000; ++k) {
        const std::optional<Date> candidate = calendar.adding(Calendar::Unit::weekOfYear, k, ride.date);
        if (!candidate)
            return result;
        result = *candidate;
        if (result > now)
            break;
    }
    return result;
}

void DeskSocial::repeatLast(const std::string& clubID, Date now)
{
    const DeskClubOverview* found = overview(clubID);
    if (!found || found->recent.empty())
        return;
    // Refers into the store's own lists, so everything needed is copied into the draft before host
    // inserts the new event.
    const DeskClubRide& ride = found->recent.front();
    DeskHostDraft draft;
    draft.clubID = clubID;
    draft.everyone = true;
    draft.privateAudience = DeskEvent::Audience::link;
    draft.kind = ride.kind;
    draft.keepTogether = true;
    draft.title = ride.title;
    draft.start = nextRepeatDate(ride, now, Calendar::systemLocal(2));
    draft.repeats = DeskRepeat {1, DeskRepeat::Unit::week};
    draft.minutes = ride.minutes;
    draft.routeID = ride.routeID;
    // A workout together rides its workout again; one that cannot be read gives no request.
    if (ride.kind == DeskEvent::Kind::workoutTogether && ride.workoutZWO) {
        try {
            draft.workout = ZWOCodec::parse(*ride.workoutZWO);
        } catch (const std::exception&) {
            // The draft stays without a workout, and since a workout together needs one, host then
            // makes no event.
            FailureNote::caught("read workout of ride together");
            draft.workout.reset();
        }
    }
    host(draft);
}

// True means that the edit is shown, not that the backend has taken it; a later failure puts the
// old event back with a notice. False means that nothing was changed.
bool DeskSocial::saveEdit(const DeskHostDraft& draft)
{
    if (!draft.editing)
        return false;
    const std::optional<DeskEvent> before = event(*draft.editing);
    if (!before)
        return false;
    const std::optional<DeskEventRequest> request = requestOf(draft, now());
    if (!request)
        return false;
    const std::string id = before->id;
    // Leaves repeats as it is, because only the reply tells whether this date is still part of a
    // series.
    update(id, [&request, &draft](DeskEvent& e) {
        e.title = request->title;
        e.kind = request->kind;
        e.startsAt = request->startAt;
        e.minutes = request->minutes;
        e.routeID = request->routeID;
        e.audience = request->audience;
        e.spots = request->spots;
        e.about = request->description;
        e.keepTogether = draft.keepTogether;
        e.workoutZWO = request->workoutZWO;
    });
    if (preview)
        return true;
    const QPointer<DeskSocial> self(this);
    // Whether the event repeated is noted from its state before the edit, since the reply
    // overwrites the shown event before the two are compared.
    send([self, old = *before] { if (self) self->update(old.id, [&old](DeskEvent& e) { e = old; }); },
         [self, id, body = *request, repeating = before->repeats.has_value()](std::shared_ptr<const DeskSocialService> calls,
                                                                              VelmoraSession session) -> QCoro::Task<FollowUp> {
             const DeskAPIEvent changed = co_await calls->updateEvent(id, body, session);
             co_return [self, id, repeating, made = DeskEvent::fromAPI(changed)] {
                 if (!self)
                     return;
                 self->update(id, [&made](DeskEvent& e) { e = made; });
                 // The edit took this date out of its series: the series goes on from the next
                 // date, which the lists read afresh.
                 if (repeating && !made.repeats)
                     self->startRefresh();
             };
         });
    return true;
}

// Takes the ride out of the lists first and inserts the saved copy again if the request fails. In
// preview it simply stays removed.
std::optional<QCoro::Task<>> DeskSocial::cancel(const std::string& eventID)
{
    const std::optional<DeskEvent> found = event(eventID);
    if (!found)
        return std::nullopt;
    remove(eventID);
    if (preview)
        return std::nullopt;
    const QPointer<DeskSocial> self(this);
    return send([self, gone = *found] { if (self) self->insert(gone); },
                [eventID](std::shared_ptr<const DeskSocialService> calls, VelmoraSession session) -> QCoro::Task<FollowUp> {
                    co_await calls->cancelEvent(eventID, session);
                    // An empty follow-up: the ride is already gone from the lists, so success
                    // leaves nothing to do.
                    co_return FollowUp {};
                });
}

} // namespace tarvik
