/*
 * Keeps base values by key in a map.
 */
#include "basedatamanager.h"

void basedatamanager::setValue(unsigned int key, const Dod::VarType& value)
{
    Dod::VarType& entry = m_values[key];
    // Clearing first, then assigning from the text, leaves the entry with only value's string
    // form.
    entry.clear();
    entry = Dod::VarType(value.getString());
}

const Dod::VarType* basedatamanager::getValue(unsigned int key) const
{
    auto it = m_values.find(key);
    // Points into the map; the entry stays at that address until it is erased.
    return it == m_values.end() ? nullptr : &it->second;
}
