#ifndef __CC_COMMON_H__
#define __CC_COMMON_H__

#include "CCLog.h"

NS_CC_BEGIN

void CCLuaLog(const char* pszMsg);
// No modal boxes on the desktop shell: the message goes to the log.
void CCMessageBox(const char* pszMsg, const char* pszTitle);

enum ccLanguageType
{
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic
};

NS_CC_END

#endif
