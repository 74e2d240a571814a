/*
 * Answers the ride step's reads straight from the draft `value` and hands each edit of that draft
 * to change() as a small function. Whether the description shows as a preview is state of the
 * sheet, not of the draft, so setAboutPreview() emits changed() itself. openLink() touches
 * neither: it checks an address and passes it on.
 */
#include "DeskHostRideSheetLogic.h"

#include "account/client/DesktopLinkOpener.h"
#include "events/DeskEventFormat.h"
#include "events/DeskEventRequest.h"
#include "foundation/StringTable.h"
#include "hosting/DeskHostKindCard.h"

#include <QUrl>

// The ride step of the host-a-ride sheet: the kind, keeping together, the name and the
// description with its preview.

namespace tarvik {

namespace {

// Counted in UTF-16 units, the way QString::size() counts, so the cut in setAbout() and the
// counter in aboutCount() agree.
constexpr std::size_t hostAboutLimit = 2000;

} // namespace

QString DeskHostRideSheetLogic::kind() const
{
    return QString::fromStdString(DeskHostKindCard::nameOf(value.kind));
}

QList<DeskHostKindCardRow> DeskHostRideSheetLogic::kindCards() const
{
    QList<DeskHostKindCardRow> out;
    for (const DeskHostKindCard& card : DeskHostKindCard::of(value))
        out.append(DeskHostKindCardRow::of(card));
    return out;
}

QString DeskHostRideSheetLogic::togetherLine() const
{
    // Only a group ride leaves the switch, because it alone has the choice that keepTogether
    // holds; for a workout ridden together the line is empty.
    switch (value.kind) {
    case DeskEvent::Kind::race: return QString::fromStdString(StringTable::lookup("Real positions: nobody is held back or pulled along."));
    case DeskEvent::Kind::workoutTogether: return {};
    case DeskEvent::Kind::groupRide: break;
    }
    return value.keepTogether ? QString::fromStdString(StringTable::lookup("Strong riders can't ride away. The group stays together, except on the big climbs."))
                              : QString::fromStdString(StringTable::lookup("Everyone rides at their real speed, so the group can split."));
}

QString DeskHostRideSheetLogic::namePrompt() const
{
    // Both conditions are needed: a workout ride whose workout is not picked yet falls through to
    // the title of its kind.
    if (value.kind == DeskEvent::Kind::workoutTogether && value.workout)
        return QString::fromStdString(value.workout->name);
    return QString::fromStdString(DeskHostKindCard::titleOf(value.kind));
}

QString DeskHostRideSheetLogic::aboutCount() const
{
    // The draft holds UTF-8, whose size would count bytes; going back through QString makes an "é"
    // count one, not two.
    return QString::fromStdString(localizedText("%lld / %lld", static_cast<long long>(QString::fromStdString(value.about).size()),
                                                static_cast<long long>(hostAboutLimit)));
}

void DeskHostRideSheetLogic::setAboutPreview(bool on)
{
    if (previewing == on)
        return;
    previewing = on;
    emit changed();
}

QString DeskHostRideSheetLogic::aboutRich() const
{
    return DeskEventFormat::rich(value.about);
}

void DeskHostRideSheetLogic::chooseKind(const QString& raw)
{
    // A name that matches no enabled card leaves the draft as it was.
    for (const DeskHostKindCard& card : DeskHostKindCard::of(value)) {
        // The race is shown but cannot be hosted yet; a locked kind stays.
        if (raw != QString::fromStdString(card.name) || !card.enabled)
            continue;
        change([kind = card.kind](DeskHostDraft& d) { d.kind = kind; });
    }
}

void DeskHostRideSheetLogic::setKeepTogether(bool on)
{
    change([on](DeskHostDraft& d) { d.keepTogether = on; });
}

void DeskHostRideSheetLogic::setName(const QString& name)
{
    change([&](DeskHostDraft& d) { d.title = name.toStdString(); });
}

void DeskHostRideSheetLogic::setAbout(const QString& about)
{
    // A character that would cross the limit is dropped whole: 1,998 letters and a four-unit flag
    // would end at 2,002, so 1,998 units remain.
    const std::string cut = DeskEventRequest::prefixUtf16(about.toStdString(), hostAboutLimit);
    // Typing one letter after 2,000 yields the same 2,000 again, so the draft ends up equal while
    // the box shows 2,001; the emit below covers that case.
    change([&](DeskHostDraft& d) { d.about = cut; });
    // The box keeps what the rider pasted until it hears the cut text back.
    if (cut == value.about && QString::fromStdString(cut) != about)
        emit changed();
}

bool DeskHostRideSheetLogic::openLink(const QString& address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it, and the isValid()
    // check below then refuses it.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The preview draws web and mail links, as the event's page does: each of those opens.
    const bool web = (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto") && !url.path().isEmpty();
    if (!url.isValid() || (!web && !mail))
        return false;
    // A set opener replaces the desktop's. True means the address was handed over, not that
    // something opened.
    if (linkOpener)
        linkOpener(url.toString());
    else
        DesktopLinkOpener::shared().open(url);
    return true;
}

} // namespace tarvik
