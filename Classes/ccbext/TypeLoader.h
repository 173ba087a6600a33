#ifndef __TYPE_LOADER_H__
#define __TYPE_LOADER_H__

#include "cocos2d.h"
#include "CocosBuilder.h"

#include <string>

// A CocosBuilder loader of one effect-node class, which knows the class name
// it is registered under.
class TypeLoader : public cocos2d::extension::CCNodeLoader
{
public:
    virtual std::string getClassTypename() = 0;
};

#endif
