#ifndef DOD_XMLPARSER_H
#define DOD_XMLPARSER_H

#include "VarType.h"

struct _xmlNode;
struct _xmlDoc;

namespace Dod {

// Thin wrapper over libxml2. Parsing loads no external entity or DTD and uses
// no network. Nodes handed out belong to the document and live until it is
// freed (final(), a new load, or destruction).
class XMLParser {
public:
    XMLParser() = default;
    virtual ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    void final();
    // A null text or buffer keeps the previous document; malformed XML leaves none.
    void load_from_string(unsigned char const* text);
    void load_from_memory(char const* buffer, unsigned long length);
    // Keeps whatever libxml2's recovery makes of malformed XML (everything up to the
    // first fault, at least) and logs nothing; returns whether the text was well formed.
    bool load_lenient(char const* buffer, unsigned long length);

    _xmlNode const* root() const;
    // With a name: first child (of any kind) of that name. Without: first
    // child that is not a text node.
    _xmlNode const* child(_xmlNode const* node, char const* name = nullptr) const;
    _xmlNode const* next(_xmlNode const* node, char const* name = nullptr) const;
    unsigned int child_count(_xmlNode const* node, char const* name = nullptr) const;
    bool has_attribute(_xmlNode const* node, char const* name) const;
    VarType node_attribute(_xmlNode const* node, char const* name) const;
    // Content of the node's first text child, untrimmed.
    VarType node_value(_xmlNode const* node) const;
    // The node's own name ("" for null).
    static const char* node_name(_xmlNode const* node);

private:
    void parse(char const* buffer, int length, const char* caller);
    _xmlDoc* m_doc = nullptr;
};

} // namespace Dod

#endif
