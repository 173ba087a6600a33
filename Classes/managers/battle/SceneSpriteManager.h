#ifndef __SCENE_SPRITE_MANAGER_H__
#define __SCENE_SPRITE_MANAGER_H__

#include "cocos2d.h"

namespace zuz1000
{
class INS_AnimationAssets;
}

// One scene object's place in the depth sort.
struct BattleSortObject
{
    int objectType;
    int key;  // its place among the sorted children, from 1
    float x;
    float y;
};

// True when a is drawn behind b. Rows of half a cell height ("bands", counted
// from y 0) decide first, higher bands behind; within a band heroes, monsters
// and markers (types 1 to 4) stand in front of decorations; then the higher y
// is behind, then the larger x, then the smaller key. A strict weak order for
// finite coordinates (band <= 0 puts everything in one band).
bool sortBaseObjectLess(const BattleSortObject& a, const BattleSortObject& b, float band);
// The same with the band of the battle grid (half its cell height).
bool sortBaseObjectLess(const BattleSortObject& a, const BattleSortObject& b);

// The battle scene's four stacked layers: map background, effects under the
// fighters, the scene objects (re-sorted by depth every half second), effects
// above them.
class SceneSpriteManager : public cocos2d::CCObject
{
public:
    static SceneSpriteManager* sharedDirector();

    // Creates the layers under parent and starts the sort; layers of an
    // earlier init are disposed of first.
    void init(cocos2d::CCNode* parent);
    // Stops the sort and removes the layers with everything on them.
    void dispose();

    // Null nodes, and calls before init, change nothing.
    void addBackground(cocos2d::CCNode* node);
    void addUnderObject(cocos2d::CCNode* node);
    void addSceneObject(cocos2d::CCNode* node);
    void addAboveObject(cocos2d::CCNode* node);

    // Plays the animation once per loop with its gravity point on point, turned
    // by rotation degrees, and removes it at the end.
    void playAnimationUnderObject(zuz1000::INS_AnimationAssets* assets, int loops, cocos2d::CCPoint point,
                                  float rotation);
    void playAnimationAboveObject(zuz1000::INS_AnimationAssets* assets, int loops, cocos2d::CCPoint point,
                                  float rotation);
    void playSceneAnimation(zuz1000::INS_AnimationAssets* assets, int loops, cocos2d::CCPoint point,
                            cocos2d::CCNode* layer, float rotation);

    // Re-sorts the scene-object layer's battle objects by depth.
    void onSortSceneObjectTimer(float elapsed);

    cocos2d::CCNode* getBackgroundLayer() const { return m_background; }
    cocos2d::CCNode* getUnderObjectLayer() const { return m_underObject; }
    cocos2d::CCNode* getSceneObjectLayer() const { return m_sceneObject; }
    cocos2d::CCNode* getAboveObjectLayer() const { return m_aboveObject; }

private:
    SceneSpriteManager();
    static void addTo(cocos2d::CCNode* layer, cocos2d::CCNode* node);

    cocos2d::CCNode* m_background;
    cocos2d::CCNode* m_underObject;
    cocos2d::CCNode* m_sceneObject;
    cocos2d::CCNode* m_aboveObject;
};

#endif
