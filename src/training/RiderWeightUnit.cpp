/*
 * Chooses pounds or kilograms from the environment's locale, remembers the choice for the process,
 * and converts weights and their limits.
 */
#include "training/RiderWeightUnit.h"

#include <cmath>

#include <langinfo.h>
#include <locale.h>

namespace tarvik {

namespace {

bool fromLocale()
{
    // glibc: the measurement system of the environment's locale, 1 metric, 2 US.
    locale_t locale = newlocale(LC_MEASUREMENT_MASK, "", static_cast<locale_t>(0));
    // A locale that cannot be opened counts as metric.
    if (!locale)
        return false;
    const char* value = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, locale);
    // The value is a raw byte, not the character '2', and is read before the locale that owns it
    // is freed.
    const bool us = value && value[0] == 2;
    freelocale(locale);
    return us;
}

} // namespace

bool RiderWeightUnit::imperial()
{
    int value = answer.load();
    if (value < 0) {
        value = fromLocale() ? 1 : 0;
        int expected = -1;
        // Threads may get here together; the first stored answer wins, and a failed exchange puts
        // it in `expected`.
        if (!answer.compare_exchange_strong(expected, value))
            value = expected;
    }
    return value == 1;
}

RiderWeightUnit::Range RiderWeightUnit::range(bool imperial)
{
    const double k = imperial ? poundsPerKG : 1.0;
    // Rounds inwards to stay within 35...250 kg: 77.16 lb becomes 78 and 551.16 becomes 551.
    return Range {static_cast<int>(std::ceil(35 * k)), static_cast<int>(std::floor(250 * k))};
}

RiderWeightUnit::Range RiderWeightUnit::range()
{
    return range(imperial());
}

double RiderWeightUnit::toKG(double displayWeight, bool imperial)
{
    return imperial ? displayWeight / poundsPerKG : displayWeight;
}

double RiderWeightUnit::fromKG(double kg, bool imperial)
{
    return imperial ? kg * poundsPerKG : kg;
}

} // namespace tarvik
