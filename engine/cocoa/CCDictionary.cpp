/*
 * Stores retained objects under string or integer keys. A vector of heap-allocated elements keeps
 * insertion order and owns those elements, while one hash map per key kind points into it for
 * lookups. The first setObject fixes the key kind; later lookups or stores with the other kind log
 * and do nothing, and removals with the other kind are silently ignored. Removal takes the element
 * out of the vector and its map, deletes it, then releases its object.
 */
#include "CCDictionary.h"
#include "CCInteger.h"

#include <cstdlib>

NS_CC_BEGIN

CCDictionary::CCDictionary() : m_eDictType(kCCDictUnknown) {}

CCDictionary::~CCDictionary()
{
    removeAllObjects();
}

CCObject* CCDictionary::keyObject(const CCDictElement* e) const
{
    // Keys come back as new boxed objects built from the stored key.
    if (m_eDictType == kCCDictStr) return CCString::create(e->m_strKey);
    return CCInteger::create((int)e->m_iKey);
}

CCArray* CCDictionary::allKeys()
{
    // An empty dictionary gives null here, whereas allKeysForObject returns an empty array.
    if (m_elements.empty()) return nullptr;
    CCArray* keys = CCArray::createWithCapacity(count());
    for (CCDictElement* e : m_elements) keys->addObject(keyObject(e));
    return keys;
}

CCArray* CCDictionary::allKeysForObject(CCObject* object)
{
    CCArray* keys = CCArray::create();
    for (CCDictElement* e : m_elements)
        if (e->m_pObject == object) keys->addObject(keyObject(e));
    return keys;
}

// A dictionary holds one kind of key: the first one set decides.
bool CCDictionary::acceptsKind(CCDictType kind, const char* method) const
{
    // A dictionary whose kind is still unknown accepts either kind.
    if (m_eDictType == kCCDictUnknown || m_eDictType == kind) return true;
    CCLog("[CCDictionary::%s] %s", method,
          kind == kCCDictStr ? "string key on an integer-keyed dictionary" : "integer key on a string-keyed dictionary");
    return false;
}

template <class Key>
CCObject* CCDictionary::lookup(const std::unordered_map<Key, CCDictElement*>& index, CCDictType kind, const Key& key) const
{
    if (!acceptsKind(kind, "objectForKey")) return nullptr;
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second->m_pObject;
}

template <class Key>
void CCDictionary::store(std::unordered_map<Key, CCDictElement*>& index, CCDictType kind, CCObject* pObject, const Key& key)
{
    if (!pObject || !acceptsKind(kind, "setObject")) return;
    // The kind stays fixed even after every element is removed, because removeAllObjects leaves it
    // alone.
    m_eDictType = kind;
    // Retaining before the old release lets setting the same object under its own key keep it
    // alive.
    pObject->retain();
    auto it = index.find(key);
    if (it != index.end()) {
        CCObject* old = it->second->m_pObject;
        it->second->m_pObject = pObject;
        old->release();
        return;
    }
    CCDictElement* e = new CCDictElement(key, pObject);
    m_elements.push_back(e);
    index[key] = e;
}

template <class Key>
void CCDictionary::remove(std::unordered_map<Key, CCDictElement*>& index, CCDictType kind, const Key& key)
{
    if (m_eDictType != kind) return;
    auto it = index.find(key);
    if (it != index.end()) removeObjectForElememt(it->second);
}

CCObject* CCDictionary::objectForKey(const std::string& key)
{
    return lookup(m_strIndex, kCCDictStr, key);
}

CCObject* CCDictionary::objectForKey(intptr_t key)
{
    return lookup(m_intIndex, kCCDictInt, key);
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
    store(m_strIndex, kCCDictStr, pObject, key);
}

void CCDictionary::setObject(CCObject* pObject, intptr_t key)
{
    store(m_intIndex, kCCDictInt, pObject, key);
}

void CCDictionary::removeAt(size_t index)
{
    CCDictElement* e = m_elements[index];
    m_elements.erase(m_elements.begin() + index);
    // The dictionary's kind tells which map holds the key.
    if (m_eDictType == kCCDictStr) m_strIndex.erase(e->m_strKey);
    else m_intIndex.erase(e->m_iKey);
    CCObject* o = e->m_pObject;
    delete e;
    o->release();
}

void CCDictionary::removeObjectForKey(const std::string& key)
{
    remove(m_strIndex, kCCDictStr, key);
}

void CCDictionary::removeObjectForKey(intptr_t key)
{
    remove(m_intIndex, kCCDictInt, key);
}

void CCDictionary::removeObjectsForKeys(CCArray* pKeyArray)
{
    if (!pKeyArray) return;
    for (CCObject* k : pKeyArray->data) {
        // Keys of any other type are skipped.
        if (CCString* s = dynamic_cast<CCString*>(k)) removeObjectForKey(s->m_sString);
        else if (CCInteger* i = dynamic_cast<CCInteger*>(k)) removeObjectForKey((intptr_t)i->getValue());
    }
}

void CCDictionary::removeObjectForElememt(CCDictElement* pElement)
{
    // Linear search; an element that is not in this dictionary matches nothing and is ignored.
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
    // Swapping first leaves the dictionary empty before any release runs.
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
    // Returned without autorelease. Values are deep copied with null copies skipped, keys are
    // kept, and an empty source yields a copy of unknown kind.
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
    // A null source gives an empty dictionary rather than null.
    if (!srcDict) return create();
    CCDictionary* d = (CCDictionary*)srcDict->copy();
    d->autorelease();
    return d;
}

NS_CC_END
