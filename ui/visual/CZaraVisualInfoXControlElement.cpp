#include "CZaraVisualInfoXControlElement.h"

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXElementControlEdit.h"
#include "CZaraVisualInfoXElementControlGrid.h"
#include "CZaraVisualInfoXElementControlHost.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

CZaraVisualInfo::XControlElement* CZaraVisualInfo::XControlElement::CreateFromName(const CString& strName)
{
    if (strName == XElementControlHost::s_szTypeName)
        return new XElementControlHost;
    if (strName == XElementControlEdit::s_szTypeName)
        return new XElementControlEdit;
    if (strName == XElementControlGrid::s_szTypeName)
        return new XElementControlGrid;
    return nullptr;
}

BOOL CZaraVisualInfo::XControlElement::FromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadString(kRtcControlName, m_strRTCControlName);
    CString strColors;
    if (tm.ExcludeTag(kColors, strColors))
        ReadColors(strColors);
    tm.ReadTextFormat(kTextFormat, m_TextFormat);
    return XElement::FromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XControlElement::ToTag(CString& strTag) const
{
    XElement::ToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTag(kRtcControlName, m_strRTCControlName));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTextFormat(kTextFormat, m_TextFormat));
    CString strColors;
    WriteColors(strColors);
    CZaraTagManager::WriteItem(strTag, kColors, strColors);
}
