#ifndef KAV_BASEDATAMANAGER_H
#define KAV_BASEDATAMANAGER_H

#include <map>

#include "Singleton.h"
#include "VarType.h"

// A keyed store of base values (key 1: the value carried by the hero-list reply).
class basedatamanager : public Dod::Singleton<basedatamanager> {
public:
    basedatamanager() = default;
    ~basedatamanager() override = default;

    // The entry of `key` (created when missing) is cleared, then takes value's text.
    void setValue(unsigned int key, const Dod::VarType& value);
    // The stored value, or null.
    const Dod::VarType* getValue(unsigned int key) const;
    size_t size() const { return m_values.size(); }

private:
    std::map<unsigned int, Dod::VarType> m_values;
};

#endif
