#include "DeskEndRide.h"

namespace tarvik {

std::optional<DeskEndRidePrompt> DeskEndRide::fromVariant(const QVariant& prompt)
{
    const QVariantMap map = prompt.toMap();
    DeskEndRidePrompt::Kind kind;
    if (map.isEmpty() || !parse(map.value(QStringLiteral("kind")).toString().toStdString(), &kind))
        return std::nullopt;
    return DeskEndRidePrompt {kind, map.value(QStringLiteral("ridden")).toDouble(),
                              map.value(QStringLiteral("isSimulation")).toBool()};
}

QVariantMap DeskEndRide::toVariant(const DeskEndRidePrompt& prompt)
{
    return {{QStringLiteral("kind"), QString::fromLatin1(toString(prompt.kind))},
            {QStringLiteral("ridden"), prompt.ridden},
            {QStringLiteral("isSimulation"), prompt.isSimulation}};
}

QVariantMap DeskEndRide::end(double ridden, bool isSimulation) const
{
    return toVariant(DeskEndRidePrompt::end(ridden, isSimulation));
}

QVariantMap DeskEndRide::empty() const
{
    return toVariant(DeskEndRidePrompt::empty());
}

QString DeskEndRide::title(const QVariant& prompt) const
{
    const auto p = fromVariant(prompt);
    return p ? QString::fromStdString(p->title()) : QString();
}

QString DeskEndRide::message(const QVariant& prompt) const
{
    const auto p = fromVariant(prompt);
    return p ? QString::fromStdString(p->message()) : QString();
}

QList<DeskEndRideOption> DeskEndRide::actions(const QVariant& prompt) const
{
    QList<DeskEndRideOption> list;
    if (const auto p = fromVariant(prompt)) {
        for (const auto& action : p->actions())
            list.append({QString::fromLatin1(toString(action.role)), QString::fromStdString(action.title), action.isDefault, action.isCancel});
    }
    return list;
}

QVariant DeskEndRide::after(const QVariant& prompt, const QString& role) const
{
    const auto p = fromVariant(prompt);
    DeskEndRideAction::Role r;
    if (!p || !parse(role.toStdString(), &r))
        return QVariant::fromValue(nullptr);
    const auto next = p->after(r);
    return next ? QVariant(toVariant(*next)) : QVariant::fromValue(nullptr);
}

bool DeskEndRide::same(const QVariant& a, const QVariant& b) const
{
    return fromVariant(a) == fromVariant(b);
}

} // namespace tarvik
