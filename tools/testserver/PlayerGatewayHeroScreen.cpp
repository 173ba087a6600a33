// The sample player of the hero screens: a second set of bags and line-up in the same
// fixture file.
#include "PlayerGateway.h"

namespace kavtest {

kavfixture::SamplePlayer PlayerGateway::heroScreenPlayer(const kavfixture::SamplePlayer& player)
{
    kavfixture::SamplePlayer out = player;
    out.clear_hero_screen();
    if (!player.has_hero_screen())
        return out;
    const kavfixture::SamplePlayer& section = player.hero_screen();
    if (section.has_level())
        out.set_level(section.level());
    if (section.has_heroes())
        *out.mutable_heroes() = section.heroes();
    if (section.has_items())
        *out.mutable_items() = section.items();
    if (section.has_props())
        *out.mutable_props() = section.props();
    if (section.line_up_size() > 0)
        *out.mutable_line_up() = section.line_up();
    return out;
}

} // namespace kavtest
