#ifndef __CCSCENE_H__
#define __CCSCENE_H__

#include "CCNode.h"

NS_CC_BEGIN

// Root of a running tree; window-sized, anchored in the middle, positioned by its corner.
class CCScene : public CCNode
{
public:
    CCScene();
    virtual ~CCScene();
    virtual bool init();
    static CCScene* create(void);
};

NS_CC_END

#endif
