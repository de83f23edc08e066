#include "CZaraVisualInfoXControlElement.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

CZaraVisualInfo::XControlElement* CZaraVisualInfo::XControlElement::CreateFromName(const CString&)
{
    // The hosted-control kinds join this factory as their records are built.
    return nullptr;
}

BOOL CZaraVisualInfo::XControlElement::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadString(kRtcControlName, m_strRTCControlName);
    CString strColors;
    if (tm.ExcludeTag(kColors, strColors))
        ReadColorsFromTag(strColors);
    tm.ReadTextFormat(kTextFormat, m_TextFormat);
    return XElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XControlElement::WriteToTag(CString& strTag) const
{
    XElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTag(kRtcControlName, m_strRTCControlName));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTextFormat(kTextFormat, m_TextFormat));
    CString strColors;
    WriteColorsToTag(strColors);
    CZaraTagManager::WriteItem(strTag, kColors, strColors);
}
