/*
 * Picks a hosted control's record by type name and carries the settings such controls share to and
 * from tag text. The colours differ by kind, so they pass through two virtual methods that each
 * kind implements, inside a block of their own. XElement handles the remaining tags: last on
 * reading, first on writing.
 */
#include "CZaraVisualInfoXControlElement.h"
#include "ZaraVisualInfoCheck.h"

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
    // XElement::CreateFromName asks here last, so this ends its search for an unknown name.
    return nullptr;
}

BOOL CZaraVisualInfo::XControlElement::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadString(kRtcControlName, m_strRTCControlName);
    CString strColors;
    // The block is lifted out first, so that no tag inside it is read as part of the text format
    // or of XElement's settings.
    if (tm.ExcludeTag(kColors, strColors))
        ReadColorsFromTag(strColors);
    zara::visualinfo::ReadTextFormat(tm, kTextFormat, m_TextFormat);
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
