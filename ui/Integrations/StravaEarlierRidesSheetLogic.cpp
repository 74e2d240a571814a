/*
 * Turns the picker's state into values for QML and runs its load and upload as coroutine tasks.
 * The picker holds the rides, the switched-off ids and the load error; only the text of a failed
 * upload is kept here. The picker's `changed` is passed on as the sheet's own. The sheet never
 * removes itself: a finished upload and "Not now" both raise `closed` and leave that to the
 * opener.
 */
#include "StravaEarlierRidesSheetLogic.h"

#include "account/sync/VelmoraRideSync.h"
#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"
#include "integrations/strava/StravaEarlierRidesPicker.h"

#include <QPointer>

namespace tarvik {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// The members copy the two parameters before the picker takes them by move. This rests on `sync`
// and `client` being declared before `list` in the class; declared after it, they would be copied
// from emptied pointers.
StravaEarlierRidesSheetLogic::StravaEarlierRidesSheetLogic(std::shared_ptr<VelmoraRideSync> sync, std::shared_ptr<VelmoraClient> client,
                                                           bool answersQuestion, QObject* parent)
    : QObject(parent), sync(sync), client(client),
      list(std::make_unique<StravaEarlierRidesPicker>(std::move(sync), std::move(client))), answers(answersQuestion)
{
    connect(list.get(), &StravaEarlierRidesPicker::changed, this, &StravaEarlierRidesSheetLogic::changed);
}

StravaEarlierRidesSheetLogic::~StravaEarlierRidesSheetLogic()
{
    if (loading)
        loading->cancel();
}

QString StravaEarlierRidesSheetLogic::listState() const
{
    // The error is tested first, so it hides rides that were read before. With no error, a missing
    // list means "loading", while a list that was read but is empty still gives "list".
    if (list->loadError())
        return QStringLiteral("error");
    return list->rides() ? QStringLiteral("list") : QStringLiteral("loading");
}

QString StravaEarlierRidesSheetLogic::loadError() const
{
    return list->loadError() ? q(*list->loadError()) : QString();
}

QList<StravaEarlierRideRow> StravaEarlierRidesSheetLogic::rides() const
{
    QList<StravaEarlierRideRow> rows;
    if (!list->rides())
        return rows;
    // The picker keeps the rides that are switched off, so a ride is on unless listed there: with
    // rides a and b and only b in `off`, the rows read true and false.
    for (const auto& ride : *list->rides())
        rows.append({q(ride.id), q(ride.title()), q(ride.detail()), !list->off().contains(ride.id)});
    return rows;
}

QString StravaEarlierRidesSheetLogic::uploadTitle() const
{
    return q(list->uploadTitle());
}

bool StravaEarlierRidesSheetLogic::canUpload() const
{
    return list->canUpload();
}

QString StravaEarlierRidesSheetLogic::failure() const
{
    return failed.value_or(QString());
}

void StravaEarlierRidesSheetLogic::load()
{
    const QPointer<StravaEarlierRidesPicker> picker = list.get();
    loading = TaskHandle<>::start([picker]() -> QCoro::Task<> {
        if (!picker)
            co_return;
        auto reading = picker->load();
        co_await reading;
    });
}

void StravaEarlierRidesSheetLogic::setRide(const QString& id, bool on)
{
    if (!list->rides())
        return;
    // An id that is no longer in the list matches nothing and changes nothing.
    for (const auto& ride : *list->rides())
        if (q(ride.id) == id)
            list->set(ride, on);
}

void StravaEarlierRidesSheetLogic::upload()
{
    if (!canUpload())
        return;
    const QPointer<StravaEarlierRidesSheetLogic> self = this;
    const QPointer<StravaEarlierRidesPicker> picker = list.get();
    TaskHandle<>::start([self, picker]() -> QCoro::Task<> {
        if (!picker)
            co_return;
        bool sent = true;
        try {
            auto sending = picker->upload();
            co_await sending;
        } catch (const std::exception&) {
            // reported: the rider is told to check the connection; the error's own text is not shown.
            sent = false;
        }
        // The sheet can be deleted while the rides are being sent, so it is checked again after
        // the wait, before its signals or fields are touched.
        if (!self)
            co_return;
        if (sent) {
            emit self->closed();
            co_return;
        }
        self->failed = q(localizedText("Your earlier rides were not sent") + ". " +
                         localizedText("Check your connection and try again."));
        emit self->changed();
    });
}

void StravaEarlierRidesSheetLogic::notNow()
{
    // Only a sheet that answers the question sends a decline. The task holds its own shared
    // pointers and not the sheet, so `closed` can be raised at once without waiting for the
    // backend.
    if (answers && sync) {
        const std::shared_ptr<VelmoraRideSync> session = sync;
        const std::shared_ptr<VelmoraClient> backend = client;
        // Not kept: the decline is sent after the sheet has gone; its failure is never shown.
        TaskHandle<>::start([session, backend]() -> QCoro::Task<> {
            try {
                auto declining = session->answerStravaEarlierRides(false, std::nullopt, backend);
                co_await declining;
            } catch (const std::exception&) {
                FailureNote::caught("decline earlier Strava rides");
            }
        });
    }
    emit closed();
}

} // namespace tarvik
