/*
 * Keeps CCObject pointers in a std::vector and holds one retain per slot. Adding or inserting
 * retains, and removing releases unless the caller passes false to take over the reference. The
 * create factories return autoreleased arrays, while the init methods first empty the array and
 * release what it held. Searches compare pointers, and the bulk add and remove calls walk a
 * snapshot of the source, so an array can be passed to its own methods.
 */
#include "CCArray.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdlib>

NS_CC_BEGIN

CCArray::CCArray() {}

CCArray::CCArray(unsigned int capacity)
{
    // Only storage is reserved; count stays zero.
    data.reserve(capacity);
}

CCArray::~CCArray()
{
    removeAllObjects();
}

CCArray* CCArray::create()
{
    CCArray* p = new CCArray();
    p->autorelease();
    return p;
}

CCArray* CCArray::create(CCObject* pObject, ...)
{
    // Reading stops at the first null argument, so a null first argument yields an empty array.
    CCArray* p = create();
    if (pObject) {
        p->addObject(pObject);
        va_list args;
        va_start(args, pObject);
        CCObject* i = va_arg(args, CCObject*);
        while (i) {
            p->addObject(i);
            i = va_arg(args, CCObject*);
        }
        va_end(args);
    }
    return p;
}

CCArray* CCArray::createWithObject(CCObject* pObject)
{
    CCArray* p = create();
    p->addObject(pObject);
    return p;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity)
{
    CCArray* p = new CCArray(capacity);
    p->autorelease();
    return p;
}

CCArray* CCArray::createWithArray(CCArray* otherArray)
{
    CCArray* p = create();
    p->addObjectsFromArray(otherArray);
    return p;
}

bool CCArray::init()
{
    removeAllObjects();
    return true;
}

bool CCArray::initWithObject(CCObject* pObject)
{
    removeAllObjects();
    addObject(pObject);
    return true;
}

bool CCArray::initWithCapacity(unsigned int capacity)
{
    removeAllObjects();
    data.reserve(capacity);
    return true;
}

bool CCArray::initWithArray(CCArray* otherArray)
{
    removeAllObjects();
    addObjectsFromArray(otherArray);
    return true;
}

unsigned int CCArray::indexOfObject(CCObject* object) const
{
    // Linear scan by pointer identity, not isEqual; with duplicates the first index wins.
    for (size_t i = 0; i < data.size(); ++i)
        if (data[i] == object) return (unsigned int)i;
    return UINT_MAX;
}

CCObject* CCArray::objectAtIndex(unsigned int index)
{
    if (index >= data.size()) {
        CCLog("[CCArray::objectAtIndex] index %u out of range (%u)", index, count());
        return nullptr;
    }
    return data[index];
}

CCObject* CCArray::lastObject()
{
    return data.empty() ? nullptr : data.back();
}

CCObject* CCArray::randomObject()
{
    if (data.empty()) return nullptr;
    // With three elements, rand() % 3 picks index 0, 1 or 2.
    size_t i = (size_t)(rand() % data.size());
    return data[i];
}

bool CCArray::containsObject(CCObject* object) const
{
    return indexOfObject(object) != UINT_MAX;
}

bool CCArray::isEqualToArray(CCArray* other)
{
    if (!other || other->count() != count()) return false;
    // Needs the same count and pairwise isEqual in order, so the same elements in another order
    // compare unequal.
    for (size_t i = 0; i < data.size(); ++i)
        if (!data[i]->isEqual(other->data[i])) return false;
    return true;
}

void CCArray::addObject(CCObject* object)
{
    if (!object) {
        CCLog("[CCArray::addObject] null object ignored");
        return;
    }
    object->retain();
    data.push_back(object);
}

void CCArray::addObjectsFromArray(CCArray* otherArray)
{
    if (!otherArray) return;
    // The snapshot keeps self-adding finite: an array of two adds both again and ends with four.
    std::vector<CCObject*> copy = otherArray->data;
    for (CCObject* o : copy) addObject(o);
}

void CCArray::insertObject(CCObject* object, unsigned int index)
{
    if (!object) return;
    // An index past the end becomes an append: with three elements, index 10 becomes 3.
    if (index > data.size()) index = (unsigned int)data.size();
    object->retain();
    data.insert(data.begin() + index, object);
}

void CCArray::removeLastObject(bool bReleaseObj)
{
    if (data.empty()) return;
    CCObject* o = data.back();
    data.pop_back();
    // Passing false hands the array's reference to the caller.
    if (bReleaseObj) o->release();
}

void CCArray::removeObject(CCObject* object, bool bReleaseObj)
{
    // Only the first occurrence is removed.
    unsigned int i = indexOfObject(object);
    if (i != UINT_MAX) removeObjectAtIndex(i, bReleaseObj);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool bReleaseObj)
{
    if (index >= data.size()) return;
    CCObject* o = data[index];
    data.erase(data.begin() + index);
    if (bReleaseObj) o->release();
}

void CCArray::removeObjectsInArray(CCArray* otherArray)
{
    if (!otherArray) return;
    std::vector<CCObject*> copy = otherArray->data;
    for (CCObject* o : copy) removeObject(o);
}

void CCArray::removeAllObjects()
{
    // Releasing may run destructors that touch this array; detach first.
    std::vector<CCObject*> old;
    old.swap(data);
    for (CCObject* o : old) o->release();
}

void CCArray::fastRemoveObject(CCObject* object)
{
    unsigned int i = indexOfObject(object);
    if (i != UINT_MAX) fastRemoveObjectAtIndex(i);
}

void CCArray::fastRemoveObjectAtIndex(unsigned int index)
{
    if (index >= data.size()) return;
    CCObject* o = data[index];
    // The last element fills the hole, so order changes: removing index 1 from [A, B, C, D] leaves
    // [A, D, C]. This path releases unconditionally.
    data[index] = data.back();
    data.pop_back();
    o->release();
}

void CCArray::exchangeObject(CCObject* object1, CCObject* object2)
{
    unsigned int i1 = indexOfObject(object1), i2 = indexOfObject(object2);
    if (i1 == UINT_MAX || i2 == UINT_MAX) return;
    // Swaps first occurrences; reference counts do not change.
    std::swap(data[i1], data[i2]);
}

void CCArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2)
{
    if (index1 >= data.size() || index2 >= data.size()) return;
    std::swap(data[index1], data[index2]);
}

void CCArray::replaceObjectAtIndex(unsigned int uIndex, CCObject* pObject, bool bReleaseObject)
{
    if (uIndex >= data.size() || !pObject) return;
    // Retaining before the old release keeps an object alive when it replaces itself at the same
    // index.
    pObject->retain();
    CCObject* old = data[uIndex];
    data[uIndex] = pObject;
    if (bReleaseObject) old->release();
}

void CCArray::reverseObjects()
{
    std::reverse(data.begin(), data.end());
}

void CCArray::reduceMemoryFootprint()
{
    // shrink_to_fit is only a request, so capacity may stay above count.
    data.shrink_to_fit();
}

CCObject* CCArray::copyWithZone(CCZone* pZone)
{
    CC_UNUSED_PARAM(pZone);
    // The copy is returned without autorelease. Each element is copied, and elements whose copy is
    // null are dropped, so the copy can be shorter.
    CCArray* p = new CCArray((unsigned int)data.size());
    for (CCObject* o : data) {
        CCObject* c = o->copy();
        if (c) {
            p->addObject(c);
            // Drops the reference the copy was created with, leaving the array's retain as its
            // owner.
            c->release();
        }
    }
    return p;
}

NS_CC_END
