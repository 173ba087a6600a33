/*
 * Declares CCDictionary, its element type and the CCDICT_FOREACH macro, which walks the elements
 * by position through elementAt until it gets null. Each element carries a key of either kind plus
 * the stored object, and only the dictionary can construct one.
 */
#ifndef __CC_DICTIONARY_H__
#define __CC_DICTIONARY_H__

#include "CCObject.h"
#include "CCArray.h"
#include "CCString.h"
#include <string>
#include <unordered_map>
#include <vector>

NS_CC_BEGIN

class CCDictionary;

class CCDictElement
{
public:
    const char* getStrKey() const { return m_strKey.c_str(); }
    intptr_t getIntKey() const { return m_iKey; }
    CCObject* getObject() const { return m_pObject; }
private:
    // A string-keyed element sets its integer key to zero.
    CCDictElement(const std::string& key, CCObject* obj) : m_strKey(key), m_iKey(0), m_pObject(obj) {}
    // An integer-keyed element leaves the string key empty.
    CCDictElement(intptr_t key, CCObject* obj) : m_iKey(key), m_pObject(obj) {}
    std::string m_strKey;
    intptr_t m_iKey;
    // The reference behind this pointer belongs to the dictionary, which releases it on removal.
    CCObject* m_pObject;
    friend class CCDictionary;
};

// Map from string keys or integer keys (one kind per dictionary) to retained objects,
// iterated in insertion order.
class CCDictionary : public CCObject
{
public:
    CCDictionary();
    ~CCDictionary();

    unsigned int count() const { return (unsigned int)m_elements.size(); }
    CCArray* allKeys();
    CCArray* allKeysForObject(CCObject* object);

    // A lookup with the kind the dictionary does not use logs and returns null.
    CCObject* objectForKey(const std::string& key);
    CCObject* objectForKey(intptr_t key);
    // An empty string when absent or not a string.
    const CCString* valueForKey(const std::string& key);
    const CCString* valueForKey(intptr_t key);

    void setObject(CCObject* pObject, const std::string& key);
    void setObject(CCObject* pObject, intptr_t key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    void removeObjectsForKeys(CCArray* pKeyArray);
    void removeObjectForElememt(CCDictElement* pElement);
    void removeAllObjects();
    CCObject* randomObject();

    // Element by position, for iteration.
    CCDictElement* elementAt(unsigned int index) { return index < m_elements.size() ? m_elements[index] : nullptr; }

    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCDictionary* create();
    static CCDictionary* createWithDictionary(CCDictionary* srcDict);

    enum CCDictType { kCCDictUnknown = 0, kCCDictStr, kCCDictInt };
    // Public; kCCDictUnknown until the first setObject picks a kind.
    CCDictType m_eDictType;

private:
    // The string- and integer-keyed forms share these; kind is the key kind of the caller.
    bool acceptsKind(CCDictType kind, const char* method) const;
    template <class Key>
    CCObject* lookup(const std::unordered_map<Key, CCDictElement*>& index, CCDictType kind, const Key& key) const;
    template <class Key>
    void store(std::unordered_map<Key, CCDictElement*>& index, CCDictType kind, CCObject* pObject, const Key& key);
    template <class Key>
    void remove(std::unordered_map<Key, CCDictElement*>& index, CCDictType kind, const Key& key);
    CCObject* keyObject(const CCDictElement* e) const;
    void removeAt(size_t index);
    // Owns the elements in insertion order. Both maps point at these same elements, and only the
    // map matching m_eDictType ever gets entries.
    std::vector<CCDictElement*> m_elements;
    std::unordered_map<std::string, CCDictElement*> m_strIndex;
    std::unordered_map<intptr_t, CCDictElement*> m_intIndex;
};

NS_CC_END

#define CCDICT_FOREACH(__dict__, __el__) \
    if (__dict__) \
        for (unsigned int __di__ = 0; ((__el__) = (__dict__)->elementAt(__di__)) != NULL; ++__di__)

#endif
