// The open event's sheet of the events page: what it shows of the event and of the clock, and
// what its rows do (share, edit, cancel, the host's club).

#include "DesktopEventsLogic.h"

#include "DeskEventRows.h"
#include "Home/DesktopHomeLogic.h"

#include "account/client/DesktopLinkOpener.h"
#include "app/AppModel.h"
#include "events/DeskEventFormat.h"
#include "events/DeskEventSheetTexts.h"
#include "events/DeskHostDraft.h"
#include "events/DeskJoin.h"
#include "events/store/DeskEventLink.h"
#include "events/store/DeskSocial.h"
#include "foundation/StringTable.h"
#include "hosting/DeskHostWorkoutPick.h"
#include "ride/courses/RouteCatalog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

namespace tarvik {

namespace {

QString lookup(const char* text)
{
    return QString::fromStdString(StringTable::lookup(text));
}

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

QString qs(const std::optional<std::string>& text)
{
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace

// Looks the event up anew on each call, so the sheet follows the lists. No result while `openedID`
// is set means that the event is gone or was not found, which sheetOf() turns into a message.
std::optional<DeskEvent> DesktopEventsLogic::openedEvent() const
{
    if (openedID.isEmpty() || !store())
        return std::nullopt;
    const DeskSocial& social = *store();
    std::optional<DeskEvent> event = social.event(openedID.toStdString());
    // The special event is only a fallback; an event found by its id in the lists wins.
    if (const auto special = social.home().special; !event && special && special->id == openedID.toStdString())
        event = special;
    return event;
}

void DesktopEventsLogic::setSheetClock(DeskEventSheetClock value)
{
    if (value == sheetClockCard)
        return;
    sheetClockCard = std::move(value);
    emit sheetClockChanged();
}

DeskEventSheetClock DesktopEventsLogic::sheetClockOf(Date now) const
{
    const std::optional<DeskEvent> event = openedEvent();
    if (!event)
        return {};
    const auto countdown = DeskEventFormat::countdown(event->startsAt, now);
    // Below 86400 seconds, one day, the label is "Starts in"; at exactly a day or more it is
    // "Starts". After the start the value is negative and stays on the "Starts in" side.
    const double left = event->startsAt.secondsSince(now);
    const auto joinLine = DeskJoin::line(*event, now);
    // The values fill the fields by position, so their order must match DeskEventSheetClock. The
    // join line goes first, and the sign-up line stands in when there is none.
    return {qs(countdown),
            left < 86400 ? lookup("Starts in") : lookup("Starts"),
            left < 86400,
            joinLine ? QString::fromStdString(*joinLine) : DeskEventFormat::signUpLine(*event),
            action(*event, now, true),
            DeskEventFormat::dateAndTimes(*event, now),
            qs(DeskEventSheetTexts::cancelTitle(*event, now)),
            QString::fromStdString(DeskEventLink::shareText(*event, now))};
}

DeskEventSheetCard DesktopEventsLogic::sheetOf()
{
    if (openedID.isEmpty() || !store())
        return {};
    const DeskSocial& social = *store();
    const std::optional<DeskEvent> event = openedEvent();
    DeskEventSheetCard sheet;
    // Set before the event is checked, so a sheet whose event is gone still carries the id it was
    // opened for.
    sheet.id = openedID;
    if (!event) {
        // Gone, or a link that could not be opened: the last failure of loading a linked event.
        const std::optional<std::string>& failure = social.linkedError();
        sheet.goneTitle = failure ? lookup("Couldn't open this ride") : lookup("This ride is gone");
        sheet.goneMessage = failure ? QString::fromStdString(*failure) : lookup("The host cancelled it, or it's no longer shared with you.");
        return sheet;
    }
    // Formats only when the text differs from the last one; two absent texts are equal and skip it
    // too. Updating this cache is why the method is not const.
    if (event->about != richSource) {
        richSource = event->about;
        richText = event->about ? DeskEventFormat::rich(*event->about) : QString();
    }
    const DeskEventSheetTexts texts = DeskEventSheetTexts::of(*event);
    for (const auto& rider : texts.riders)
        sheet.riders << DeskEventRiderRow {qs(rider.name), qs(rider.initials), qs(rider.power),
                                           qs(rider.powerHelp), qs(rider.flag), qs(rider.country)};
    if (const std::optional<Workout> workout = DeskEventRows::workoutOf(*event))
        sheet.workout = {qs(workout->name), qs(DeskHostWorkoutPick::cardLine(*workout)), qs(*event->workoutZWO)};
    for (const DeskEventRule& rule : DeskEventFormat::rules(*event))
        sheet.rules << DeskEventRuleChip {qs(DeskEventFormat::text(rule)), qs(DeskEventSheetTexts::icon(rule))};
    const auto info = RouteCatalog::info(event->routeID);
    sheet.found = true;
    sheet.hostBadge = DeskEventRows::hostBadge(*event, social);
    sheet.linkReach = qs(DeskEventFormat::linkReach(*event));
    sheet.canManage = event->canManage;
    sheet.cancelMessage = qs(DeskEventSheetTexts::cancelMessage(*event));
    sheet.copied = copiedNow;
    // A course that the catalogue has no entry for shows the display name made from its id.
    sheet.courseName = qs(info ? info->shortName : RouteCatalog::displayName(event->routeID));
    sheet.distanceLabel = qs(DeskEventSheetTexts::distanceLabel(*event));
    sheet.title = qs(event->title);
    sheet.kind = DeskEventRows::kindLabel(event->kind);
    sheet.tone = DeskEventRows::kindTone(event->kind);
    sheet.special = event->isSpecial;
    sheet.going = event->isGoing;
    sheet.routeID = qs(event->routeID);
    sheet.lengthAndRepeat = DeskEventFormat::lengthAndRepeat(*event);
    sheet.about = qs(event->about);
    sheet.aboutRich = richText;
    sheet.host = qs(social.hostName(*event));
    sheet.hostIsClub = event->host.kind == DeskEvent::Host::Kind::club;
    sheet.hostInitials = event->host.kind == DeskEvent::Host::Kind::rider ? qs(event->host.initials) : QString();
    sheet.goingLine = qs(DeskEventFormat::goingLine(*event));
    sheet.ridersTotal = texts.total;
    sheet.more = qs(texts.more);
    sheet.nobody = qs(texts.nobody);
    sheet.course = qs(DeskEventFormat::courseLine(*event));
    return sheet;
}

void DesktopEventsLogic::open(const QString& eventID)
{
    // Opening the event that is already open does nothing, nor does closing without an open sheet,
    // as close() comes here with an empty id.
    if (openedID == eventID)
        return;
    openedID = eventID;
    // Set directly, since setCopied() would build the page once more before the rebuild() below.
    copiedNow = false;
    // A handler of this signal still reads the former `sheet`; the new one follows with
    // sheetChanged from rebuild().
    emit openedChanged();
    rebuild();
}

void DesktopEventsLogic::close()
{
    open(QString());
}

void DesktopEventsLogic::openHostClub()
{
    if (!homeLogic)
        return;
    const auto event = store()->event(openedID.toStdString());
    // A rider's or the service's event has no club page to go to, so the sheet stays open.
    if (!event || event->host.kind != DeskEvent::Host::Kind::club)
        return;
    const QString clubID = QString::fromStdString(event->host.id);
    close();
    homeLogic->openClub(clubID);
}

void DesktopEventsLogic::copyShare()
{
    if (openedID.isEmpty() || !homeLogic)
        return;
    // Taken from the clock part on show, not made anew. It is empty when the event is gone, and
    // nothing is copied then.
    const QString text = sheetClockCard.shareText;
    if (text.isEmpty())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
    setCopied(true);
    // Each press clears the mark two seconds after itself; a later press does not hold off an
    // earlier one.
    if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject())) {
        const QPointer<DesktopEventsLogic> self(this);
        // The page may be destroyed within the two seconds, hence the guarded pointer; release()
        // lets the timer run without a handle kept here. After presses at 0 and 1.5 seconds the
        // first timer clears the mark at 2, and the second finds it cleared at 3.5.
        app->scheduler().after(copiedSeconds, [self] {
                            if (self)
                                self->setCopied(false);
                        })
            .release();
    }
}

void DesktopEventsLogic::share()
{
    const QString text = sheetClockCard.shareText;
    if (text.isEmpty())
        return;
    // The desktop's way to pass a text on: a new mail holding it, under the ride's title. Where
    // no mail program opens it, the window shows the address to copy.
    QUrl mail(QStringLiteral("mailto:"));
    QUrlQuery query;
    const QString subject = sheetCard.title;
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), QString::fromUtf8(QUrl::toPercentEncoding(subject)));
    // Encoded beforehand, as the subject is, so that characters with a meaning in a query, such as
    // "&" or "%", arrive as text: "A & B" goes in as "A%20%26%20B".
    query.addQueryItem(QStringLiteral("body"), QString::fromUtf8(QUrl::toPercentEncoding(text)));
    mail.setQuery(query);
    if (shareOpener)
        shareOpener(mail);
    else
        DesktopLinkOpener::shared().open(mail);
}

void DesktopEventsLogic::edit()
{
    if (!homeLogic)
        return;
    const auto event = store()->event(openedID.toStdString());
    // The right to manage is read from the lists at the press, since they may have changed after
    // the row was drawn.
    if (!event || !event->canManage)
        return;
    DeskHostDraft draft = DeskHostDraft::forEditing(*event);
    close();
    // Handed over last, so the event's sheet is closed before the host-a-ride sheet gets its
    // draft.
    homeLogic->setHostDraft(std::move(draft));
}

void DesktopEventsLogic::cancelOpened()
{
    if (!homeLogic)
        return;
    const auto event = store()->event(openedID.toStdString());
    if (!event || !event->canManage)
        return;
    store()->cancel(event->id);
    // The sheet closes at once; nothing here waits for an outcome of the cancelling.
    close();
}

void DesktopEventsLogic::setCopied(bool value)
{
    if (copiedNow == value)
        return;
    // The mark reaches QML as a field of the sheet card, so it takes a rebuild() to show it or
    // clear it.
    copiedNow = value;
    rebuild();
}

} // namespace tarvik
