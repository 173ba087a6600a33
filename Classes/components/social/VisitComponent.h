// A visit to another player's team ("ui_visit"): one hero at a time, as a picture the player
// pages through and a strip of faces to pick from, with the hero's name by quality, stars,
// attack and defence, runes, union skills (active ones orange) and its quality effect. Nothing
// can be changed; the picture and the union skill panel open the hero's star detail.
#ifndef KAV_VISITCOMPONENT_H
#define KAV_VISITCOMPONENT_H

#include "HeroStripTouch.h"
#include "UICompoment.h"
#include "message.pb.h"

class UI_visiting;
namespace zuz1000 {
class INS_ScrollView;
class INS_UIContainer;
} // namespace zuz1000

class VisitComponent : public UICompoment {
public:
    static const char* const kName;
    enum { kEffectTag = 500, kFaceWidth = 140 };

    msg::pack_hero* getVisitHeroList() { return &m_heroes; }
    // Builds and draws the visited team from the hero list.
    virtual void initEnvironment();

    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchCancelledCompoment;
    using UICompoment::onTouchEndCompoment;
    using UICompoment::onTouchMovedCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchMovedCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchCancelledCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override {}
    void onHide() override {}
    void update() override {}
    void onCreationComplete() override;

    void createCells();
    void refreshUI();
    void adjustScrollView(int index);
    void showHeroDetailInfo();

    UI_visiting* getLayout() const { return m_layout; }
    zuz1000::INS_ScrollView* getFaceStrip() const { return m_faceView; }
    zuz1000::INS_ScrollView* getPictureStrip() const { return m_pictureView; }
    zuz1000::INS_UIContainer* getFaces() const { return m_faces; }
    zuz1000::INS_UIContainer* getPictures() const { return m_pictures; }
    int getPageIndex() const { return m_page; }
    int getSelectedIndex() const { return m_selected; }

private:
    // The hero on show, null without heroes.
    const msg::heroinfo* pageHero() const;
    void createHeroPictureCells();
    void createHeroFaceCells();
    void setHeroFaceCellsData();
    void setHeroPictureCellsData();
    void setFuWenData();
    void setAttackAndDeffenceNum();
    void setHeroUnionSkills();
    void setStarLevel();
    void setHeroInfo();
    void setHeroName(const std::string& name, int quality);
    void pageHeroFaceScroll();
    void addHeroEffet();
    void setSelectHeroEffect();
    bool isInside(const char* element, cocos2d::CCTouch* touch) const;

    msg::pack_hero m_heroes;
    UI_visiting* m_layout = nullptr;
    zuz1000::INS_ScrollView* m_faceView = nullptr;
    zuz1000::INS_UIContainer* m_faces = nullptr;
    zuz1000::INS_ScrollView* m_pictureView = nullptr;
    zuz1000::INS_UIContainer* m_pictures = nullptr;
    HeroStripTouch m_strip;
    cocos2d::CCSize m_pageSize;
    int m_count = 0;
    int m_page = 0;
    int m_selected = 0;
};

#endif
