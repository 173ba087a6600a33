/*
 * Lists the announcements passed in the show parameter inside a vertical scroll view.
 * onCreationComplete builds the layout and places a scroll view, holding a plain container, inside
 * the mc_touch area. Each update empties the container, and updateAnnounce rebuilds it from the
 * top: it sizes the list first with getTotalHeight, then moves m_cursor down past each title,
 * wrapped line and separator.
 */
#include "AnnounceComponent.h"

#include "AnnounceComponentPara.h"
#include "CCScrollView.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "SystemUtil.h"
#include "UIManager.h"
#include "UI_announcement.h"
#include "UI_announcement_line.h"

USING_NS_CC;

namespace {

const char* const kName = "ui_announcement";
const char* const kFont = "Arial";
const ccColor3B kTextColour = {22, 0, 0};
const float kTitleFont = 34;
const float kLineFont = 24;
const float kGap = 15;

// Makes a top-aligned text box kWrapWidth wide and height tall; the colour is set only when
// creation worked, and callers otherwise get null.
CCLabelTTF* label(const std::string& text, float fontSize, float height, CCTextAlignment align)
{
    CCLabelTTF* l = CCLabelTTF::create(text.c_str(), kFont, fontSize, CCSize(AnnounceComponent::kWrapWidth, height),
                                       align, kCCVerticalTextAlignmentTop);
    if (l != nullptr)
        l->setColor(kTextColour);
    return l;
}

} // namespace

AnnounceComponent::~AnnounceComponent()
{
    UI_announcement::disposeUIAssets();
}

void AnnounceComponent::onCreationComplete()
{
    m_layout = UI_announcement::create();
    addChild(m_layout);
    // The scroll view takes the size of the mc_touch area; without that area it is sized zero and
    // hangs on the layout itself.
    CCNode* area = m_layout->getMc_touch();
    const CCSize size = area != nullptr ? area->getContentSize() : CCSizeZero;
    m_scroll = extension::CCScrollView::create(size);
    m_scroll->setDirection(extension::kCCScrollViewDirectionVertical);
    if (area != nullptr)
        area->addChild(m_scroll);
    else
        m_layout->addChild(m_scroll);
    m_scroll->setViewSize(size);
    m_container = zuz1000::INS_UIContainer::create();
    m_container->setAnchorPoint(CCPointZero);
    m_scroll->setContainer(m_container);
}

void AnnounceComponent::update()
{
    // Before onCreationComplete there is no scroll view, so nothing is drawn; otherwise the offset
    // is reset and the old labels are dropped, so a redraw does not stack on the previous one.
    if (m_scroll == nullptr)
        return;
    m_scroll->setContentOffset(CCPointZero, false);
    m_container->removeAllChildren();
    updateAnnounce();
}

std::vector<std::string> AnnounceComponent::wrapLine(const std::string& line)
{
    std::vector<std::string> pieces;
    std::string rest = line;
    for (;;) {
        // Each round keeps the first n bytes that fit the width and repeats on the rest; if the
        // call returned 10 every time, a 25-byte line would give pieces of 10, 10 and 5.
        unsigned n = Dod::SystemUtil::getChIndexByWidth(rest, kWrapWidth, kLineFont);
        if (n == 0 && !rest.empty())
            n = 1; // never without progress
        pieces.push_back(rest.substr(0, n));
        if (n >= rest.size())
            return pieces;
        rest = rest.substr(n);
    }
}

float AnnounceComponent::getTotalHeight(const msg::announcement_data& data)
{
    // Two cells with two one-piece lines each give 10 + (48 + 2×24 + 30 + 48) + (48 + 2×24 + 30) =
    // 310; only the cells before the last add the 48.
    float height = 10;
    for (int i = 0; i < data.announce_list_size(); ++i) {
        const msg::announcement_cell& cell = data.announce_list(i);
        height += kTitleHeight;
        for (const std::string& line : cell.detail())
            height += kLineHeight * static_cast<float>(wrapLine(line).size());
        height += 30;
        if (i + 1 < data.announce_list_size())
            height += 48;
    }
    return height;
}

void AnnounceComponent::updateAnnounce()
{
    msg::announcement_data data;
    if (AnnounceComponentPara* para = dynamic_cast<AnnounceComponentPara*>(getComponentParam()))
        data = para->data;
    const float height = getTotalHeight(data);
    // Positions count up from the container's bottom, so the cursor starts near the top; each
    // element first moves it down by its own height, then sits at the cursor with a bottom-left
    // anchor.
    m_cursor = height - 10;
    for (int i = 0; i < data.announce_list_size(); ++i) {
        const msg::announcement_cell& cell = data.announce_list(i);
        if (CCLabelTTF* title = label(cell.title(), kTitleFont, kTitleHeight, kCCTextAlignmentCenter)) {
            m_cursor -= kTitleHeight;
            title->setAnchorPoint(CCPointZero);
            title->setPosition(ccp(kLeft, m_cursor));
            m_container->addChild(title);
        }
        m_cursor -= kGap;
        for (int k = 0; k < cell.detail_size(); ++k) {
            // Only the second line stands apart.
            if (k == 1)
                m_cursor -= kGap;
            for (const std::string& piece : wrapLine(cell.detail(k))) {
                CCLabelTTF* text = label(piece, kLineFont, kLineHeight + 6, kCCTextAlignmentLeft);
                m_cursor -= kLineHeight;
                // A label that could not be made still takes its line height, so the later lines
                // keep their places.
                if (text == nullptr)
                    continue;
                text->setAnchorPoint(CCPointZero);
                text->setPosition(ccp(kLeft, m_cursor));
                m_container->addChild(text);
            }
        }
        if (i + 1 < data.announce_list_size()) {
            m_cursor -= kGap;
            UI_announcement_line* line = UI_announcement_line::create();
            m_container->addChild(line);
            m_cursor -= line->getContentSize().height;
            line->setAnchorPoint(CCPointZero);
            line->setPosition(ccp(0, m_cursor));
            m_cursor -= kGap;
        }
    }
    CCNode* area = m_layout != nullptr ? m_layout->getMc_touch() : nullptr;
    const CCSize view = area != nullptr ? area->getContentSize() : CCSizeZero;
    // The container and the scroll content take the precomputed height, not where the cursor
    // ended, and the touch area's width; with a 300-high view and 800 of content the offset below
    // is -500, which lines the content's top up with the view's top.
    m_container->setContentSize(CCSize(view.width, height));
    m_scroll->setContentSize(CCSize(view.width, height));
    // The list starts at its top.
    m_scroll->setContentOffset(ccp(0, view.height - height), false);
}

// Both btn_close and btn_accept close the list; the login gift follows only when the character
// says it should be shown.
void AnnounceComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    if (name != "btn_close" && name != "btn_accept")
        return;
    UIManager* ui = UIManager::sharedDirector();
    ui->hide(kName);
    if (MainCharacter::instance()->isShowLoginGift())
        ui->show("ui_logingift", 299, nullptr, true);
}
