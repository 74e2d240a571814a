#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarvik {

// One argument of formatText: an integer, a floating-point number or a text. Texts are viewed,
// not copied, so they must outlive the call (temporaries of the calling expression do).
class TextArgument {
public:
    enum class Kind { signedInteger,
                      unsignedInteger,
                      real,
                      text };

    template<std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char> && !std::same_as<I, char8_t>)
        TextArgument(I value)
    {
        if constexpr (std::is_signed_v<I>) {
            kind = Kind::signedInteger;
            signedValue = value;
        } else {
            kind = Kind::unsignedInteger;
            unsignedValue = value;
        }
    }
    TextArgument(double value) : kind(Kind::real), realValue(value) {}
    TextArgument(float value) : kind(Kind::real), realValue(value) {}
    TextArgument(std::string_view value) : kind(Kind::text), textValue(value) {}
    TextArgument(const std::string& value) : kind(Kind::text), textValue(value) {}
    TextArgument(const char* value) : kind(Kind::text), textValue(value ? value : "(null)") {}

    Kind kind;
    long long signedValue = 0;
    unsigned long long unsignedValue = 0;
    double realValue = 0;
    std::string_view textValue;
};

// The printf-style formatting of the system's texts, independent of the process locale (a '.'
// decimal point and no digit grouping, always). Placeholders:
//     %d %i %u with an optional l or ll (integers; the length never truncates the value)
//     %@ (a text)   %f and %.Nf (a floating-point number, 6 or N decimals, N at most 20)   %% (a '%')
// and the positional forms %1$@, %2$lld, %3$.1f taking the n-th argument (counted from 1).
// A placeholder whose argument is missing or of the wrong kind (a text for %d, a number for %@,
// a negative number for %u, an integer for %f) is written unchanged, as is any other '%' form;
// a recognised but unusable placeholder still uses up its argument, so the ones after it keep
// their own.
std::string formatTextArguments(std::string_view format, std::span<const TextArgument> arguments);

// The whole number a text shows for a value: rounded half away from zero, 0 for a value that is
// not a finite number, and a value past the integers held at their end (never a cast that
// overflows).
long long shownWhole(double value);

template<class... Args>
std::string formatText(std::string_view format, const Args&... args)
{
    const std::array<TextArgument, sizeof...(Args)> arguments {TextArgument(args)...};
    return formatTextArguments(format, arguments);
}

} // namespace tarvik
