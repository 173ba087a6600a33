/*
 * Wraps one libxml2 document. The load functions free any earlier document through final() and
 * parse a new one from memory, and the query functions walk the resulting tree. Strict loads go
 * through parse(), which logs libxml2's last error with the caller's name on failure.
 * load_lenient() parses with recovery through its own parser context. All node lookups share
 * firstMatch(), which walks a sibling chain from a given node.
 */
#include "XMLParser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <string>

#include "CCLog.h"

namespace Dod {

namespace {

// NONET forbids network fetches. NOERROR and NOWARNING stop libxml2 from printing its own
// diagnostics, so the only message is the one parse() logs.
const int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

bool matches(const xmlNode* node, const char* name)
{
    // With a name, a node of any kind matches by name, and a node without a name never matches.
    if (name)
        return node->name && strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
    // Without a name, any node except a text node matches, so comments count as children too.
    return node->type != XML_TEXT_NODE;
}

// The first node from c on, along the sibling chain, that matches name.
const xmlNode* firstMatch(const xmlNode* c, const char* name)
{
    for (; c; c = c->next)
        if (matches(c, name))
            return c;
    return nullptr;
}

} // namespace

XMLParser::~XMLParser()
{
    final();
}

void XMLParser::final()
{
    if (m_doc) {
        xmlFreeDoc(m_doc);
        m_doc = nullptr;
    }
}

void XMLParser::parse(char const* buffer, int length, const char* caller)
{
    final();
    // Callers have already checked that the length fits in an int, the type xmlReadMemory takes.
    m_doc = xmlReadMemory(buffer, length, nullptr, nullptr, kParseOptions);
    if (!m_doc) {
        const xmlError* err = xmlGetLastError();
        // The error or its message may be null; in that case an empty message is logged.
        std::string message = err && err->message ? err->message : "";
        // Trailing newlines and spaces are trimmed so the logged line ends at the message text.
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        cocos2d::CCLog("[XMLParser::%s]XML解析失败 line %d: %s", caller, err ? err->line : 0, message.c_str());
    }
}

void XMLParser::load_from_string(unsigned char const* text)
{
    if (!text)
        return;
    size_t length = strlen(reinterpret_cast<const char*>(text));
    // Text longer than an int can hold is refused. Unlike the null case, the previous document is
    // still freed here.
    if (length > INT_MAX) {
        final();
        cocos2d::CCLog("[XMLParser::load_from_string]文本过长 %zu", length);
        return;
    }
    parse(reinterpret_cast<const char*>(text), static_cast<int>(length), "load_from_string");
}

void XMLParser::load_from_memory(char const* buffer, unsigned long length)
{
    if (!buffer)
        return;
    if (length > INT_MAX) {
        final();
        cocos2d::CCLog("[XMLParser::load_from_memory]文本过长 %lu", length);
        return;
    }
    parse(buffer, static_cast<int>(length), "load_from_memory");
}

bool XMLParser::load_lenient(char const* buffer, unsigned long length)
{
    // Unlike the strict loads, a null buffer here also drops the previous document.
    final();
    if (!buffer || length > INT_MAX)
        return false;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        return false;
    m_doc = xmlCtxtReadMemory(ctxt, buffer, static_cast<int>(length), nullptr, nullptr,
                              kParseOptions | XML_PARSE_RECOVER);
    // With XML_PARSE_RECOVER, a document can come back even from malformed input, so success is
    // read from the context's wellFormed flag. That flag must be read before the context is freed.
    const bool wellFormed = m_doc && ctxt->wellFormed;
    xmlFreeParserCtxt(ctxt);
    return wellFormed;
}

_xmlNode const* XMLParser::root() const
{
    return m_doc ? xmlDocGetRootElement(m_doc) : nullptr;
}

_xmlNode const* XMLParser::child(_xmlNode const* node, char const* name) const
{
    return node ? firstMatch(node->children, name) : nullptr;
}

_xmlNode const* XMLParser::next(_xmlNode const* node, char const* name) const
{
    return node ? firstMatch(node->next, name) : nullptr;
}

unsigned int XMLParser::child_count(_xmlNode const* node, char const* name) const
{
    unsigned int count = 0;
    // Counts with the same child()/next() walk that callers use, so the count equals the number of
    // steps of such a loop with the same name.
    for (const xmlNode* c = child(node, name); c; c = next(c, name))
        ++count;
    return count;
}

bool XMLParser::has_attribute(_xmlNode const* node, char const* name) const
{
    if (!node || !name)
        return false;
    // xmlGetProp returns a newly allocated copy that must be released with xmlFree; only whether
    // it exists matters here.
    xmlChar* value = xmlGetProp(const_cast<xmlNode*>(node), reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return false;
    xmlFree(value);
    return true;
}

VarType XMLParser::node_attribute(_xmlNode const* node, char const* name) const
{
    if (!node || !name)
        return VarType();
    xmlChar* value = xmlGetProp(const_cast<xmlNode*>(node), reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return VarType();
    // The value is copied into the VarType before the libxml2 buffer is freed.
    VarType result(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return result;
}

VarType XMLParser::node_value(_xmlNode const* node) const
{
    if (!node)
        return VarType();
    // Only the first text child counts, so <a>x<b/>y</a> gives "x", and an element whose children
    // are all elements gives an empty value.
    for (const xmlNode* c = node->children; c; c = c->next)
        if (c->type == XML_TEXT_NODE)
            return VarType(c->content ? reinterpret_cast<const char*>(c->content) : "");
    return VarType();
}

const char* XMLParser::node_name(_xmlNode const* node)
{
    return node && node->name ? reinterpret_cast<const char*>(node->name) : "";
}

} // namespace Dod
