/*
 * Formats lists and ordinals through ICU in the locale Qt gives for display. Both list forms share
 * one helper and differ only in the type they pass, and the formatters take their locale from
 * icuLocale, so a pinned locale reaches them all. A list falls back to commas when ICU fails,
 * while an ordinal gives nullopt and leaves the choice to the caller.
 */
#include "events/DeskTextLocale.h"

#include "diagnostics/AppLocale.h"

#include <unicode/listformatter.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <memory>

namespace tarvik {

namespace {

icu::Locale icuLocale()
{
    // Qt writes a locale name as language and territory, such as "de_DE", a form ICU parses.
    return icu::Locale(DeskTextLocale::locale().name().toStdString().c_str());
}

std::string joined(const std::vector<std::string>& items, UListFormatterType type)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::ListFormatter> formatter(icu::ListFormatter::createInstance(icuLocale(), type, ULISTFMT_WIDTH_WIDE, status));
    std::vector<icu::UnicodeString> texts;
    for (const auto& item : items)
        texts.push_back(icu::UnicodeString::fromUTF8(item));
    icu::UnicodeString out;
    if (U_SUCCESS(status) && formatter)
        formatter->format(texts.data(), static_cast<int32_t>(texts.size()), out, status);
    // Covers a failure to create the formatter as well as one while formatting, since both report
    // through the same status.
    if (U_FAILURE(status) || !formatter) {
        // No patterns for the locale: a plain comma list.
        std::string plain;
        for (const auto& item : items)
            plain += (plain.empty() ? "" : ", ") + item;
        return plain;
    }
    std::string utf8;
    out.toUTF8String(utf8);
    return utf8;
}

} // namespace

QLocale DeskTextLocale::locale()
{
    return pinned ? *pinned : AppLocale::display();
}

std::string DeskTextLocale::alternatives(const std::vector<std::string>& items)
{
    return joined(items, ULISTFMT_TYPE_OR);
}

std::string DeskTextLocale::conjunction(const std::vector<std::string>& items)
{
    return joined(items, ULISTFMT_TYPE_AND);
}

std::optional<std::string> DeskTextLocale::ordinal(long long n)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat formatter(icu::URBNF_ORDINAL, icuLocale(), status);
    if (U_FAILURE(status))
        return std::nullopt;
    icu::UnicodeString out;
    formatter.format(static_cast<int64_t>(n), out, status);
    // An empty result counts as no ordinal form too.
    if (U_FAILURE(status) || out.isEmpty())
        return std::nullopt;
    std::string utf8;
    out.toUTF8String(utf8);
    return utf8;
}

} // namespace tarvik
