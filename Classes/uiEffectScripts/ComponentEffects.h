#ifndef KAV_COMPONENTEFFECTS_H
#define KAV_COMPONENTEFFECTS_H

#include "UIEffectScript.h"

#include <cstddef>

// The screens' effect scripts. Each is a description (a screen motion for show and hide, and
// the arrivals of named widgets) read by one class; the descriptions are in
// ComponentEffects.cpp.

enum ScreenMotion
{
    kMotionNone,
    kMotionInDown,
    kMotionInScale,
    kMotionInScale2,
    kMotionOutScale,
    // Raised by 445, falls back with a spring (chat).
    kMotionDropFrom445,
    // Rises by 445.
    kMotionLift445,
    // Grows out of the point (0, 105) into place, and shrinks back into it.
    kMotionGrowFromCorner,
    kMotionShrinkToCorner,
};

struct WidgetMotion
{
    enum Kind
    {
        // Starts at offset (x, y + heightFactor x window height) from its layout place and
        // comes back; the last spring leg is elastic when springTime > 0.
        kSlide,
        // Re-anchored at its centre, grows from scale 0.6 to 1.0 with a spring.
        kPopCentred,
    };
    const char* name;
    Kind kind;
    float offsetX;
    float offsetY;
    float heightFactor;
    float firstTime;
    float springX;
    float springY;
    float springTime;
};

struct EffectDescription
{
    ScreenMotion show;
    ScreenMotion hide;
    const WidgetMotion* widgets;
    size_t widgetCount;
};

class DescribedEffectScript : public UIEffectScript
{
public:
    void playShowUIEffect(UIObject* screen, cocos2d::CCSequence*& sequence) override;
    void playHideUIEffect(UIObject* screen, cocos2d::CCSequence*& sequence) override;
    void playUIEffect(std::string widgetName, cocos2d::CCNode* widget, cocos2d::CCSequence*& sequence) override;

    const EffectDescription& getDescription() const { return m_description; }

protected:
    explicit DescribedEffectScript(const EffectDescription& description) : m_description(description) {}

private:
    cocos2d::CCSequence* screenMotion(ScreenMotion motion, UIObject* screen);

    const EffectDescription& m_description;
};

#define KAV_COMPONENT_EFFECTS(X)                                                                                      \
    X(CommunicationComponentEffect)                                                                                    \
    X(StarInfoComponentEffect)                                                                                         \
    X(StarGiftComponentEffect)                                                                                         \
    X(SocialComponentEffect)                                                                                           \
    X(ShopComponentEffect)                                                                                             \
    X(CommonSmallComponentEffect)                                                                                      \
    X(CommonEaseComponentEffect)                                                                                       \
    X(OthersComponentEffect)                                                                                           \
    X(MailComponentEffect)                                                                                             \
    X(LoginComponentEffect)                                                                                            \
    X(ChargeBenifitComponentEffect)                                                                                    \
    X(HeroComponentEffect)                                                                                             \
    X(FuBenComponentEffect)                                                                                            \
    X(UpgradeComponentEffect)                                                                                          \
    X(RoleLevelupComponentEffect)

#define KAV_DECLARE_COMPONENT_EFFECT(Name)                                                                             \
    class Name : public DescribedEffectScript                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        Name();                                                                                                        \
    };
KAV_COMPONENT_EFFECTS(KAV_DECLARE_COMPONENT_EFFECT)
#undef KAV_DECLARE_COMPONENT_EFFECT

#endif
