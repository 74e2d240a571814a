/*
 * Converts a workout to ZWO text and back. Writing validates first, then walks the blocks
 * recursively and collects lines in one string. Reading checks the raw text, builds an XML tree,
 * turns each child of <workout> into a block and validates the result last, so a caller gets a
 * validated workout or an exception. The round trip can lose detail: durations are cut to whole
 * seconds, cue offsets are rounded to thousandths on reading, and a repeat that is not a pair of
 * steady blocks is written out block by block.
 */
#include "training/ZWOCodec.h"

#include "training/TrainingLog.h"
#include "training/UnicodeText.h"
#include "training/WorkoutValidationError.h"
#include "training/XMLTreeBuilder.h"
#include "training/ZWOFormatError.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace tarvik::ZWOCodec {

// ---- Writing --------------------------------------------------------------------------------

std::string numberText(double value)
{
    char buffer[64];
    // With no precision given, to_chars picks the shortest digits that read back as the same
    // double, whatever the locale. Tiny values use an exponent, so 0.00005 becomes "5e-05"; zero
    // is kept out of that branch and stays "0".
    const bool tiny = value != 0.0 && std::fabs(value) < 0.0001;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      tiny ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    // Must return before the trimming, which would eat into an exponent: "1.5e-10" would end as
    // "1.5e-1". The trimming also needs a decimal point to be present, so "100" keeps its zeros.
    if (tiny) return text;
    while (text.find('.') != std::string::npos && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

namespace {

// Code points XML 1.0 can carry: tab, LF, CR, U+0020-U+D7FF, U+E000-U+FFFD, U+10000-U+10FFFF.
// Surrogates never come out of the decoder.
bool isXmlCharacter(char32_t c)
{
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    return c != 0xFFFE && c != 0xFFFF;
}

// `inAttribute` also escapes the double quote and writes tab and LF as references, which an
// attribute value would otherwise turn into blanks. CR is written as a reference everywhere,
// since readers turn a literal one into a line feed.
void appendEscaped(std::string& out, std::string_view text, bool inAttribute)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // nextCodePoint moves `i` past the bytes it used, so start to `i` is the source form of
        // this one character.
        const std::size_t start = i;
        const char32_t c = nextCodePoint(text, i);
        // The decoder's replacement character also stands for malformed bytes. It is kept only
        // where the text really holds U+FFFD, whose UTF-8 form is compared here; malformed bytes
        // are dropped.
        if (c == replacementCharacter && text.substr(start, i - start) != "\xEF\xBF\xBD") continue;
        // Dropped, not escaped: XML 1.0 does not allow these characters even as numeric
        // references.
        if (!isXmlCharacter(c)) continue;
        switch (c) {
        case U'&': out += "&amp;"; break;
        case U'<': out += "&lt;"; break;
        case U'>': out += "&gt;"; break;
        case U'"': out += inAttribute ? "&quot;" : "\""; break;
        case U'\r': out += "&#13;"; break;
        case U'\n': out += inAttribute ? "&#10;" : "\n"; break;
        case U'\t': out += inAttribute ? "&#9;" : "\t"; break;
        default: out.append(text.substr(start, i - start)); break;
        }
    }
}

std::string durationText(double seconds)
{
    // Cuts toward zero, so 90.9 becomes "90", because the reader accepts only whole numbers for
    // durations. The IntervalsT cue shift must use the same truncation.
    return std::to_string(static_cast<std::int64_t>(std::trunc(seconds)));
}

// Collects the document line by line. `blocks` and `block` call each other for nested repeats, and
// what they write ends up in `line`.
class Writer {
public:
    std::string out;

    void line(std::string_view text)
    {
        // The line feed goes before each line but the first, so the document ends without one.
        if (!out.empty()) out.push_back('\n');
        out.append(text);
    }

    void blocks(const std::vector<WorkoutBlock>& list, int indent)
    {
        for (const auto& block : list) this->block(block, indent);
    }

private:
    // The name is only a view and must outlive the element call; the callers pass literals. Values
    // are written unescaped, which works because they are all numbers in text form. A free-text
    // value would have to go through appendEscaped first.
    struct Attribute {
        std::string_view name;
        std::string value;
    };

    void element(std::string_view name, const std::vector<Attribute>& attributes,
                 const std::vector<WorkoutCue>& cues, int indent)
    {
        std::string text(static_cast<std::size_t>(indent), ' ');
        text += '<';
        text += name;
        for (const auto& attribute : attributes) {
            text += ' ';
            text += attribute.name;
            text += "=\"";
            text += attribute.value;
            text += '"';
        }
        // Without cues the element closes itself; with cues it becomes a start tag, one textevent
        // per cue two columns deeper, and an end tag.
        if (cues.empty()) {
            text += "/>";
            line(text);
            return;
        }
        text += '>';
        line(text);
        for (const auto& cue : cues) {
            std::string cueLine(static_cast<std::size_t>(indent + 2), ' ');
            cueLine += "<textevent timeoffset=\"";
            cueLine += numberText(cue.offset);
            cueLine += "\" message=\"";
            appendEscaped(cueLine, cue.message, true);
            cueLine += "\"/>";
            line(cueLine);
        }
        std::string closing(static_cast<std::size_t>(indent), ' ');
        closing += "</";
        closing += name;
        closing += '>';
        line(closing);
    }

    static void addCadence(std::vector<Attribute>& attributes, std::string_view name, const std::optional<int>& cadence)
    {
        // An unset cadence writes no attribute at all, which optionalInteger reads back as unset.
        if (cadence) attributes.push_back({name, std::to_string(*cadence)});
    }

    void block(const WorkoutBlock& block, int indent)
    {
        // Each `as` gives null for the other kinds, so one branch at most runs, and a kind with no
        // branch here would write nothing.
        if (const auto* steady = block.as<WorkoutBlock::Steady>()) {
            std::vector<Attribute> attributes {{"Duration", durationText(steady->duration)},
                                               {"Power", numberText(steady->powerFTP)}};
            addCadence(attributes, "Cadence", steady->cadence);
            element("SteadyState", attributes, steady->cues, indent);
        } else if (const auto* ramp = block.as<WorkoutBlock::Ramp>()) {
            std::vector<Attribute> attributes {{"Duration", durationText(ramp->duration)},
                                               {"PowerLow", numberText(ramp->powerLowFTP)},
                                               {"PowerHigh", numberText(ramp->powerHighFTP)}};
            addCadence(attributes, "Cadence", ramp->cadence);
            const std::string_view name = ramp->kind == RampKind::warmup     ? "Warmup"
                                          : ramp->kind == RampKind::cooldown ? "Cooldown"
                                                                             : "Ramp";
            element(name, attributes, ramp->cues, indent);
        } else if (const auto* free = block.as<WorkoutBlock::FreeRide>()) {
            element("FreeRide", {{"Duration", durationText(free->duration)}}, free->cues, indent);
        } else if (const auto* repeated = block.as<WorkoutBlock::Repeated>()) {
            const auto& children = repeated->blocks;
            // IntervalsT can hold only an on step and an off step of steady power, so both
            // pointers are set just for a repeat of exactly two steady blocks. The size is tested
            // before the children are indexed.
            const auto* on = children.size() == 2 ? children[0].as<WorkoutBlock::Steady>() : nullptr;
            const auto* off = children.size() == 2 ? children[1].as<WorkoutBlock::Steady>() : nullptr;
            if (on && off) {
                std::vector<Attribute> attributes {{"Repeat", std::to_string(repeated->count)},
                                                   {"OnDuration", durationText(on->duration)},
                                                   {"OffDuration", durationText(off->duration)},
                                                   {"OnPower", numberText(on->powerFTP)},
                                                   {"OffPower", numberText(off->powerFTP)}};
                addCadence(attributes, "Cadence", on->cadence);
                addCadence(attributes, "CadenceResting", off->cadence);
                std::vector<WorkoutCue> cues = on->cues;
                // IntervalsT has a single cue list timed from the start of the on step, so the off
                // cues move back by the on duration as written. With an on step of 30.7 s, written
                // as 30, an off cue at 5 goes out as 35 and the reader takes 30 off again;
                // shifting by 30.7 would bring it back as 5.7.
                const double shift = std::trunc(on->duration);
                for (const auto& cue : off->cues) cues.push_back({cue.offset + shift, cue.message});
                element("IntervalsT", attributes, cues, indent);
            } else {
                // Any other repeat is unrolled at the same indent: three rounds of three steady
                // blocks become nine sibling elements, and the count itself is not kept.
                for (int i = 0; i < repeated->count; ++i) blocks(children, indent);
            }
        }
    }
};

} // namespace

std::string encode(const Workout& workout)
{
    try {
        // Comes before any output, so an invalid workout gives an empty string and a log entry,
        // not half a document. Only the validation error is caught; other exceptions reach the
        // caller.
        workout.validate();
    } catch (const WorkoutValidationError& error) {
        TrainingLog::noteFailure("zwo encode", error);
        return {};
    }
    Writer writer;
    writer.line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    writer.line("<workout_file>");
    const auto textElement = [&](std::string_view name, std::string_view value) {
        std::string text = "  <";
        text += name;
        text += '>';
        appendEscaped(text, value, false);
        text += "</";
        text += name;
        text += '>';
        writer.line(text);
    };
    // An absent author or description is written as an empty element, which `parse` turns back
    // into an absent value.
    textElement("author", workout.author.value_or(""));
    textElement("name", workout.name);
    textElement("description", workout.description.value_or(""));
    writer.line("  <sportType>bike</sportType>");
    writer.line("  <workout>");
    writer.blocks(workout.blocks, 4);
    writer.line("  </workout>");
    writer.line("</workout_file>");
    // A member is not moved implicitly on return; without the move the whole document would be
    // copied.
    return std::move(writer.out);
}

// ---- Reading --------------------------------------------------------------------------------

namespace {

// Reads typed attributes of one element and words the errors with its name. An optional attribute
// may be absent, but one that is present and malformed still throws. The reader keeps a reference,
// so the node must outlive it.
class BlockReader {
public:
    explicit BlockReader(const XMLNode& node) : node(node) {}

    double requiredInteger(std::string_view attribute) const
    {
        const std::string* value = node.attribute(attribute);
        if (!value) throw missing(attribute);
        const auto parsed = parseInteger(*value);
        if (!parsed) throw invalid(attribute);
        // Durations are doubles in the model. The value is not saturated here, so an oversized one
        // is left to the final validation.
        return static_cast<double>(*parsed);
    }

    // Integers that the model keeps as int are saturated; values that large fail validation.
    std::optional<int> optionalInteger(std::string_view attribute) const
    {
        const std::string* value = node.attribute(attribute);
        if (!value) return std::nullopt;
        const auto parsed = parseInteger(*value);
        if (!parsed) throw invalid(attribute);
        return saturated(*parsed);
    }

    int requiredCount(std::string_view attribute) const
    {
        const std::string* value = node.attribute(attribute);
        if (!value) throw missing(attribute);
        const auto parsed = parseInteger(*value);
        if (!parsed) throw invalid(attribute);
        return saturated(*parsed);
    }

    double requiredNumber(std::string_view attribute) const
    {
        const std::string* value = node.attribute(attribute);
        if (!value) throw missing(attribute);
        const auto parsed = parseDouble(*value);
        // Infinity and NaN are refused here because NaN compares false with any bound and could
        // slip through later range tests.
        if (!parsed || !std::isfinite(*parsed)) throw invalid(attribute);
        return *parsed;
    }

    std::optional<double> optionalNumber(std::string_view attribute) const
    {
        const std::string* value = node.attribute(attribute);
        if (!value) return std::nullopt;
        const auto parsed = parseDouble(*value);
        if (!parsed || !std::isfinite(*parsed)) throw invalid(attribute);
        return *parsed;
    }

    // Takes the cues in document order. Unlike block attributes, a faulty cue is skipped and does
    // not fail the file.
    std::vector<WorkoutCue> cues() const
    {
        std::vector<WorkoutCue> result;
        for (const auto& child : node.children) {
            if (!child->named("textevent")) continue;
            const std::string* offsetText = child->attribute("timeoffset");
            if (!offsetText) continue;
            const auto offset = parseDouble(*offsetText);
            // The emptiness test must come first, since the others dereference the value. Both
            // ends, 0 and 86400, are accepted.
            if (!offset || !std::isfinite(*offset) || *offset < 0 || *offset > 86400) continue;
            const std::string* message = child->attribute("message");
            // The misspelled attribute is read only when "message" is absent; a blank "message"
            // does not fall back to it and the cue is skipped.
            if (!message) message = child->attribute("mssage");
            if (!message) continue;
            const std::string_view trimmed = trimWhitespaceAndNewlines(*message);
            if (trimmed.empty()) continue;
            // Rounds to thousandths, so 12.34567 becomes 12.346. The trimmed text is a view into
            // the node and is copied because the cue outlives the tree.
            result.push_back({std::round(*offset * 1000.0) / 1000.0, std::string(trimmed)});
        }
        return result;
    }

    // The power of one step of an interval: `power`, or the ranged form other programs write (a
    // low and a high power), as its low and high ends (equal for one power). Neither: the
    // missing form naming `power`.
    std::pair<double, double> ranged(std::string_view power, std::string_view lowName, std::string_view highName) const
    {
        // A single power wins, and the low and high attributes are then not looked at, even if
        // malformed.
        if (const auto steady = optionalNumber(power)) return {*steady, *steady};
        const auto low = optionalNumber(lowName);
        const auto high = optionalNumber(highName);
        if (!low && !high) throw missing(power);
        // A missing end takes the value of the other, so a lone low of 0.6 gives 0.6 and 0.6,
        // which becomes a steady step.
        return {low ? *low : *high, high ? *high : *low};
    }

    ZWOFormatError missing(std::string_view attribute) const
    {
        return ZWOFormatError("<" + node.name + "> missing " + std::string(attribute));
    }

    ZWOFormatError invalid(std::string_view attribute) const
    {
        return ZWOFormatError("<" + node.name + "> has invalid " + std::string(attribute));
    }

private:
    static int saturated(std::int64_t value)
    {
        // Clamps before the cast: 3000000000 becomes 2147483647 with a 32-bit int, where a bare
        // cast could wrap to a negative number.
        if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(value);
    }

    const XMLNode& node;
};

// Picks the block by element name, ignoring ASCII case. Attributes are read one after another and
// the first bad one throws, so their order decides which error a file with several faults reports.
// An unknown element throws too and is not skipped.
WorkoutBlock readBlock(const XMLNode& node)
{
    const BlockReader reader(node);
    const std::string& name = node.name;
    if (node.named("SteadyState")) {
        const double duration = reader.requiredInteger("Duration");
        const auto cadence = reader.optionalInteger("Cadence");
        auto cues = reader.cues();
        // Power takes precedence over a range. Without it, 0.5 and 0.75 make a ramp, 0.6 and 0.6 a
        // steady block at 0.6, and a single end a steady block at that end.
        if (const auto power = reader.optionalNumber("Power")) {
            return WorkoutBlock::steady(duration, *power, cadence, std::move(cues));
        }
        const auto low = reader.optionalNumber("PowerLow");
        const auto high = reader.optionalNumber("PowerHigh");
        if (low && high && *low != *high) {
            return WorkoutBlock::ramp(duration, *low, *high, RampKind::ramp, cadence, std::move(cues));
        }
        if (low) return WorkoutBlock::steady(duration, *low, cadence, std::move(cues));
        if (high) return WorkoutBlock::steady(duration, *high, cadence, std::move(cues));
        throw ZWOFormatError("<" + name + "> missing Power");
    }
    if (node.named("Warmup") || node.named("Cooldown") || node.named("Ramp")) {
        const double duration = reader.requiredInteger("Duration");
        const double low = reader.requiredNumber("PowerLow");
        const double high = reader.requiredNumber("PowerHigh");
        const auto cadence = reader.optionalInteger("Cadence");
        // The three elements share their attributes, so the name alone sets the kind, which the
        // writer uses to choose the same element again.
        const RampKind kind = node.named("Warmup")     ? RampKind::warmup
                              : node.named("Cooldown") ? RampKind::cooldown
                                                       : RampKind::ramp;
        return WorkoutBlock::ramp(duration, low, high, kind, cadence, reader.cues());
    }
    if (node.named("FreeRide")) {
        const double duration = reader.requiredInteger("Duration");
        return WorkoutBlock::freeRide(duration, reader.cues());
    }
    if (node.named("IntervalsT")) {
        const double onDuration = reader.requiredInteger("OnDuration");
        const double offDuration = reader.requiredInteger("OffDuration");
        // These offsets count from the start of the on step and cover one on and off pair, not the
        // whole set of repeats.
        const auto cues = reader.cues();
        const int repeat = reader.requiredCount("Repeat");
        const auto onPower = reader.ranged("OnPower", "PowerOnLow", "PowerOnHigh");
        const auto cadence = reader.optionalInteger("Cadence");
        const auto offPower = reader.ranged("OffPower", "PowerOffLow", "PowerOffHigh");
        const auto cadenceResting = reader.optionalInteger("CadenceResting");
        std::vector<WorkoutCue> onCues;
        std::vector<WorkoutCue> offCues;
        for (const auto& cue : cues) {
            // Splits the cues at the step boundary. With 30 s on and 60 s off, a cue at 30 opens
            // the off step at 0, one at 45 lands at 15, and one at 90 or later is dropped.
            if (cue.offset < onDuration) {
                onCues.push_back(cue);
            } else if (cue.offset < onDuration + offDuration) {
                offCues.push_back({cue.offset - onDuration, cue.message});
            }
        }
        // A ranged step whose ends differ rises or falls through its time, as a SteadyState's do.
        const auto step = [](double duration, std::pair<double, double> power, std::optional<int> cadence,
                             std::vector<WorkoutCue> cues) {
            // An exact comparison is enough: `ranged` returns the same value twice for a single
            // power.
            if (power.first != power.second)
                return WorkoutBlock::ramp(duration, power.first, power.second, RampKind::ramp, cadence, std::move(cues));
            return WorkoutBlock::steady(duration, power.first, cadence, std::move(cues));
        };
        // Two steady steps are written as IntervalsT again by `encode`; if either is a ramp, the
        // repeat is unrolled there.
        return WorkoutBlock::repeated(repeat, {step(onDuration, onPower, cadence, std::move(onCues)),
                                               step(offDuration, offPower, cadenceResting, std::move(offCues))});
    }
    throw ZWOFormatError("unknown block <" + name + ">");
}

std::optional<std::string> trimmedText(const XMLNode& root, std::string_view childName)
{
    // A missing element gives no value, while an element with only blanks gives an empty string;
    // the caller decides whether the two differ.
    const XMLNode* child = root.firstChild(childName);
    if (!child) return std::nullopt;
    return std::string(trimWhitespaceAndNewlines(child->text));
}

} // namespace

Workout parse(std::string_view text)
{
    // Checked before the searches and the tree, so an oversized text costs no further work.
    if (text.size() > maximumTextBytes) throw ZWOFormatError("Workout file is too large.");
    // A plain byte search that knows no XML context, so these words inside a comment or CDATA
    // section also refuse the file. The tree builder repeats the refusal for encodings this search
    // cannot see.
    if (text.find("<!DOCTYPE") != std::string_view::npos || text.find("<!ENTITY") != std::string_view::npos) {
        throw ZWOFormatError("Workout XML must not contain document types or entities.");
    }
    const auto root = XMLTreeBuilder::parse(text);
    if (!root->named("workout_file")) throw ZWOFormatError("missing <workout_file>");
    // Only the first <workout> counts; later ones and unrelated children of the root are ignored.
    const XMLNode* workoutNode = root->firstChild("workout");
    if (!workoutNode) throw ZWOFormatError("missing <workout>");

    Workout workout;
    // A missing name becomes an empty one and is left to the validation below.
    workout.name = trimmedText(*root, "name").value_or("");
    workout.author = trimmedText(*root, "author");
    // Blank and missing authors both end as absent, matching the empty element that `encode`
    // writes; the description is treated alike.
    if (workout.author && workout.author->empty()) workout.author.reset();
    workout.description = trimmedText(*root, "description");
    if (workout.description && workout.description->empty()) workout.description.reset();
    workout.blocks.reserve(workoutNode->children.size());
    // Keeps document order. One element that cannot be read as a block throws and gives up the
    // whole file.
    for (const auto& child : workoutNode->children) workout.blocks.push_back(readBlock(*child));
    // Runs last, on the complete workout, because the readers above check form and not limits;
    // saturated integers are refused here. Its exception is not a format error, so callers of
    // `parse` have two kinds to handle.
    workout.validate();
    return workout;
}

} // namespace tarvik::ZWOCodec
