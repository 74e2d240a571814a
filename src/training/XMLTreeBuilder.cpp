/*
 * Feeds the whole input to expat in one call and lets its callbacks grow a tree of nodes. The
 * parser and a builder local to `parse` refer to each other: expat hands the builder back as user
 * data, and the builder keeps the parser handle so that it can stop it. The stack holds the open
 * elements from the root down as plain pointers, while ownership runs from the root through the
 * children. A refusal is recorded by `fail`, and `parse` turns it into an exception once expat
 * returns.
 */
#include "training/XMLTreeBuilder.h"

#include "training/ZWOFormatError.h"

#include <expat.h>

#include <climits>

namespace tarvik {

bool XMLNode::sameName(std::string_view a, std::string_view b)
{
    // Folds A to Z only and ignores the locale; bytes of non-ASCII letters must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

const XMLNode* XMLNode::firstChild(std::string_view childName) const
{
    for (const auto& child : children) {
        if (child->named(childName)) return child.get();
    }
    return nullptr;
}

const std::string* XMLNode::attribute(std::string_view attributeName) const
{
    // The exact lookup comes first because the scan below returns the first match in key order:
    // for "power", a "POWER" attribute would otherwise beat a "power" one.
    if (const auto it = attributes.find(std::string(attributeName)); it != attributes.end()) return &it->second;
    for (const auto& [key, value] : attributes) {
        if (sameName(key, attributeName)) return &value;
    }
    return nullptr;
}

namespace {

constexpr const char* documentTypeRefused = "Workout XML must not contain document types or entities.";
constexpr const char* tooComplex = "Workout XML is too complex.";

XMLTreeBuilder& builderOf(void* userData)
{
    return *static_cast<XMLTreeBuilder*>(userData);
}

struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

} // namespace

void XMLTreeBuilder::startElement(const char* name, const char** attributes)
{
    // Expat can still deliver a few callbacks after it is told to stop, so each handler checks
    // this first.
    if (stopped()) return;
    ++nodeCount;
    // The stack counts open ancestors, so 32 of them make this element the 33rd level. The node
    // count already includes this element.
    if (stack.size() >= maximumDepth || nodeCount > maximumNodes) {
        fail(tooComplex);
        return;
    }
    auto node = std::make_unique<XMLNode>();
    node->name = name;
    // Expat passes names and values alternately, ended by a null name.
    for (const char** a = attributes; a[0] != nullptr; a += 2) node->attributes.emplace(a[0], a[1]);
    // Taken before the move below. The node stays at its heap address when its owner moves or a
    // children vector grows, so the stack's pointers hold.
    XMLNode* raw = node.get();
    if (!stack.empty()) {
        stack.back()->children.push_back(std::move(node));
    } else if (!root) {
        root = std::move(node);
    } else {
        // A second top-level element; expat refuses it before it gets here.
        return;
    }
    stack.push_back(raw);
}

void XMLTreeBuilder::characters(std::string_view data)
{
    if (stopped() || stack.empty()) return;
    // Expat may split one run of text over several calls, hence append and not assign.
    stack.back()->text.append(data);
}

void XMLTreeBuilder::endElement()
{
    if (stopped() || stack.empty()) return;
    stack.pop_back();
}

void XMLTreeBuilder::fail(std::string message)
{
    // Stopping is idempotent; the first reason is the one that explains the stop.
    if (stopped()) return;
    error = std::move(message);
    // XML_FALSE makes the stop final, not a pause that could be resumed.
    XML_StopParser(static_cast<XML_Parser>(parser), XML_FALSE);
}

std::unique_ptr<XMLNode> XMLTreeBuilder::parse(std::string_view bytes)
{
    // XML_Parse takes its length as an int, so a longer input could not be passed on whole.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw ZWOFormatError("invalid XML: Workout file is too large.");

    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate("UTF-8"));
    if (!parser) throw ZWOFormatError("invalid XML");
    XMLTreeBuilder builder;
    builder.parser = parser.get();

    XML_SetUserData(parser.get(), &builder);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetElementHandler(
        parser.get(),
        [](void* userData, const XML_Char* name, const XML_Char** attributes) {
            builderOf(userData).startElement(name, attributes);
        },
        [](void* userData, const XML_Char*) { builderOf(userData).endElement(); });
    XML_SetCharacterDataHandler(parser.get(), [](void* userData, const XML_Char* data, int length) {
        builderOf(userData).characters(std::string_view(data, static_cast<std::size_t>(length)));
    });
    // Document types and entities are refused outright; nothing is ever expanded or fetched.
    XML_SetStartDoctypeDeclHandler(parser.get(), [](void* userData, const XML_Char*, const XML_Char*,
                                                    const XML_Char*, int) {
        builderOf(userData).fail(documentTypeRefused);
    });
    XML_SetEntityDeclHandler(parser.get(), [](void* userData, const XML_Char*, int, const XML_Char*, int,
                                              const XML_Char*, const XML_Char*, const XML_Char*,
                                              const XML_Char*) {
        builderOf(userData).fail(documentTypeRefused);
    });
    XML_SetExternalEntityRefHandler(parser.get(), [](XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) -> int {
        return XML_STATUS_ERROR;
    });

    // XML_TRUE marks this as the last of the input, so an element still open at the end is an
    // error.
    const XML_Status status = XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    if (status != XML_STATUS_OK || !builder.root) {
        std::string reason;
        // The builder's own reason goes first; after a stop expat would only report that parsing
        // was aborted.
        if (builder.error) {
            reason = *builder.error;
        } else if (status != XML_STATUS_OK) {
            const XML_Error code = XML_GetErrorCode(parser.get());
            const XML_LChar* text = XML_ErrorString(code);
            reason = text ? text : "invalid XML";
            reason += " (line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ", column " +
                      std::to_string(XML_GetCurrentColumnNumber(parser.get()) + 1) + ")";
        } else {
            throw ZWOFormatError("invalid XML");
        }
        throw ZWOFormatError("invalid XML: " + reason);
    }
    return std::move(builder.root);
}

} // namespace tarvik
