#include "CCDictionary.h"
#include "CCInteger.h"

#include <cstdlib>

NS_CC_BEGIN

CCDictionary::CCDictionary() : m_eDictType(kCCDictUnknown) {}

CCDictionary::~CCDictionary()
{
    removeAllObjects();
}

CCArray* CCDictionary::allKeys()
{
    if (m_elements.empty()) return nullptr;
    CCArray* keys = CCArray::createWithCapacity(count());
    for (CCDictElement* e : m_elements) {
        if (m_eDictType == kCCDictStr) keys->addObject(CCString::create(e->m_strKey));
        else keys->addObject(CCInteger::create((int)e->m_iKey));
    }
    return keys;
}

CCArray* CCDictionary::allKeysForObject(CCObject* object)
{
    CCArray* keys = CCArray::create();
    for (CCDictElement* e : m_elements) {
        if (e->m_pObject != object) continue;
        if (m_eDictType == kCCDictStr) keys->addObject(CCString::create(e->m_strKey));
        else keys->addObject(CCInteger::create((int)e->m_iKey));
    }
    return keys;
}

CCObject* CCDictionary::objectForKey(const std::string& key)
{
    if (m_eDictType == kCCDictInt) {
        CCLog("[CCDictionary::objectForKey] string key on an integer-keyed dictionary");
        return nullptr;
    }
    auto it = m_strIndex.find(key);
    return it == m_strIndex.end() ? nullptr : it->second->m_pObject;
}

CCObject* CCDictionary::objectForKey(intptr_t key)
{
    if (m_eDictType == kCCDictStr) {
        CCLog("[CCDictionary::objectForKey] integer key on a string-keyed dictionary");
        return nullptr;
    }
    auto it = m_intIndex.find(key);
    return it == m_intIndex.end() ? nullptr : it->second->m_pObject;
}

const CCString* CCDictionary::valueForKey(const std::string& key)
{
    CCString* s = dynamic_cast<CCString*>(objectForKey(key));
    return s ? s : CCString::create("");
}

const CCString* CCDictionary::valueForKey(intptr_t key)
{
    CCString* s = dynamic_cast<CCString*>(objectForKey(key));
    return s ? s : CCString::create("");
}

void CCDictionary::setObject(CCObject* pObject, const std::string& key)
{
    if (!pObject) return;
    if (m_eDictType == kCCDictInt) {
        CCLog("[CCDictionary::setObject] string key on an integer-keyed dictionary");
        return;
    }
    m_eDictType = kCCDictStr;
    auto it = m_strIndex.find(key);
    pObject->retain();
    if (it != m_strIndex.end()) {
        CCObject* old = it->second->m_pObject;
        it->second->m_pObject = pObject;
        old->release();
        return;
    }
    CCDictElement* e = new CCDictElement(key, pObject);
    m_elements.push_back(e);
    m_strIndex[key] = e;
}

void CCDictionary::setObject(CCObject* pObject, intptr_t key)
{
    if (!pObject) return;
    if (m_eDictType == kCCDictStr) {
        CCLog("[CCDictionary::setObject] integer key on a string-keyed dictionary");
        return;
    }
    m_eDictType = kCCDictInt;
    auto it = m_intIndex.find(key);
    pObject->retain();
    if (it != m_intIndex.end()) {
        CCObject* old = it->second->m_pObject;
        it->second->m_pObject = pObject;
        old->release();
        return;
    }
    CCDictElement* e = new CCDictElement(key, pObject);
    m_elements.push_back(e);
    m_intIndex[key] = e;
}

size_t CCDictionary::indexOfStr(const std::string& key) const
{
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i]->m_strKey == key) return i;
    return (size_t)-1;
}

size_t CCDictionary::indexOfInt(intptr_t key) const
{
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i]->m_iKey == key) return i;
    return (size_t)-1;
}

void CCDictionary::removeAt(size_t index)
{
    CCDictElement* e = m_elements[index];
    m_elements.erase(m_elements.begin() + index);
    if (m_eDictType == kCCDictStr) m_strIndex.erase(e->m_strKey);
    else m_intIndex.erase(e->m_iKey);
    CCObject* o = e->m_pObject;
    delete e;
    o->release();
}

void CCDictionary::removeObjectForKey(const std::string& key)
{
    if (m_eDictType != kCCDictStr || !m_strIndex.count(key)) return;
    removeAt(indexOfStr(key));
}

void CCDictionary::removeObjectForKey(intptr_t key)
{
    if (m_eDictType != kCCDictInt || !m_intIndex.count(key)) return;
    removeAt(indexOfInt(key));
}

void CCDictionary::removeObjectsForKeys(CCArray* pKeyArray)
{
    if (!pKeyArray) return;
    for (CCObject* k : pKeyArray->data) {
        if (CCString* s = dynamic_cast<CCString*>(k)) removeObjectForKey(s->m_sString);
        else if (CCInteger* i = dynamic_cast<CCInteger*>(k)) removeObjectForKey((intptr_t)i->getValue());
    }
}

void CCDictionary::removeObjectForElememt(CCDictElement* pElement)
{
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i] == pElement) {
            removeAt(i);
            return;
        }
    }
}

void CCDictionary::removeAllObjects()
{
    std::vector<CCDictElement*> old;
    old.swap(m_elements);
    m_strIndex.clear();
    m_intIndex.clear();
    for (CCDictElement* e : old) {
        CCObject* o = e->m_pObject;
        delete e;
        o->release();
    }
}

CCObject* CCDictionary::randomObject()
{
    if (m_elements.empty()) return nullptr;
    return m_elements[(size_t)rand() % m_elements.size()]->m_pObject;
}

CCObject* CCDictionary::copyWithZone(CCZone* pZone)
{
    CC_UNUSED_PARAM(pZone);
    CCDictionary* d = new CCDictionary();
    for (CCDictElement* e : m_elements) {
        CCObject* c = e->m_pObject->copy();
        if (!c) continue;
        if (m_eDictType == kCCDictStr) d->setObject(c, e->m_strKey);
        else d->setObject(c, e->m_iKey);
        c->release();
    }
    return d;
}

CCDictionary* CCDictionary::create()
{
    CCDictionary* d = new CCDictionary();
    d->autorelease();
    return d;
}

CCDictionary* CCDictionary::createWithDictionary(CCDictionary* srcDict)
{
    if (!srcDict) return create();
    CCDictionary* d = (CCDictionary*)srcDict->copy();
    d->autorelease();
    return d;
}

NS_CC_END
