/*
 * Declares CCArray, a retaining ordered array of CCObject pointers with index-based access,
 * removal and reordering, plus forward and reverse iteration macros over it. The macros read the
 * public data vector at each step and re-check the count, so removing an element inside the loop
 * does not make them read past the end.
 */
#ifndef __CC_ARRAY_H__
#define __CC_ARRAY_H__

#include "CCObject.h"
#include <vector>

NS_CC_BEGIN

// Ordered array that retains its elements.
class CCArray : public CCObject
{
public:
    CCArray();
    explicit CCArray(unsigned int capacity);
    // Destruction releases every element.
    ~CCArray();

    static CCArray* create();
    // NULL-terminated list of objects.
    static CCArray* create(CCObject* pObject, ...);
    static CCArray* createWithObject(CCObject* pObject);
    static CCArray* createWithCapacity(unsigned int capacity);
    static CCArray* createWithArray(CCArray* otherArray);

    bool init();
    bool initWithObject(CCObject* pObject);
    bool initWithCapacity(unsigned int capacity);
    bool initWithArray(CCArray* otherArray);

    unsigned int count() const { return (unsigned int)data.size(); }
    unsigned int capacity() const { return (unsigned int)data.capacity(); }
    // UINT_MAX when absent.
    unsigned int indexOfObject(CCObject* object) const;
    // NULL (and a log line) when out of range.
    CCObject* objectAtIndex(unsigned int index);
    CCObject* lastObject();
    CCObject* randomObject();
    bool containsObject(CCObject* object) const;
    bool isEqualToArray(CCArray* pOtherArray);

    // Null objects are logged and skipped; all others are retained.
    void addObject(CCObject* object);
    void addObjectsFromArray(CCArray* otherArray);
    void insertObject(CCObject* object, unsigned int index);

    // The release flag defaults to true; false leaves the reference with the caller.
    void removeLastObject(bool bReleaseObj = true);
    void removeObject(CCObject* object, bool bReleaseObj = true);
    void removeObjectAtIndex(unsigned int index, bool bReleaseObj = true);
    void removeObjectsInArray(CCArray* otherArray);
    void removeAllObjects();
    // Fast removal moves the last element into the gap and releases the removed one
    // unconditionally.
    void fastRemoveObject(CCObject* object);
    void fastRemoveObjectAtIndex(unsigned int index);

    void exchangeObject(CCObject* object1, CCObject* object2);
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    void replaceObjectAtIndex(unsigned int uIndex, CCObject* pObject, bool bReleaseObject = true);
    void reverseObjects();
    void reduceMemoryFootprint();

    // Deep copy, returned without autorelease.
    virtual CCObject* copyWithZone(CCZone* pZone);

    // Public so the macros can index it; writing to it directly bypasses the retain and release
    // done by the methods.
    std::vector<CCObject*> data;
};

NS_CC_END

// Iterates by index, so removing the current element ends no loop early by accident.
#define CCARRAY_FOREACH(__array__, __object__) \
    if ((__array__) && (__array__)->count() > 0) \
        for (unsigned int __idx__ = 0; __idx__ < (__array__)->count() && \
             (((__object__) = (__array__)->data[__idx__]) != NULL || true); ++__idx__)

#define CCARRAY_FOREACH_REVERSE(__array__, __object__) \
    if ((__array__) && (__array__)->count() > 0) \
        for (int __idx__ = (int)(__array__)->count() - 1; __idx__ >= 0 && \
             __idx__ < (int)(__array__)->count() && \
             (((__object__) = (__array__)->data[__idx__]) != NULL || true); --__idx__)

#endif
