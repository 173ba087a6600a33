/*
 * Defaults: untyped, sortable, sorted by the node's position.
 */
#include "BaseObject.h"

BaseObject::BaseObject() : m_objectType(kObjectUntyped), m_sortable(true)
{
}

BaseObject::~BaseObject()
{
}

cocos2d::CCPoint BaseObject::getSortPoint()
{
    return getPosition();
}
