// What the two card results on the layout "UI_newitem" (the item result and the rune star-up
// result) set up alike: the card over the background effect, and that effect.
#ifndef KAV_CARDRESULTKIT_H
#define KAV_CARDRESULTKIT_H

#include "cocos2d.h"

class UI_newitem;
class UI_newitem_mc_hero;

namespace cardresult {

// The card at the layout's centre (anchored at anchor, above the background effects), the info
// rows above the effects too and the touch area on top. The card, or null.
UI_newitem_mc_hero* placeCard(UI_newitem* layout, const cocos2d::CCPoint& anchor);
// The card's centred anchor.
UI_newitem_mc_hero* placeCard(UI_newitem* layout);

// A CocosBuilder background effect, centred on the layout's centre under the card. Null, logged under who, when the file does not
// load; the layout holds it.
cocos2d::CCNode* addBackEffect(UI_newitem* layout, const char* file, cocos2d::CCObject* owner, const char* who);

} // namespace cardresult

#endif
