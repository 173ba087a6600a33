#ifndef __SCENE_OBJECT_H__
#define __SCENE_OBJECT_H__

#include "BaseObject.h"
#include "cocos2d.h"

#include <string>
#include <vector>

class Grid;
class UI_battle_bloodbar;

namespace zuz1000
{
class INS_Animation;
class INS_AnimationAssets;
class INS_AnimationAssetsMap;
class INS_CompositeAnimation;
}

// An animated figure on the battle map (heroes and monsters): its composite
// animation placed so that the part's gravity point lies on the object's
// position, the named points, the HP bar, the dash trail and the death glow.
class SceneObject : public BaseObject
{
public:
    struct AfterimageData
    {
        cocos2d::CCPoint localPoint;
        cocos2d::CCPoint worldPoint;
        cocos2d::CCSprite* sprite;  // the animation's current sprite, not retained
        bool additive;
    };

    SceneObject();
    virtual ~SceneObject();

    // Once per object; later calls change nothing.
    void createAnimation(zuz1000::INS_AnimationAssetsMap* map);
    virtual void playAnimation(const std::string& name, int flipType);
    zuz1000::INS_Animation* getAnimation(const std::string& name);
    zuz1000::INS_CompositeAnimation* getObjectAnimation() const { return m_animation; }
    bool hasAniamtion(const std::string& name) const;
    void resetAniamtionFrame();
    void setObjectAnimFrameRate(int framesPerSecond);

    void locateToGrid(Grid* grid);
    void locateToPoint(cocos2d::CCPoint point);
    void resetToLocatePoint();

    // In the object's coordinates, or the map layer's with inScene.
    cocos2d::CCPoint getPointByName(const std::string& name, bool inScene) const;
    cocos2d::CCPoint getGravityPoint(bool inScene) const { return getPointByName("mc_gravityPoint", inScene); }
    cocos2d::CCPoint getCenterPoint(bool inScene) const { return getPointByName("mc_centerPoint", inScene); }
    cocos2d::CCPoint getShootPoint(bool inScene) const { return getPointByName("mc_shootPoint", inScene); }
    cocos2d::CCPoint getHeadPoint(bool inScene) const { return getPointByName("mc_headPoint", inScene); }

    Grid* getCurrentGrid() const;
    virtual cocos2d::CCPoint getSortPoint() override;
    // The current part's frame size.
    virtual const cocos2d::CCSize& getContentSize() const override;

    // No bar is made while the object is unhurt; a bar that exists follows
    // every update, also back to full.
    void updateSceneObjectHPUI(unsigned long long hp, unsigned long long maxHP);
    UI_battle_bloodbar* getHPBar() const { return m_hpBar; }

    void setVisitAfterimage(bool visit) { m_visitAfterimage = visit; }
    const std::vector<AfterimageData>& getAfterimages() const { return m_afterimages; }
    void showDeadSkillEffect() { m_deadSkillEffect = true; }
    bool isDeadSkillEffect() const { return m_deadSkillEffect; }

    virtual void visit() override;

    // The bar's colour for a fill ratio: 0 green, 1 yellow, 2 red.
    static int getHPBarColor(float ratio);

    static const int kMaxAfterimages = 5;
    static const int kAfterimageAlphaStep = 50;
    static const int kAfterimageInterval = 5;

private:
    void recordAfterimage();
    void drawAfterimages();
    void drawDeadGlow();

    bool m_visitAfterimage;
    std::vector<AfterimageData> m_afterimages;
    int m_visitCounter;
    bool m_deadSkillEffect;
    zuz1000::INS_CompositeAnimation* m_animation;
    UI_battle_bloodbar* m_hpBar;
};

// A still decoration image of the map, depth-sorted by its centre.
class SceneImageObject : public BaseObject
{
public:
    static SceneImageObject* createWithFileName(const char* file);
    void initWithFile(const char* file);
    virtual cocos2d::CCPoint getSortPoint() override;
};

// A looping marker animation on the map (birth points, the base).
class SceneAnimation : public BaseObject
{
public:
    static SceneAnimation* createWithAnimationAssets(zuz1000::INS_AnimationAssets* assets);
    explicit SceneAnimation(zuz1000::INS_AnimationAssets* assets);

    void play(int loop);
    void locatePosition(cocos2d::CCPoint point);
    virtual cocos2d::CCPoint getSortPoint() override;
    zuz1000::INS_Animation* getAnimation() const { return m_animation; }

private:
    zuz1000::INS_Animation* m_animation;
};

// Lets a number or the base's life loss rise and vanish.
class SceneMoveUpAnimation : public cocos2d::CCNode
{
public:
    static SceneMoveUpAnimation* create();
    // rise in points, duration and stay in seconds of the engine's scheduler.
    void play(int rise, float duration, float stay);
    void onPlayEnd(float dt);
};

// The banner that slides in when a hero casts its big skill.
class SceneMoveHorizontalAnimation : public cocos2d::CCNode
{
public:
    static SceneMoveHorizontalAnimation* create(const std::string& titleImage, const std::string& portraitImage);
    void play(float slideTime, float stayTime);
    void onPlayEnd(float dt);

private:
    std::string m_portraitImage;
    std::string m_titleImage;
};

#endif
