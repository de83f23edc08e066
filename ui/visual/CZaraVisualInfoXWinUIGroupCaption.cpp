#include "CZaraVisualInfoXWinUIGroupCaption.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

BOOL CZaraVisualInfo::XWinUIGroupCaption::FromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    ExcludeCustomProps(tm);
    tm.ReadInt(kGroup, m_nGroup);
    tm.ReadBool(kClickable, m_bClickable);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadBrush(kFillOutline, m_brOutline);
    return XWinUIBaseElement::FromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XWinUIGroupCaption::ToTag(CString& strTag) const
{
    XWinUIBaseElement::ToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kGroup, m_nGroup, -1));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kClickable, m_bClickable, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kFillBrush, m_brFill));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kFillOutline, m_brOutline));
}
