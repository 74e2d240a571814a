#pragma once

#include "ride/screen/DeskEndRidePrompt.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace tarvik {

// The end-ride prompt as the views hold and hand it back: its kind ("end", "discard" or
// "empty"), the time ridden and whether the ride is a simulation. A view holds null for none.
class DeskEndRideQuestion {
    Q_GADGET
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(double ridden READ ridden CONSTANT)
    Q_PROPERTY(bool isSimulation READ isSimulation CONSTANT)

public:
    DeskEndRidePrompt prompt;

    QString kind() const { return QString::fromLatin1(toString(prompt.kind)); }
    double ridden() const { return prompt.ridden; }
    bool isSimulation() const { return prompt.isSimulation; }
    bool operator==(const DeskEndRideQuestion&) const = default;

    // The prompt as a view's value: the question, or null for none.
    static QVariant toVariant(const std::optional<DeskEndRidePrompt>& prompt);
    // A view's value as the prompt: none unless it holds a question.
    static std::optional<DeskEndRidePrompt> fromVariant(const QVariant& value);
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEndRideQuestion)

inline QVariant tarvik::DeskEndRideQuestion::toVariant(const std::optional<DeskEndRidePrompt>& prompt)
{
    return prompt ? QVariant::fromValue(DeskEndRideQuestion {*prompt}) : QVariant::fromValue(nullptr);
}

inline std::optional<tarvik::DeskEndRidePrompt> tarvik::DeskEndRideQuestion::fromVariant(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<DeskEndRideQuestion>())
        return std::nullopt;
    return value.value<DeskEndRideQuestion>().prompt;
}
