// The main screen "ui_mainUI": the campaign's world map. A horizontally scrolling tiled
// background carries the chapter points and roads of UI_bigmap; the screen shows which chapters
// are open, current and next, the exploration timers and bubbles and the finished-task bubble,
// and opens the chapters, towers and events.
#ifndef KAV_MAINCOMPONENT_H
#define KAV_MAINCOMPONENT_H

#include <map>
#include <string>

#include "CCNode.h"
#include "PlayerStateViews.h"
#include "UICompoment.h"

class BigMapBGContainer;
class Table_questSectionConfig;
class UI_bigmap;
class UI_bigmap_mc_point_52;
typedef UI_bigmap_mc_point_52 UI_bigmap_mc_point_12;
namespace zuz1000 {
class INS_Animation;
class INS_ScrollView;
}

// The exploration bubbles made for one chapter.
struct stDiscoveryInfo {
    zuz1000::INS_Animation* goldAnimation = nullptr;      // reward ready ("comic_pop_gold")
    zuz1000::INS_Animation* discoveryAnimation = nullptr; // exploring ("comic_pop_discovery")
    int kind = 0;                                          // 1 exploring, 2 reward ready
};

class MainComponent : public UICompoment, public MainMapView {
public:
    enum { kFocusTag = 1000 };
    static const int kFullMapWidth = 4864;
    static const int kMapHeight = 1136;

    ~MainComponent() override;

    void onCreationComplete() override;
    void initUI() override;
    void onShow() override;
    void onHide() override;
    void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;

    // ---- the campaign manager's view ----
    void updateQuestSectionList() override;
    zuz1000::INS_UIContainer* getSectionUI() override;
    void playDiscoveryAnimation(SectionInfo* chapter, zuz1000::INS_UIContainer* discovery, int kind) override;
    void stopDiscoveryAnimation(SectionInfo* chapter, zuz1000::INS_UIContainer* discovery, int kind);

    // A flag on the chapter of the latest exploration.
    void addDiscoverAnimate();
    // The finished-task bubble, checked 2 s later (the task list just arrived).
    void delayPlayCommTaskAnimation();
    void playCommTaskFinishedAnimation(float dt = 0);
    void playTaskFinishedAnimation();
    void stopTaskFinishedAnimation();

    void playFocusAnimation(UI_bigmap_mc_point_12* point);
    void addSnowEffect();
    // The scrolled width: one window unscaled, more windows scaled, at most the whole map.
    void setScrollViewSize(int screens);
    void setSectionContentSize();
    // Opens a normal chapter: its stage list, or its exploration's reward when that is over.
    void onTouchQuestSection(SectionInfo* chapter);
    // The effect on the single image of the point's cleared marker.
    void setCompontet(const std::string& pointName, cocos2d::ShaderEffect effect);

    BigMapBGContainer* getBgContainer() const { return bgContainer; }
    zuz1000::INS_ScrollView* getScrollView() const { return scrollView; }
    int getMapWidth() const { return mapWidth; }
    float getMapHeight() const { return mapHeight; }
    const std::map<unsigned, stDiscoveryInfo>& getDiscoveryAnimations() const { return discoveryAnimations; }
    zuz1000::INS_Animation* getTaskAnimation() const { return taskAnimation; }

private:
    void hideAllPlaces();
    void refreshPoint(const Table_questSectionConfig* row);
    // A bubble placed on the discovery element's anchor; null when it cannot be made or placed.
    zuz1000::INS_Animation* makeBubble(zuz1000::INS_UIContainer* discovery, const char* file, const char* name);

    cocos2d::CCPoint touchBeginOffset;
    BigMapBGContainer* bgContainer = nullptr;
    zuz1000::INS_ScrollView* scrollView = nullptr;
    UI_bigmap* sectionUI = nullptr;
    int mapWidth = kFullMapWidth;
    float mapHeight = kMapHeight;
    std::map<unsigned, stDiscoveryInfo> discoveryAnimations;
    zuz1000::INS_Animation* taskAnimation = nullptr;
};

#endif
