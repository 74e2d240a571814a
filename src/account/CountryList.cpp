#include "account/CountryList.h"

#include "foundation/Utf8.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace tarvik {

namespace {

bool isCode(std::string_view text)
{
    return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

// The display name of region `code` in `locale`, or empty when ICU has no name of its own (it
// then echoes the code).
icu::UnicodeString regionName(const icu::Locale& locale, std::string_view code)
{
    const icu::Locale region(("und_" + std::string(code)).c_str());
    icu::UnicodeString name;
    region.getDisplayCountry(locale, name);
    if (name == icu::UnicodeString::fromUTF8(std::string(code)))
        return {};
    return name;
}

std::string utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

std::string CountryList::userLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX") {
            std::string id(value);
            id = id.substr(0, id.find_first_of(".@")); // "sl_SI.UTF-8" -> "sl_SI"
            return id;
        }
    }
    return "en_US";
}

CountryList::CountryList(std::string localeID) : locale(std::move(localeID))
{
    const icu::Locale named(locale.c_str());
    std::vector<std::pair<icu::UnicodeString, std::string>> regions;
    for (const char* const* code = uloc_getISOCountries(); *code; ++code) {
        if (!isCode(*code))
            continue;
        auto name = regionName(named, *code);
        if (!name.isEmpty())
            regions.emplace_back(std::move(name), *code);
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(named, status));
    if (U_SUCCESS(status) && collator) {
        collator->setStrength(icu::Collator::SECONDARY);
        std::stable_sort(regions.begin(), regions.end(), [&collator](const auto& a, const auto& b) {
            UErrorCode error = U_ZERO_ERROR;
            return collator->compare(a.first, b.first, error) == UCOL_LESS;
        });
    }
    for (auto& [name, code] : regions)
        all.push_back(std::move(code));
}

const CountryList& CountryList::current()
{
    static const CountryList list(userLocale());
    return list;
}

std::string CountryList::name(std::string_view code) const
{
    const auto found = regionName(icu::Locale(locale.c_str()), code);
    return found.isEmpty() ? std::string(code) : utf8(found);
}

std::vector<std::string> CountryList::matching(std::string_view query) const
{
    std::size_t start = 0;
    std::size_t end = query.size();
    while (start < end && (query[start] == ' ' || query[start] == '\t'))
        ++start;
    while (end > start && (query[end - 1] == ' ' || query[end - 1] == '\t'))
        --end;
    if (start == end)
        return all;
    const icu::Locale named(locale.c_str());
    icu::UnicodeString needle = icu::UnicodeString::fromUTF8(std::string(query.substr(start, end - start)));
    needle.foldCase();
    std::vector<std::string> found;
    for (const auto& code : all) {
        icu::UnicodeString name = regionName(named, code);
        name.foldCase();
        if (name.indexOf(needle) >= 0)
            found.push_back(code);
    }
    return found;
}

std::string countryLabel(std::string_view code)
{
    std::string label;
    for (const char c : code)
        appendUtf8(label, static_cast<char32_t>(static_cast<unsigned char>(c)) + 127397);
    return label + " " + CountryList::current().name(code);
}

namespace DeskDigits {

std::string clean(std::string_view text, int max)
{
    std::string out;
    int kept = 0;
    std::size_t index = 0;
    while (index < text.size() && kept < max) {
        const std::size_t start = index;
        const char32_t c = nextCodePoint(text, index);
        if ((U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_N_MASK) != 0) {
            out.append(text.substr(start, index - start));
            ++kept;
        }
    }
    return out;
}

} // namespace DeskDigits

} // namespace tarvik
