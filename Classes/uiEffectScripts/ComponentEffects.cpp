/*
 * Describes each screen's effects as constant data and plays them through one class. Each
 * WidgetMotion table gives, per widget name, either a slide back into place or a centred pop. Each
 * EffectDescription pairs a show and a hide ScreenMotion with one such table. Every generated
 * component class binds to its description by reference. DescribedEffectScript turns that
 * description into a CCSequence on request: it puts the node in its start pose at once and leaves
 * the caller to run the sequence.
 */
#include "ComponentEffects.h"

#include "UIObject.h"

#include <iterator>

using namespace cocos2d;

namespace
{

// A plain slide has no height share and no spring, so the first leg alone brings the widget all
// the way home.
#define SLIDE(name, dx, dy, time) {name, WidgetMotion::kSlide, dx, dy, 0.0f, time, 0.0f, 0.0f, 0.0f}
// With a spring, the first leg stops spring short of home and the elastic leg covers the rest. For
// mc_vip the widget starts 640 to the right, moves -540 in 0.1 s, then -100 elastic in 0.6 s.
#define SLIDE_SPRING(name, dx, dy, heightFactor, time, sx, sy, springTime)                                           \
    {name, WidgetMotion::kSlide, dx, dy, heightFactor, time, sx, sy, springTime}
// Only name and kind matter for a pop, because playUIEffect ignores the offsets and times of this
// kind.
#define POP(name) {name, WidgetMotion::kPopCentred, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}

const WidgetMotion kStarInfoWidgets[] = {POP("mc_starinfo")};

const WidgetMotion kRoleLevelupWidgets[] = {POP("mc_info")};

const WidgetMotion kLoginWidgets[] = {
    SLIDE("mc_logo", -640.0f, 0.0f, 0.1f),
    SLIDE("mc_txtback", 640.0f, 0.0f, 0.1f),
    SLIDE("mc_name", 640.0f, 0.0f, 0.1f),
    SLIDE("mc_zone", 640.0f, 0.0f, 0.1f),
};

const WidgetMotion kChargeBenifitWidgets[] = {
    SLIDE_SPRING("mc_vip", 640.0f, 0.0f, 0.0f, 0.1f, -100.0f, 0.0f, 0.6f),
};

// mc_wepon3 to mc_wepon5 start 150 to the right and slide left, while every other entry here
// starts 150 to the left.
const WidgetMotion kHeroWidgets[] = {
    SLIDE("mc_hero_0", -150.0f, 0.0f, 0.1f), SLIDE("mc_hero_1", -150.0f, 0.0f, 0.1f),
    SLIDE("mc_hero_2", -150.0f, 0.0f, 0.1f), SLIDE("mc_hero_3", -150.0f, 0.0f, 0.1f),
    SLIDE("mc_hero_4", -150.0f, 0.0f, 0.1f), SLIDE("mc_hero_5", -150.0f, 0.0f, 0.1f),
    SLIDE("mc_wepon0", -150.0f, 0.0f, 0.1f), SLIDE("mc_wepon1", -150.0f, 0.0f, 0.1f),
    SLIDE("mc_wepon2", -150.0f, 0.0f, 0.1f), SLIDE("mc_wepon3", 150.0f, 0.0f, 0.1f),
    SLIDE("mc_wepon4", 150.0f, 0.0f, 0.1f),  SLIDE("mc_wepon5", 150.0f, 0.0f, 0.1f),
};

// The stage cells drop from (window height - 200) above their place.
const WidgetMotion kFuBenWidgets[] = {
    SLIDE_SPRING("fuben_cell_0", 0.0f, -200.0f, 1.0f, 0.2f, 0.0f, -100.0f, 0.6f),
    SLIDE_SPRING("fuben_cell_1", 0.0f, -200.0f, 1.0f, 0.2f, 0.0f, -100.0f, 0.6f),
    SLIDE_SPRING("fuben_cell_2", 0.0f, -200.0f, 1.0f, 0.2f, 0.0f, -100.0f, 0.6f),
    SLIDE_SPRING("fuben_cell_3", 0.0f, -200.0f, 1.0f, 0.2f, 0.0f, -100.0f, 0.6f),
    SLIDE_SPRING("fuben_cell_4", 0.0f, -200.0f, 1.0f, 0.2f, 0.0f, -100.0f, 0.6f),
};

const WidgetMotion kUpgradeWidgets[] = {
    SLIDE("mc_mainhero", -200.0f, 0.0f, 0.15f),
    SLIDE("mc_showhero", 200.0f, 0.0f, 0.15f),
};

#undef SLIDE
#undef SLIDE_SPRING
#undef POP

// A screen-only description has no widget table, so playUIEffect matches no name and leaves each
// widget's sequence untouched.
#define SCREEN_ONLY(show, hide) {show, hide, nullptr, 0}
// std::size takes the count from the array itself, so the table and its count always agree.
#define WIDGETS(list) {kMotionNone, kMotionNone, list, std::size(list)}

const EffectDescription kCommunicationComponentEffect = SCREEN_ONLY(kMotionDropFrom445, kMotionLift445);
const EffectDescription kStarInfoComponentEffect = WIDGETS(kStarInfoWidgets);
const EffectDescription kStarGiftComponentEffect = SCREEN_ONLY(kMotionGrowFromCorner, kMotionShrinkToCorner);
const EffectDescription kSocialComponentEffect = SCREEN_ONLY(kMotionInDown, kMotionNone);
const EffectDescription kShopComponentEffect = SCREEN_ONLY(kMotionInDown, kMotionNone);
const EffectDescription kCommonSmallComponentEffect = SCREEN_ONLY(kMotionInScale2, kMotionOutScale);
const EffectDescription kCommonEaseComponentEffect = SCREEN_ONLY(kMotionInScale, kMotionOutScale);
const EffectDescription kOthersComponentEffect = SCREEN_ONLY(kMotionInDown, kMotionNone);
const EffectDescription kMailComponentEffect = SCREEN_ONLY(kMotionInDown, kMotionNone);
const EffectDescription kLoginComponentEffect = WIDGETS(kLoginWidgets);
const EffectDescription kChargeBenifitComponentEffect = WIDGETS(kChargeBenifitWidgets);
const EffectDescription kHeroComponentEffect = WIDGETS(kHeroWidgets);
const EffectDescription kFuBenComponentEffect = WIDGETS(kFuBenWidgets);
const EffectDescription kUpgradeComponentEffect = WIDGETS(kUpgradeWidgets);
const EffectDescription kRoleLevelupComponentEffect = WIDGETS(kRoleLevelupWidgets);

#undef SCREEN_ONLY
#undef WIDGETS

// Re-anchors a widget at its centre without moving it (for the usual (0, 0) anchor), then
// grows it from 0.6 with a spring.
CCSequence* popCentred(CCNode* widget)
{
    const CCPoint& anchor = widget->getAnchorPoint();
    // A widget already anchored at its centre is left where it is, so popping it again does not
    // shift it a second time.
    if (anchor.x != 0.5f || anchor.y != 0.5f)
    {
        const CCSize& size = widget->getContentSize();
        // A 200 by 100 widget at (50, 40) with anchor (0, 0) has its centre at (150, 90). Moving
        // both position and anchor there keeps it on the same pixels.
        double x = static_cast<double>(widget->getPositionX()) + size.width / 2.0;
        double y = static_cast<double>(widget->getPositionY()) + size.height / 2.0;
        widget->setPosition(CCPoint(static_cast<float>(x), static_cast<float>(y)));
        widget->setAnchorPoint(CCPoint(0.5f, 0.5f));
    }
    return UIEffectScript::popIn(widget, 0.6f, 0.5f, true);
}

} // namespace

// Each name in KAV_COMPONENT_EFFECTS binds to the constant of the same name with a k prefix, e.g.
// HeroComponentEffect to kHeroComponentEffect. A listed name without such a constant fails to
// compile. The reference stays valid because the constants have static storage.
#define KAV_DEFINE_COMPONENT_EFFECT(Name)                                                                              \
    Name::Name() : DescribedEffectScript(k##Name) {}
KAV_COMPONENT_EFFECTS(KAV_DEFINE_COMPONENT_EFFECT)
#undef KAV_DEFINE_COMPONENT_EFFECT

void DescribedEffectScript::playShowUIEffect(UIObject* screen, CCSequence*& sequence)
{
    // A null screen or kMotionNone yields null here, which leaves whatever sequence the caller
    // passed in.
    if (CCSequence* motion = screenMotion(m_description.show, screen))
        sequence = motion;
}

void DescribedEffectScript::playHideUIEffect(UIObject* screen, CCSequence*& sequence)
{
    if (CCSequence* motion = screenMotion(m_description.hide, screen))
        sequence = motion;
}

CCSequence* DescribedEffectScript::screenMotion(ScreenMotion motion, UIObject* screen)
{
    if (screen == nullptr)
        return nullptr;
    CCSize window = CCDirector::sharedDirector()->getWinSize();
    // With a 960 by 640 window the corner offset is (-480, -215).
    CCPoint corner(-window.width / 2, -(window.height / 2 - 105));
    switch (motion)
    {
    case kMotionNone:
        return nullptr;
    case kMotionInDown:
        return motionInDown(screen);
    case kMotionInScale:
        return motionInScale(screen);
    case kMotionInScale2:
        return motionInScale2(screen);
    case kMotionOutScale:
        return motionOutScale(screen);
    case kMotionDropFrom445:
        // The screen starts 445 up, moves -345 in 0.1 s, then makes the last -100 elastic in 0.2
        // s.
        return slideIn(screen, CCPoint(0, 445), 0.1f, CCPoint(0, -100), 0.2f);
    case kMotionLift445:
        return CCSequence::create(CCMoveBy::create(0.1f, CCPoint(0, 445)), nullptr);
    case kMotionGrowFromCorner:
        // The small, shifted start pose is applied before the sequence exists, even if the caller
        // never runs it.
        screen->setScale(0.1f);
        screen->setPosition(screen->getPosition() + corner);
        return CCSequence::create(
            CCSpawn::create(CCScaleTo::create(0.15f, 1.0f), CCMoveBy::create(0.15f, CCPoint(-corner.x, -corner.y)),
                            nullptr),
            nullptr);
    case kMotionShrinkToCorner:
        // This moves by the same corner offset as the grow but never restores it, leaving the
        // screen shifted and at scale 0.1.
        return CCSequence::create(
            CCSpawn::create(CCScaleTo::create(0.15f, 0.1f), CCMoveBy::create(0.15f, corner), nullptr), nullptr);
    }
    return nullptr;
}

void DescribedEffectScript::playUIEffect(std::string widgetName, CCNode* widget, CCSequence*& sequence)
{
    if (widget == nullptr)
        return;
    // The first entry whose name matches decides, and a name found nowhere leaves sequence
    // unchanged.
    for (size_t i = 0; i < m_description.widgetCount; ++i)
    {
        const WidgetMotion& motion = m_description.widgets[i];
        if (widgetName != motion.name)
            continue;
        if (motion.kind == WidgetMotion::kPopCentred)
        {
            sequence = popCentred(widget);
            return;
        }
        float height = CCDirector::sharedDirector()->getWinSize().height;
        // For fuben_cell_0 in a 640-high window the offset is (0, 440). The first leg moves -340
        // in 0.2 s, then -100 elastic in 0.6 s.
        CCPoint offset(motion.offsetX, motion.offsetY + motion.heightFactor * height);
        sequence = slideIn(widget, offset, motion.firstTime, CCPoint(motion.springX, motion.springY),
                           motion.springTime);
        return;
    }
}
