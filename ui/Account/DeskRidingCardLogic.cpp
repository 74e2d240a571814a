/*
 * Shows the stored percent of the riding settings and writes an edited one back to the model. The
 * rows are built from the model on each read, so `changed` is what makes a new value show; toggle
 * and close touch only the open name and save nothing themselves.
 */
#include "DeskRidingCardLogic.h"

#include "app/DeskRidingSetting.h"

#include "app/AppModel.h"
#include "foundation/Error.h"

namespace tarvik {

DeskRidingCardLogic::DeskRidingCardLogic(QObject* parent) : QObject(parent) {}

DeskRidingCardLogic::~DeskRidingCardLogic() = default;

QObject* DeskRidingCardLogic::appModelObject() const
{
    return app.get();
}

void DeskRidingCardLogic::setAppModelObject(QObject* value)
{
    auto* found = qobject_cast<AppModel*>(value);
    if (!found || found == app.get())
        return;
    // Shares ownership of the model, which must already be held by a shared_ptr for this call to
    // work.
    app = found->shared_from_this();
    connect(app.get(), &AppModel::riderSettingsChanged, this, &DeskRidingCardLogic::changed);
    emit changed();
}

QList<DeskRidingSettingRow> DeskRidingCardLogic::settings() const
{
    QList<DeskRidingSettingRow> out;
    if (!app)
        return out;
    for (const DeskRidingSetting setting : allRidingSettings) {
        const auto [lower, upper] = range(setting);
        out.push_back({QString::fromStdString(name(setting)), QString::fromStdString(title(setting)), percent(setting, *app),
                       lower, upper});
    }
    return out;
}

void DeskRidingCardLogic::toggle(const QString& value)
{
    open = open == value ? QString() : value;
    emit editingChanged();
}

void DeskRidingCardLogic::close()
{
    if (open.isEmpty())
        return;
    open.clear();
    emit editingChanged();
}

void DeskRidingCardLogic::save(const QString& value, int percentValue)
{
    if (!app)
        return;
    for (const DeskRidingSetting setting : allRidingSettings) {
        if (QString::fromStdString(name(setting)) != value)
            continue;
        QString failure;
        try {
            // Qualified, because the member save hides the free function of that name.
            tarvik::save(setting, percentValue, *app);
        } catch (const Error& error) {
            failure = QString::fromStdString(error.description());
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        // Sent after a failure too, so that the cell goes back to the stored percent.
        emit changed();
        emit report(failure);
        return;
    }
}

} // namespace tarvik
