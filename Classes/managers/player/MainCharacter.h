#ifndef KAV_MAINCHARACTER_H
#define KAV_MAINCHARACTER_H

#include "Singleton.h"

// The mirror of the player's state.
class MainCharacter : public Dod::Singleton<MainCharacter>
{
public:
    MainCharacter() : m_payResult(0) {}

    // 1 while a purchase is pending.
    int getPayResult() const { return m_payResult; }
    void setPayResult(int result) { m_payResult = result; }

private:
    int m_payResult;
};

#endif
