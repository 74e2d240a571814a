/*
 * Fills the account page's editors from the open rider's model and carries their commits back to
 * it. Getters keep no copy but ask the model when called; the model's change signals are passed on
 * as one `changed`, after which the page reads again. A commit first turns typed text into a
 * value, and text refused there is dropped with no report. The rest goes to one save of the model,
 * whose exception becomes a reported failure. Without a model the getters give fallbacks and the
 * commits do nothing.
 */
#include "AccountFields.h"

#include "account/CountryList.h"
#include "account/RiderDetails.h"
#include "account/RiderLevel.h"
#include "app/AppModel.h"
#include "app/RiderAccountsLog.h"
#include "foundation/Scheduler.h"
#include "foundation/TrimmedText.h"
#include "training/RiderInputRules.h"
#include "training/RiderWeightUnit.h"

#include <charconv>
#include <cmath>

namespace tarvik {

namespace {

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

// Whole kilograms or pounds, halves away from zero.
int displayWeight(double kg)
{
    return static_cast<int>(std::lround(RiderWeightUnit::fromKG(kg, RiderWeightUnit::imperial())));
}

// Reads the whole text as a signed decimal, or gives none. from_chars takes no leading plus, so a
// sign is cut off here and put back at the end. Trailing characters and values too large for long
// long are refused: "+250" gives 250, while "250 W" gives none.
std::optional<long long> wholeDecimal(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const bool negative = text.front() == '-';
        text.remove_prefix(1);
        // The character after the sign must be a digit, because from_chars would accept a minus of
        // its own and read "+-5" as -5.
        if (text.empty() || text.front() < '0' || text.front() > '9')
            return std::nullopt;
        long long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return negative ? -value : value;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

AccountFields::AccountFields(QObject* parent)
    : QObject(parent)
{
}

AppModel* AccountFields::appModel() const
{
    return model.data();
}

QObject* AccountFields::appModelObject() const
{
    return model.data();
}

void AccountFields::setAppModelObject(QObject* value)
{
    // The cast gives null for an object of another type, so such a value clears the model just as
    // null does.
    setAppModel(qobject_cast<AppModel*>(value));
}

void AccountFields::setAppModel(AppModel* value)
{
    if (model == value)
        return;
    for (const auto& connection : connections)
        disconnect(connection);
    connections.clear();
    // Held by QPointer: when the model is destroyed this turns null, and the getters go back to
    // their fallbacks.
    model = value;
    if (model) {
        connections << connect(model, &AppModel::riderDetailsChanged, this, &AccountFields::changed)
                    << connect(model, &AppModel::riderWeightKGChanged, this, &AccountFields::changed)
                    << connect(model, &AppModel::ftpHistoryChanged, this, &AccountFields::changed);
    }
    emit appModelChanged();
    emit changed();
}

void AccountFields::setLocale(const QLocale& value)
{
    if (numberLocale == value)
        return;
    numberLocale = value;
    emit changed();
}

QString AccountFields::firstName() const
{
    return model ? qt(model->riderDetails().firstName) : QString();
}

QString AccountFields::lastName() const
{
    return model ? qt(model->riderDetails().lastName) : QString();
}

QString AccountFields::sex() const
{
    if (!model || !model->riderDetails().sex)
        return {};
    return qt(std::string(toString(*model->riderDetails().sex)));
}

QList<AccountSexOption> AccountFields::sexOptions()
{
    QList<AccountSexOption> options;
    for (const RiderSex sex : allRiderSexes)
        options.push_back({qt(std::string(toString(sex))), qt(title(sex))});
    return options;
}

QString AccountFields::dateOfBirth() const
{
    return model && model->riderDetails().dateOfBirth ? qt(*model->riderDetails().dateOfBirth) : QString();
}

QString AccountFields::country() const
{
    return model && model->riderDetails().country ? qt(*model->riderDetails().country) : QString();
}

QString AccountFields::countryName() const
{
    const QString code = country();
    return code.isEmpty() ? QString() : qt(CountryList::current().name(code.toStdString()));
}

QString AccountFields::countryFlag() const
{
    return flagOf(country());
}

// Shifts each code point by 127397, the distance from "A" (65) to its regional indicator U+1F1E6
// (127462). "DE" becomes U+1F1E9 U+1F1EA, the pair that stands for one flag. The shift suits
// capital letters only; an empty code gives an empty flag.
QString AccountFields::flagOf(const QString& code)
{
    QString flag;
    for (const char32_t scalar : code.toUcs4()) {
        const char32_t shifted = scalar + 127397;
        if (shifted <= 0x10FFFF)
            flag += QString::fromUcs4(&shifted, 1);
    }
    return flag;
}

bool AccountFields::imperial()
{
    return RiderWeightUnit::imperial();
}

int AccountFields::weightDisplay() const
{
    return model ? displayWeight(model->riderWeightKG()) : 0;
}

int AccountFields::weightLower()
{
    return RiderWeightUnit::range().lower;
}

int AccountFields::weightUpper()
{
    return RiderWeightUnit::range().upper;
}

QString AccountFields::weightUnit()
{
    return imperial() ? QStringLiteral("lb") : QStringLiteral("kg");
}

double AccountFields::weightKG() const
{
    // 75 kg stands in without a model, so levels() still has a weight to estimate from.
    return model ? model->riderWeightKG() : 75;
}

QString AccountFields::ftpText() const
{
    if (!model || model->ftpHistory().entries.empty())
        return {};
    return QString::number(model->ftpHistory().entries.back().watts);
}

QList<AccountLevelRow> AccountFields::levels() const
{
    QList<AccountLevelRow> list;
    for (const RiderLevel level : allRiderLevels)
        list.push_back({qt(title(level)), estimate(level, weightKG())});
    return list;
}

QString AccountFields::maxHeartRateText() const
{
    return model && model->riderDetails().maxHeartRate ? QString::number(*model->riderDetails().maxHeartRate) : QString();
}

QString AccountFields::maxHeartRatePrompt() const
{
    // The age is judged at the scheduler's time, so virtual time moves the estimate too. The
    // prompt falls back to 190 when there is no model or no estimate.
    const auto estimate = model ? model->riderDetails().estimatedMaxHeartRate(model->environment().scheduler->now())
                                : std::nullopt;
    return QString::number(estimate.value_or(190));
}

QString AccountFields::maxHeartRateCaption() const
{
    const auto estimate = model ? model->riderDetails().estimatedMaxHeartRate(model->environment().scheduler->now())
                                : std::nullopt;
    if (!estimate)
        return QStringLiteral("Add your birthday for an estimate.");
    return QStringLiteral("About %1 bpm from your age. Leave empty to use it.").arg(*estimate);
}

void AccountFields::report(const std::optional<std::string>& failure)
{
    emit reported(failure.has_value(), failure ? qt(*failure) : QString());
}

// The shared path of the detail commits. `change` edits a copy, so the model's own details stay as
// they were until saveRiderDetails takes the whole copy, in which the fields that `change` left
// alone keep their stored values. Returns false without a report when there is no model, and false
// with one when the save throws.
bool AccountFields::saveDetails(const std::function<void(RiderDetails&)>& change)
{
    if (!model)
        return false;
    RiderDetails copy = model->riderDetails();
    change(copy);
    try {
        model->saveRiderDetails(std::move(copy));
    } catch (const std::exception& error) {
        report(describeError(error));
        return false;
    }
    report(std::nullopt);
    return true;
}

bool AccountFields::commitFirstName(const QString& text)
{
    const std::string name = trimmedText(text.toStdString());
    return saveDetails([&](RiderDetails& details) { details.firstName = name; });
}

bool AccountFields::commitLastName(const QString& text)
{
    const std::string name = trimmedText(text.toStdString());
    return saveDetails([&](RiderDetails& details) { details.lastName = name; });
}

void AccountFields::selectSex(const QString& value)
{
    // An unknown raw value is ignored: no save, no report, and the stored choice stays.
    const auto sex = parseRiderSex(value.toStdString());
    if (!sex)
        return;
    saveDetails([&](RiderDetails& details) { details.sex = sex; });
}

bool AccountFields::commitBirthday(const QString& text)
{
    std::optional<std::string> value;
    if (!text.isEmpty())
        value = text.toStdString();
    return saveDetails([&](RiderDetails& details) { details.dateOfBirth = value; });
}

void AccountFields::commitCountry(const QString& code)
{
    if (!RiderDetails::isCountryCode(code.toStdString()))
        return;
    saveDetails([&](RiderDetails& details) { details.country = code.toStdString(); });
}

bool AccountFields::saveWeight(const QString& text)
{
    if (!model)
        return false;
    const auto number = wholeDecimal(wholeNumberText(text, numberLocale).toStdString());
    const auto range = RiderWeightUnit::range();
    // The limits are in the unit the rider sees, so the number is compared before it is converted
    // to kilograms.
    if (!number || *number < range.lower || *number > range.upper)
        return false;
    const double kg = RiderWeightUnit::toKG(static_cast<double>(*number), imperial());
    try {
        model->saveRiderWeightKG(kg, false);
    } catch (const std::exception& error) {
        report(describeError(error));
        return false;
    }
    report(std::nullopt);
    return true;
}

bool AccountFields::commitFTP(const QString& text)
{
    if (!model)
        return false;
    const auto watts = RiderInputRules::ftp(wholeNumberText(text, numberLocale).toStdString());
    if (!watts)
        return false;
    try {
        model->saveFTP(*watts);
    } catch (const std::exception& error) {
        report(describeError(error));
        return false;
    }
    report(std::nullopt);
    return true;
}

// Takes the typed path, so a picked level meets the same rules as typed text. Plain digits pass
// wholeNumberText unchanged whatever the locale.
void AccountFields::pickFTP(int watts)
{
    commitFTP(QString::number(watts));
}

bool AccountFields::commitMaxHeartRate(const QString& text)
{
    if (!model)
        return false;
    // Blank text goes on as an empty string instead of being refused here, since the field may be
    // left empty to use the estimate.
    const QString typed = text.trimmed().isEmpty() ? QString() : wholeNumberText(text, numberLocale);
    bool valid = false;
    try {
        valid = model->saveMaxHeartRate(typed.toStdString());
    } catch (const std::exception& error) {
        report(describeError(error));
        return false;
    }
    if (!valid)
        return false;
    report(std::nullopt);
    return true;
}

QString AccountFields::birthdayOf(const QString& day, const QString& month, const QString& year) const
{
    // Without a model there is no scheduler to ask, so the system's time serves as now.
    const Date now = model ? model->environment().scheduler->now() : Date::systemNow();
    const auto date = RiderInputRules::birthday(day.toStdString(), month.toStdString(), year.toStdString(), now);
    return date ? qt(*date) : QString();
}

QStringList AccountFields::birthdayBoxes(const QString& stored) const
{
    const auto boxes = RiderInputRules::birthdayBoxes(stored.isEmpty() ? std::nullopt
                                                                       : std::optional<std::string>(stored.toStdString()));
    return {qt(boxes.day), qt(boxes.month), qt(boxes.year)};
}

QString AccountFields::cleanDigits(const QString& text, int max)
{
    return qt(DeskDigits::clean(text.toStdString(), max));
}

QList<AccountCountryRow> AccountFields::countries(const QString& query)
{
    const CountryList& list = CountryList::current();
    QList<AccountCountryRow> rows;
    for (const std::string& code : list.matching(query.toStdString())) {
        const QString text = qt(code);
        rows.push_back({text, qt(list.name(code)), flagOf(text)});
    }
    return rows;
}

QString AccountFields::wholeNumberText(const QString& typed, const QLocale& locale)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || wholeDecimal(text.toStdString()) || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return text;
    QLocale strict = locale;
    // With group separators refused, "1,250" in US English fails both tries and comes back as
    // typed instead of turning into 1250.
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = strict.toDouble(text, &ok);
    if (!ok) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        value = c.toDouble(text, &ok);
    }
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e9)
        return text;
    return QString::number(std::llround(value));
}

} // namespace tarvik
