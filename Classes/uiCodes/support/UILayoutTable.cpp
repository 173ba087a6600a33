/*
 * Builds the widgets of generated layout classes from their element tables and finds the built
 * nodes of a layout's manifest. Each element's key is added to the class's base and turned into a
 * "uiConfig_" name for the INS_UIObject factory methods. Containers build a nested object whose
 * keys start at base plus childBase. instanceNodes depends on each parent coming before its
 * children in the manifest.
 */
#include "UILayoutTable.h"

#include "CCDirector.h"

using namespace cocos2d;

namespace uigen {

std::string keyName(int key)
{
    return "uiConfig_" + std::to_string(key);
}

bool windowIs960()
{
    // This is an exact comparison, so a height of 959 or 961 takes the other file.
    return CCDirector::sharedDirector()->getWinSize().height == 960.0f;
}

CCNode* buildElement(zuz1000::INS_UIObject* obj, int base, const Element& e)
{
    // For example, base 100 and key 3 give "uiConfig_103".
    const std::string key = keyName(base + e.key);
    switch (e.kind) {
    case kImage: return obj->createImage(key);
    case kColorImage: return obj->createColorImage(key);
    case kLabel: return obj->createUILabel(key);
    case kImageLabel: return obj->createImageLabel(key);
    case kTextInput: return obj->createUITextInput(key);
    case kButton: return obj->createButton(key);
    case kControlButton: return obj->createControlButton(key);
    case kLoader: return obj->createUILoader(key);
    case kContainer: {
        // With base 100 and childBase 20, the nested class numbers its keys from 120.
        zuz1000::INS_UIObject* nested = e.nested(obj->getUIAssets(), base + e.childBase);
        obj->setUIContainerAttribute(nested, key);
        return nested;
    }
    case kCommon: {
        zuz1000::INS_UIObject* piece = e.piece ? e.piece() : nullptr;
        if (piece) {
            // Decoration pieces are set not to take touches before they join the layout.
            piece->setTouchable(false);
            obj->setUIContainerAttribute(piece, key);
        }
        return piece;
    }
    }
    // A kind outside the enum yields null.
    return nullptr;
}

void buildElements(zuz1000::INS_UIObject* obj, int base, const Element* table, int count, CCNode** slots)
{
    for (int i = 0; i < count; ++i) {
        CCNode* node = buildElement(obj, base, table[i]);
        obj->addChild(node);
        slots[i] = node;
    }
}

std::vector<CCNode*> instanceNodes(const RootInfo& root, CCNode* node)
{
    std::vector<CCNode*> nodes(root.instanceCount, nullptr);
    for (int i = 0; i < root.instanceCount; ++i) {
        const InstanceInfo& in = root.instances[i];
        if (in.parent < 0)
            nodes[i] = root.member(node, in.slot);
        else if (nodes[in.parent])
            nodes[i] = root.instances[in.parent].member(nodes[in.parent], in.slot);
    }
    return nodes;
}

} // namespace uigen
