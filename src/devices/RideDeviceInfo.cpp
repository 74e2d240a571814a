/*
 * Turns raw names, info maps and characteristic bytes from devices into cleaned text. The text
 * walks share one strict UTF-8 step that yields a marker for a bad byte, so trimming, counting and
 * cutting accept arbitrary bytes. Cutting rests on a compact set of grapheme cluster rules built
 * from the small predicates and the range table below. Names and merged values are trimmed first
 * and cut last, while dis() and ftms() build single entries that merged() can take in. Nothing but
 * constant tables outlives a call, so the calls need no order.
 */
#include "devices/RideDeviceInfo.h"

#include "foundation/Uuid.h"
#include "foundation/Utf8.h"

#include <array>
#include <iterator>

namespace tarvik {

namespace {

// Lies above U+10FFFF, so it cannot collide with a decoded character.
constexpr char32_t invalid = 0xFFFFFFFF;

// Decodes one code point at `index` and moves past it. Anything that is not strict UTF-8 (an
// overlong form, a surrogate, a value above U+10FFFF, a cut sequence) gives `invalid` and moves
// one byte, so a walk never stops and never splits a valid sequence.
char32_t next(std::string_view text, std::size_t& index)
{
    const Utf8Sequence sequence = utf8SequenceAt(text, index);
    index += sequence.valid ? sequence.length : 1;
    return sequence.valid ? sequence.codePoint : invalid;
}

bool isControl(char32_t c)
{
    // C0 controls, DEL and C1 controls. The tab and U+0085 are in here although they are white
    // space, so text() asks about white space as well.
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

struct Range {
    char32_t first;
    char32_t last;
};

// Code points that attach to the character before them: the combining marks of the scripts in
// common use, joiners, variation selectors, emoji modifiers and tags. Device names are short and
// mostly Latin; this keeps accents and emoji sequences whole without a full Unicode table.
constexpr Range extending[] = {
    {0x0300, 0x036F},
    {0x0483, 0x0489},
    {0x0591, 0x05BD},
    {0x05BF, 0x05BF},
    {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},
    {0x05C7, 0x05C7},
    {0x0610, 0x061A},
    {0x064B, 0x065F},
    {0x0670, 0x0670},
    {0x06D6, 0x06DC},
    {0x06DF, 0x06E4},
    {0x06E7, 0x06E8},
    {0x06EA, 0x06ED},
    {0x0900, 0x0903},
    {0x093A, 0x093C},
    {0x093E, 0x094F},
    {0x0951, 0x0957},
    {0x0962, 0x0963},
    {0x0981, 0x0983},
    {0x09BC, 0x09BC},
    {0x09BE, 0x09CD},
    {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E},
    {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},
    {0x200C, 0x200D},
    {0x20D0, 0x20FF},
    {0x302A, 0x302F},
    {0x3099, 0x309A},
    {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},
    {0x1F3FB, 0x1F3FF},
    {0xE0020, 0xE007F},
    {0xE0100, 0xE01EF},
};

bool isExtending(char32_t c)
{
    // The table is sorted and its ranges do not overlap, so the first range that starts above c
    // ends the search: U+05BE passes {0x0591, 0x05BD} and stops at {0x05BF, 0x05BF}. A range added
    // out of order could be missed.
    for (const Range& range : extending) {
        if (c < range.first)
            return false;
        if (c <= range.last)
            return true;
    }
    return false;
}

bool isRegionalIndicator(char32_t c)
{
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Hangul syllable parts: leading consonant, vowel, trailing consonant, and the precomposed
// syllables without (lv) and with (lvt) a trailing consonant.
enum class Jamo { none,
                  l,
                  v,
                  t,
                  lv,
                  lvt };

Jamo jamo(char32_t c)
{
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C))
        return Jamo::l;
    if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6))
        return Jamo::v;
    if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB))
        return Jamo::t;
    // Precomposed syllables come in blocks of 28, the first of each without a trailing consonant:
    // U+AC00 and U+AC1C are lv, U+AC01 is lvt.
    if (c >= 0xAC00 && c <= 0xD7A3)
        return (c - 0xAC00) % 28 == 0 ? Jamo::lv : Jamo::lvt;
    return Jamo::none;
}

bool hangulJoins(Jamo before, Jamo after)
{
    switch (before) {
    case Jamo::l: return after == Jamo::l || after == Jamo::v || after == Jamo::lv || after == Jamo::lvt;
    case Jamo::lv:
    case Jamo::v: return after == Jamo::v || after == Jamo::t;
    case Jamo::lvt:
    case Jamo::t: return after == Jamo::t;
    case Jamo::none: return false;
    }
    return false;
}

std::size_t unitsOf(char32_t c)
{
    // The marker for a bad byte is numerically above 0x10000 and has to be excluded by name; a bad
    // byte counts as one unit.
    return c != invalid && c >= 0x10000 ? 2 : 1;
}

// Whether a cluster boundary lies between `before` and `c`. `regionalRun` counts the regional
// indicators directly before `c`.
bool breaksBetween(char32_t before, char32_t c, std::size_t regionalRun)
{
    // The order of these tests matters: CR LF has to be settled before the control rule, which
    // would split it.
    if (before == U'\r' && c == U'\n')
        return false;
    // Comes before the extending rule, so a combining mark after a control character or a bad byte
    // starts its own cluster.
    if (isControl(before) || isControl(c) || before == invalid || c == invalid)
        return true;
    // Whatever follows a zero width joiner stays attached, emoji or not, apart from the controls
    // and bad bytes settled above.
    if (isExtending(c) || before == 0x200D)
        return false;
    if (hangulJoins(jamo(before), jamo(c)))
        return false;
    // An odd run means the indicator before c is still unpaired. Among four indicators the runs
    // are 1, 2 and 3, so they join, break and join into two flags.
    if (isRegionalIndicator(before) && isRegionalIndicator(c) && regionalRun % 2 == 1)
        return false;
    return true;
}

bool isKeyCharacter(char c)
{
    // Explicit ASCII ranges do not depend on the locale, and the bytes of a multi-byte character
    // fail them.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool validKey(std::string_view key)
{
    if (key.empty() || key.size() > RideDeviceInfo::keyLimit)
        return false;
    for (char c : key) {
        if (!isKeyCharacter(c))
            return false;
    }
    return true;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Folds A to Z only; the bytes of other letters have to match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Six pairs of hex digits, each but the last followed by ':' or '-'.
bool isHardwareAddress(std::string_view text)
{
    if (text.size() != 17)
        return false;
    // Positions 2, 5, 8, 11 and 14 hold the separators. Each is checked alone, so ':' and '-' may
    // be mixed.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i % 3 == 2) {
            if (text[i] != ':' && text[i] != '-')
                return false;
        } else if (!isHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

// The flag picks hex() over text() for a binary value. The array size is written out and has to
// grow with a new row.
constexpr std::array<RideDeviceInfo::DisKey, 7> disTable {{
    {"2a29", "manufacturer", false},
    {"2a24", "model", false},
    {"2a25", "serial", false},
    {"2a27", "hardware", false},
    {"2a26", "firmware", false},
    {"2a28", "software", false},
    {"2a50", "pnpId", true},
}};

} // namespace

std::span<const RideDeviceInfo::DisKey> RideDeviceInfo::disKeys()
{
    return disTable;
}

const std::set<std::string, std::less<>>& RideDeviceInfo::firstWins()
{
    static const std::set<std::string, std::less<>> keys {"adManufacturerData"};
    return keys;
}

std::string_view RideDeviceInfo::trimmed(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t after = begin;
        if (!isUnicodeWhiteSpace(next(text, after)))
            break;
        begin = after;
    }
    // Reading forwards and remembering the end of the last character that is not white space
    // avoids decoding backwards. "  KICKR\n" gives begin 2 and end 7; blank text leaves end at
    // begin, hence an empty view. The result points into the caller's bytes.
    std::size_t end = begin;
    for (std::size_t i = begin; i < text.size();) {
        if (!isUnicodeWhiteSpace(next(text, i)))
            end = i;
    }
    return text.substr(begin, end - begin);
}

std::size_t RideDeviceInfo::utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();)
        units += unitsOf(next(text, i));
    return units;
}

std::string RideDeviceInfo::truncated(std::string_view text, std::size_t limit)
{
    if (utf16Length(text) <= limit)
        return std::string(text);
    // A cluster is committed only when the next one begins. Take two flags (8 units, 16 bytes) and
    // limit 6: the third indicator closes the first flag, so units is 4 and kept is 8; the second
    // flag would reach 8 units, so the first 8 bytes are returned.
    std::size_t units = 0;        // up to the end of the last whole cluster
    std::size_t clusterUnits = 0; // of the cluster being read
    std::size_t kept = 0;         // bytes of whole clusters that fit
    char32_t before = 0;
    std::size_t regionalRun = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = next(text, i);
        if (start > 0 && breaksBetween(before, c, regionalRun)) {
            if (units + clusterUnits > limit)
                return std::string(text.substr(0, kept));
            units += clusterUnits;
            kept = start;
            clusterUnits = 0;
        }
        clusterUnits += unitsOf(c);
        // Updated after the boundary test, which needs the run before c. The count carries on
        // across a boundary, since pairing depends on the whole run.
        regionalRun = isRegionalIndicator(c) ? regionalRun + 1 : 0;
        before = c;
    }
    if (units + clusterUnits <= limit)
        kept = text.size();
    return std::string(text.substr(0, kept));
}

std::optional<std::string> RideDeviceInfo::name(std::optional<std::string_view> name, std::string_view id)
{
    const std::string_view clean = trimmed(name.value_or(std::string_view()));
    // These checks see the trimmed but uncut name, so the whole name is compared.
    if (clean.empty() || equalsIgnoringAsciiCase(clean, id) || Uuid::parse(clean) || isHardwareAddress(clean))
        return std::nullopt;
    return truncated(clean, nameLimit);
}

RideDeviceInfo::Info RideDeviceInfo::merged(const std::optional<Info>& base, const Info& next)
{
    Info result;
    const auto take = [&result](const Info& entries) {
        // std::map walks its keys in ascending byte order already.
        for (const auto& [key, value] : entries) {
            if (!validKey(key))
                continue;
            // The size limit applies to new keys only; a key already held skips it.
            if (result.contains(key)) {
                if (firstWins().contains(key))
                    continue;
            } else if (result.size() >= maximumKeys) {
                continue;
            }
            std::string clean = truncated(trimmed(value), valueLimit);
            // Skipping here leaves an earlier value in place and uses up no slot.
            if (clean.empty())
                continue;
            result.insert_or_assign(key, std::move(clean));
        }
    };
    // Going first gives the base its firstWins values and its slots, and lets `next` replace the
    // other values. The base passes through the same cleaning.
    if (base)
        take(*base);
    take(next);
    return result;
}

std::string RideDeviceInfo::hex(std::span<const std::uint8_t> data)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (std::uint8_t byte : data) {
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 0x0F]);
    }
    return out;
}

std::string RideDeviceInfo::text(std::span<const std::uint8_t> data)
{
    // Only zeros at the end are dropped. One inside the data stays and counts as a control
    // character, so {'A', 0, 'B'} becomes "410042".
    std::size_t size = data.size();
    while (size > 0 && data[size - 1] == 0)
        --size;
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), size);
    for (std::size_t i = 0; i < bytes.size();) {
        const char32_t c = next(bytes, i);
        // hex() gets the full data with the dropped zeros, so FF 00 gives "ff00".
        if (c == invalid || (isControl(c) && !isUnicodeWhiteSpace(c)))
            return hex(data);
    }
    return std::string(trimmed(bytes));
}

std::optional<RideDeviceInfo::Info> RideDeviceInfo::dis(std::string_view characteristic, std::span<const std::uint8_t> data)
{
    for (const DisKey& entry : disTable) {
        // The comparison is exact, so upper-case digits find nothing. The value may be empty, for
        // instance for text data of zeros only; merged() skips such an entry.
        if (entry.characteristic == characteristic)
            return Info {{std::string(entry.key), entry.hexadecimal ? hex(data) : text(data)}};
    }
    return std::nullopt;
}

std::optional<RideDeviceInfo::Info> RideDeviceInfo::ftms(std::string_view characteristic, std::span<const std::uint8_t> data)
{
    // Both values stay as hex in the order the bytes came; no field is decoded here.
    if (characteristic == "2acc")
        return Info {{"ftmsFeature", hex(data)}};
    if (characteristic == "2ad8")
        return Info {{"ftmsPowerRange", hex(data)}};
    return std::nullopt;
}

} // namespace tarvik
