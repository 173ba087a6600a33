#ifndef __BASE_OBJECT_H__
#define __BASE_OBJECT_H__

#include "cocos2d.h"

// Node of everything drawn on the battle map; the scene layer's depth sort
// reads its object type and sort point.
class BaseObject : public cocos2d::CCNode
{
public:
    enum ObjectType
    {
        kObjectUntyped = 0,
        kObjectHero = 1,
        kObjectMonster = 2,
        kObjectMarker = 4,
    };

    BaseObject();
    virtual ~BaseObject();

    // Each drawn class gives its own; the node's position otherwise.
    virtual cocos2d::CCPoint getSortPoint();

    int getObjectType() const { return m_objectType; }
    void setObjectType(int type) { m_objectType = type; }
    void setCanSort(bool sortable) { m_sortable = sortable; }
    bool isCanSort() const { return m_sortable; }

private:
    int m_objectType;
    bool m_sortable;
};

#endif
