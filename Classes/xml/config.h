#ifndef KAV_XML_CONFIG_H
#define KAV_XML_CONFIG_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "VarType.h"
#include "XMLParser.h"

// Records of the XML configuration files under "config". Every field is a
// Dod::VarType holding the text found in the file.
namespace config {

typedef Dod::VarType var;

// "dod.xml": login servers, reconnect timing, links, versions, zone visibility.
struct dod_t {
    struct server_t {
        var ip;
        var port;
        void load(const Dod::XMLParser& parser, const _xmlNode* node);
    };
    struct reconn_t {
        var disconn_interval;
        var interval;
        var maxcount;
        void load(const Dod::XMLParser& parser, const _xmlNode* node);
    };
    struct url_t {
        var link;
        var name;
        void load(const Dod::XMLParser& parser, const _xmlNode* node);
    };
    struct version_t {
        var channel;
        var show_version;
        var system_version;
        void load(const Dod::XMLParser& parser, const _xmlNode* node);
    };
    struct zone_limit_t {
        var chan_sys_ver;
        var v_limit;
        void load(const Dod::XMLParser& parser, const _xmlNode* node);
    };

    std::vector<server_t> plat_server;
    reconn_t reconn;
    std::map<var, url_t> url;
    std::map<var, version_t> version;
    std::map<var, zone_limit_t> zone_limit;

    void Clear();
    void load(const Dod::XMLParser& parser, const _xmlNode* root);
};

// "zonelist.xml": the zones of the server list, keyed by id.
struct zonelist_t {
    struct zone_t {
        var disc;
        var flag;
        var id;
        var name;
        var order;
        var statusDisc;
        var v_limit;
        void load(const Dod::XMLParser& parser, const _xmlNode* node);
    };
    std::map<var, zone_t> zone;
    void load(const Dod::XMLParser& parser, const _xmlNode* root);
};

// "remindstring.xml": floating reminder texts, keyed by id from 1.
struct remindstring_t {
    struct string_t {
        var detail;
        var id;
        void load(const Dod::XMLParser& parser, const _xmlNode* node);
    };
    std::map<var, string_t> string;
    void load(const Dod::XMLParser& parser, const _xmlNode* root);
};

// "massiveconfig.xml": hero soul step and random task pause.
struct massiveconfig_t {
    struct herosoul_t {
        var fightnum;
        void load(const Dod::XMLParser& parser, const _xmlNode* node);
    };
    struct randtask_t {
        var interval;
        void load(const Dod::XMLParser& parser, const _xmlNode* node);
    };
    herosoul_t herosoul;
    randtask_t randtask;
    void load(const Dod::XMLParser& parser, const _xmlNode* root);
};

// "corps.xml": guild house speed-up rewards, keyed by speed-up type.
struct corps_t {
    struct field_t {
        var addtribute;
        var crystal;
        var gold;
        var speedup;
        var type;
        void load(const Dod::XMLParser& parser, const _xmlNode* node);
    };
    std::map<var, field_t> upgrade;
    void load(const Dod::XMLParser& parser, const _xmlNode* root);
};

// "signactivity.xml": monthly sign-in award plan (held, not read).
struct signactivity_t {
    struct awardvar_t {
        struct awarditem_t {
            var awardlist;
            var day;
            var vipget;
            var viplevel;
            void load(const Dod::XMLParser& parser, const _xmlNode* node);
        };
        std::vector<awarditem_t> awardetail;
        var month;
        void Clear();
        void load(const Dod::XMLParser& parser, const _xmlNode* node);
    };
    std::map<var, awardvar_t> monthaward;
    void load(const Dod::XMLParser& parser, const _xmlNode* root);
};

extern corps_t _corps;
extern dod_t _dod;
extern massiveconfig_t _massiveconfig;
extern remindstring_t _remindstring;
extern signactivity_t _signactivity;
extern zonelist_t _zonelist;

corps_t& corps();
dod_t& dod();
massiveconfig_t& massiveconfig();
remindstring_t& remindstring();
zonelist_t& zonelist();

// Returns the root element of the named file (bare file name), or null.
typedef std::function<const _xmlNode*(Dod::XMLParser&, const char*)> Reader;

// Loads the six files, in the order corps, dod, massiveconfig, remindstring,
// signactivity, zonelist. A file without a root leaves its record as it was.
void init(const Reader& reader);

// Fills a vector from the first child element "vector" whose var is name.
template <class Item>
void load_vector(const std::string& name, const std::string& itemName, std::vector<Item>& out,
                 const Dod::XMLParser& parser, const _xmlNode* node)
{
    for (const _xmlNode* v = parser.child(node, "vector"); v; v = parser.next(v, "vector")) {
        if (parser.node_attribute(v, "var").getString() != name)
            continue;
        out.resize(parser.child_count(v, itemName.c_str()));
        size_t i = 0;
        for (const _xmlNode* item = parser.child(v, itemName.c_str()); item && i < out.size();
             item = parser.next(item, itemName.c_str()))
            out[i++].load(parser, item);
        return;
    }
}

// Empties a map and fills it from the first child element "map" whose var is
// name: one entry per element entryName, keyed by the attribute the map's
// "key" attribute names.
template <class Entry>
void load_map(const std::string& name, const std::string& entryName, std::map<var, Entry>& out,
              const Dod::XMLParser& parser, const _xmlNode* root)
{
    out.clear();
    for (const _xmlNode* m = parser.child(root, "map"); m; m = parser.next(m, "map")) {
        if (parser.node_attribute(m, "var").getString() != name)
            continue;
        const std::string keyName = parser.node_attribute(m, "key").getString();
        for (const _xmlNode* e = parser.child(m, entryName.c_str()); e; e = parser.next(e, entryName.c_str()))
            out[parser.node_attribute(e, keyName.c_str())].load(parser, e);
        return;
    }
}

} // namespace config

#endif
