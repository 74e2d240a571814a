#include "library/desk/DeskStandardOrder.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <memory>

namespace tarvik {

namespace {

// One collator per thread: ICU collators are not safe to share while comparing.
icu::Collator* collator()
{
    thread_local std::unique_ptr<icu::Collator> made = [] {
        UErrorCode status = U_ZERO_ERROR;
        // Without a language set the default is the POSIX locale, which orders by code point; the
        // root order is what a rider expects then.
        icu::Locale locale = icu::Locale::getDefault();
        if (std::string_view(locale.getVariant()) == "POSIX")
            locale = icu::Locale::getRoot();
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status) || !c) {
            status = U_ZERO_ERROR;
            c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        if (c) {
            status = U_ZERO_ERROR;
            c->setStrength(icu::Collator::SECONDARY);
            c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        }
        return c;
    }();
    return made.get();
}

} // namespace

int DeskStandardOrder::compare(std::string_view a, std::string_view b)
{
    icu::Collator* c = collator();
    if (!c)
        return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                   icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status))
        return a.compare(b);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

} // namespace tarvik
