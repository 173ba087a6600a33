/*
 * Holds the parsed XML configuration records as globals and fills them through a reader callback.
 * init asks the reader for each file's root in a fixed order and passes it to that record's load.
 * Each load fills maps and vectors through load_map and load_vector, and fills every entry through
 * loadFields. The records persist between calls, so a file that cannot be read keeps what an
 * earlier init stored.
 */
#include "config.h"

#include <initializer_list>
#include <utility>

namespace config {

// Filled only by init. The accessors below hand out mutable references to these same objects.
corps_t _corps;
dod_t _dod;
massiveconfig_t _massiveconfig;
remindstring_t _remindstring;
signactivity_t _signactivity;
zonelist_t _zonelist;

corps_t& corps() { return _corps; }
dod_t& dod() { return _dod; }
massiveconfig_t& massiveconfig() { return _massiveconfig; }
remindstring_t& remindstring() { return _remindstring; }
zonelist_t& zonelist() { return _zonelist; }

namespace {

// Every entry loader: each field from the attribute of its name, else from the
// first text of the child element of its name, else left as it was.
void loadFields(const Dod::XMLParser& parser, const _xmlNode* node,
                std::initializer_list<std::pair<const char*, var*> > fields)
{
    if (!node)
        return;
    // An attribute wins over a child element: with port="80" and a port child holding 81, port
    // gets 80. A field found in neither stays unchanged, so reloading an entry keeps old values
    // for missing fields.
    for (const auto& field : fields) {
        if (parser.has_attribute(node, field.first)) {
            *field.second = parser.node_attribute(node, field.first);
        } else if (const _xmlNode* child = parser.child(node, field.first)) {
            *field.second = parser.node_value(child);
        }
    }
}

} // namespace

void dod_t::server_t::load(const Dod::XMLParser& p, const _xmlNode* n)
{
    loadFields(p, n, {{"ip", &ip}, {"port", &port}});
}

void dod_t::reconn_t::load(const Dod::XMLParser& p, const _xmlNode* n)
{
    loadFields(p, n, {{"disconn_interval", &disconn_interval}, {"interval", &interval}, {"maxcount", &maxcount}});
}

void dod_t::url_t::load(const Dod::XMLParser& p, const _xmlNode* n)
{
    loadFields(p, n, {{"link", &link}, {"name", &name}});
}

void dod_t::version_t::load(const Dod::XMLParser& p, const _xmlNode* n)
{
    loadFields(p, n, {{"channel", &channel}, {"show_version", &show_version}, {"system_version", &system_version}});
}

void dod_t::zone_limit_t::load(const Dod::XMLParser& p, const _xmlNode* n)
{
    loadFields(p, n, {{"chan_sys_ver", &chan_sys_ver}, {"v_limit", &v_limit}});
}

void dod_t::Clear()
{
    plat_server.clear();
    url.clear();
    version.clear();
    zone_limit.clear();
}

void dod_t::load(const Dod::XMLParser& p, const _xmlNode* root)
{
    if (!root)
        return;
    // Clear matters for plat_server, because load_vector changes the vector only when a matching
    // vector element exists. Without Clear, a file lacking one would keep the old servers.
    Clear();
    load_vector("plat_server", "server", plat_server, p, root);
    // Every reconn element loads into the single reconn record, so a later element overwrites the
    // fields it sets.
    for (const _xmlNode* r = p.child(root, "reconn"); r; r = p.next(r, "reconn"))
        reconn.load(p, r);
    load_map("url", "url", url, p, root);
    load_map("version", "version", version, p, root);
    load_map("zone_limit", "zone_limit", zone_limit, p, root);
}

void zonelist_t::zone_t::load(const Dod::XMLParser& p, const _xmlNode* n)
{
    loadFields(p, n, {{"disc", &disc}, {"flag", &flag}, {"id", &id}, {"name", &name}, {"order", &order},
                      {"statusDisc", &statusDisc}, {"v_limit", &v_limit}});
}

void zonelist_t::load(const Dod::XMLParser& p, const _xmlNode* root)
{
    if (root)
        load_map("zone", "zone", zone, p, root);
}

void remindstring_t::string_t::load(const Dod::XMLParser& p, const _xmlNode* n)
{
    loadFields(p, n, {{"detail", &detail}, {"id", &id}});
}

void remindstring_t::load(const Dod::XMLParser& p, const _xmlNode* root)
{
    if (root)
        load_map("string", "string", string, p, root);
}

void massiveconfig_t::herosoul_t::load(const Dod::XMLParser& p, const _xmlNode* n)
{
    loadFields(p, n, {{"fightnum", &fightnum}});
}

void massiveconfig_t::randtask_t::load(const Dod::XMLParser& p, const _xmlNode* n)
{
    loadFields(p, n, {{"interval", &interval}});
}

void massiveconfig_t::load(const Dod::XMLParser& p, const _xmlNode* root)
{
    if (!root)
        return;
    // As with reconn, repeated herosoul or randtask elements overwrite one another field by field.
    for (const _xmlNode* h = p.child(root, "herosoul"); h; h = p.next(h, "herosoul"))
        herosoul.load(p, h);
    for (const _xmlNode* r = p.child(root, "randtask"); r; r = p.next(r, "randtask"))
        randtask.load(p, r);
}

void corps_t::field_t::load(const Dod::XMLParser& p, const _xmlNode* n)
{
    loadFields(p, n, {{"addtribute", &addtribute}, {"crystal", &crystal}, {"gold", &gold}, {"speedup", &speedup},
                      {"type", &type}});
}

void corps_t::load(const Dod::XMLParser& p, const _xmlNode* root)
{
    // Entries come from the field elements of the map named upgrade, keyed by whichever attribute
    // that map's key attribute names.
    if (root)
        load_map("upgrade", "field", upgrade, p, root);
}

void signactivity_t::awardvar_t::awarditem_t::load(const Dod::XMLParser& p, const _xmlNode* n)
{
    loadFields(p, n, {{"awardlist", &awardlist}, {"day", &day}, {"vipget", &vipget}, {"viplevel", &viplevel}});
}

void signactivity_t::awardvar_t::Clear()
{
    awardetail.clear();
}

void signactivity_t::awardvar_t::load(const Dod::XMLParser& p, const _xmlNode* n)
{
    if (!n)
        return;
    // Clear drops the days of any earlier load, since load_vector leaves the vector alone when no
    // awardetail vector is found.
    Clear();
    load_vector("awardetail", "awarditem", awardetail, p, n);
    loadFields(p, n, {{"month", &month}});
}

void signactivity_t::load(const Dod::XMLParser& p, const _xmlNode* root)
{
    if (root)
        load_map("monthaward", "awardvar", monthaward, p, root);
}

void init(const Reader& reader)
{
    // An empty std::function returns before any record is touched.
    if (!reader)
        return;
    // One parser serves all six files, so each record loads from its root before the next reader
    // call reuses the parser.
    Dod::XMLParser parser;
    _corps.load(parser, reader(parser, "corps.xml"));
    _dod.load(parser, reader(parser, "dod.xml"));
    _massiveconfig.load(parser, reader(parser, "massiveconfig.xml"));
    _remindstring.load(parser, reader(parser, "remindstring.xml"));
    _signactivity.load(parser, reader(parser, "signactivity.xml"));
    _zonelist.load(parser, reader(parser, "zonelist.xml"));
}

} // namespace config
