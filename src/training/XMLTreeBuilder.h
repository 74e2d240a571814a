#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// One element of a read XML document. `text` is the character data directly inside the element,
// in document order; character data of child elements is not included.
struct XMLNode {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
    std::vector<std::unique_ptr<XMLNode>> children;

    // Names compare without regard to ASCII case, as other programs write workout files
    // ("<Freeride>", "power"); an exact match wins over one in another case.
    static bool sameName(std::string_view a, std::string_view b);
    bool named(std::string_view elementName) const { return sameName(name, elementName); }
    // The first child of that name, or null.
    const XMLNode* firstChild(std::string_view childName) const;
    // The attribute's value, or null when the element has no such attribute.
    const std::string* attribute(std::string_view attributeName) const;
};

// Builds an element tree from XML bytes with expat: non-validating, namespace processing off
// (names as written, prefixes included), the bytes read as UTF-8 whatever the declaration says,
// external entities never resolved, parameter entities never parsed, and any document type or
// entity declaration refused here too: a UTF-16 byte-order mark still switches expat's decoding,
// so a byte search for "<!DOCTYPE" alone does not keep every document type out. The builder stops
// the reader at the 33rd level of nesting or the 20001st element.
class XMLTreeBuilder {
public:
    static constexpr std::size_t maximumDepth = 32;
    static constexpr std::size_t maximumNodes = 20000;

    // The root element; throws ZWOFormatError "invalid XML: " and the reason when the bytes do not
    // read, the reader was stopped, or there is no root.
    static std::unique_ptr<XMLNode> parse(std::string_view bytes);

    // Reader events; public for the expat callbacks only.
    void startElement(const char* name, const char** attributes);
    void characters(std::string_view data);
    void endElement();
    void fail(std::string message);
    bool stopped() const { return error.has_value(); }

private:
    std::unique_ptr<XMLNode> root;
    std::optional<std::string> error;
    std::vector<XMLNode*> stack;
    std::size_t nodeCount = 0;
    void* parser = nullptr;
};

} // namespace tarvik
