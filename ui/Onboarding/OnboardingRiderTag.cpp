/*
 * Turns a country code, a rider's name and the roller's last sample into short display texts; the
 * functions share no state, and a code or roller they cannot use gives an empty result.
 */
#include "OnboardingRiderTag.h"

#include "Account/AccountFields.h"

#include "account/RiderDetails.h"
#include "onboarding/OnboardingRoller.h"
#include "ride/hud/RideSampleReadout.h"

#include <QTextBoundaryFinder>

namespace tarvik {

QString OnboardingRiderTag::flag(const QString& country)
{
    return RiderDetails::isCountryCode(country.toStdString()) ? AccountFields::flagOf(country) : QString();
}

QString OnboardingRiderTag::shownName(const QString& name)
{
    constexpr int longest = 16;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    int count = 0;
    qsizetype cut = 0; // where the 15th character ends
    while (graphemes.toNextBoundary() != -1) {
        ++count;
        if (count == longest - 1)
            cut = graphemes.position();
        // Cutting waits for the 17th character. A name of 16 runs out of boundaries first and
        // comes back whole; one of 17 is cut where its 15th ended, so with the ellipsis it shows
        // 16.
        if (count > longest)
            return name.left(cut) + QStringLiteral("…");
    }
    return name;
}

QStringList OnboardingRiderTag::readout(QObject* roller)
{
    const auto* source = qobject_cast<OnboardingRoller*>(roller);
    if (!source || !source->sample())
        return {};
    QStringList out;
    for (const auto& part : RideSampleReadout::parts(*source->sample()))
        out << QString::fromStdString(part);
    return out;
}

} // namespace tarvik
