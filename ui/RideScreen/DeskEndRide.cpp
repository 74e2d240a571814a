/*
 * Lets QML carry the end-ride prompt around as a plain value: each call unpacks the QVariant into
 * a DeskEndRideQuestion, asks it, and converts the answer to Qt types. The object holds no state,
 * so the view keeps the current prompt and replaces it with what after returns.
 */
#include "DeskEndRide.h"

namespace tarvik {

DeskEndRideQuestion DeskEndRide::end(double ridden, bool isSimulation) const
{
    return {DeskEndRidePrompt::end(ridden, isSimulation)};
}

DeskEndRideQuestion DeskEndRide::empty() const
{
    return {DeskEndRidePrompt::empty()};
}

QString DeskEndRide::title(const QVariant& prompt) const
{
    const auto p = DeskEndRideQuestion::fromVariant(prompt);
    return p ? QString::fromStdString(p->title()) : QString();
}

QString DeskEndRide::message(const QVariant& prompt) const
{
    const auto p = DeskEndRideQuestion::fromVariant(prompt);
    return p ? QString::fromStdString(p->message()) : QString();
}

QList<DeskEndRideOption> DeskEndRide::actions(const QVariant& prompt) const
{
    // Stays empty when there is no prompt.
    QList<DeskEndRideOption> list;
    if (const auto p = DeskEndRideQuestion::fromVariant(prompt)) {
        for (const auto& action : p->actions())
            list.append({QString::fromLatin1(toString(action.role)), QString::fromStdString(action.title), action.isDefault, action.isCancel});
    }
    return list;
}

QVariant DeskEndRide::after(const QVariant& prompt, const QString& role) const
{
    const auto p = DeskEndRideQuestion::fromVariant(prompt);
    // Read only once parse has succeeded; without a prompt, parse is not even called.
    DeskEndRideAction::Role r;
    // An unknown role ends like a missing prompt, in a null that QML sees as null rather than
    // undefined.
    if (!p || !parse(role.toStdString(), &r))
        return QVariant::fromValue(nullptr);
    return DeskEndRideQuestion::toVariant(p->after(r));
}

QVariant DeskEndRide::kept(const QVariant& prompt) const
{
    return DeskEndRideQuestion::toVariant(DeskEndRideQuestion::fromVariant(prompt));
}

bool DeskEndRide::same(const QVariant& a, const QVariant& b) const
{
    return DeskEndRideQuestion::fromVariant(a) == DeskEndRideQuestion::fromVariant(b);
}

} // namespace tarvik
