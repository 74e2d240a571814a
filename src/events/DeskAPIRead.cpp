/*
 * Field readers shared by the club and event records. Numbers are read as 64 bits and narrowed to
 * int only after a range check, and one out of range throws a JsonError with its key. Logo
 * addresses are treated more mildly: one that is refused is logged and left out, and the record
 * around it still reads.
 */
#include "events/DeskAPIRead.h"

#include "account/VelmoraWire.h"
#include "foundation/JsonError.h"

#include <QLoggingCategory>
#include <QUrl>

#include <limits>
#include <string>

namespace tarvik::deskapi {

namespace {

Q_LOGGING_CATEGORY(wireLog, "tarvik.events")

int checked(std::int64_t value, std::int64_t lowest, std::string_view key)
{
    // Compared while still 64 bits wide: 1'099'511'627'776 is refused here, where the cast alone
    // would change its value.
    if (value < lowest || value > std::numeric_limits<int>::max())
        throw JsonError("The number " + std::to_string(value) + " is out of range.", std::string(key));
    return static_cast<int>(value);
}

} // namespace

int count(const Json& object, std::string_view key)
{
    return checked(json::get<std::int64_t>(object, key), 0, key);
}

std::optional<int> optionalCount(const Json& object, std::string_view key)
{
    if (const auto value = json::getOptional<std::int64_t>(object, key))
        return checked(*value, 0, key);
    return std::nullopt;
}

// Unlike count, this lets zero and negative numbers through; only the range of int limits it.
int whole(const Json& object, std::string_view key)
{
    return checked(json::get<std::int64_t>(object, key), std::numeric_limits<int>::min(), key);
}

std::optional<std::string> logoAddress(const Json& object, std::string_view key)
{
    auto address = velmorawire::getOptionalURL(object, key);
    if (!address)
        return std::nullopt;
    const QUrl url(QString::fromStdString(*address), QUrl::StrictMode);
    if (url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty())
        return address;
    // The message leaves out the address itself.
    qCWarning(wireLog, "club logo left out: not an https address");
    return std::nullopt;
}

} // namespace tarvik::deskapi
