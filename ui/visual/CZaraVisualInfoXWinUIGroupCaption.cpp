#include "CZaraVisualInfoXWinUIGroupCaption.h"

#include <climits>

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

BOOL CZaraVisualInfo::XWinUIGroupCaption::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    ExcludeCustomProps(tm);
    // Tab looks for the group one up or down: the int range's ends are held
    // one inside it, as the tiles' are.
    m_nGroup = zara::visualinfo::ReadClampedInt(tm, kGroup, m_nGroup, INT_MIN + 1, INT_MAX - 1);
    tm.ReadBool(kClickable, m_bClickable);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadBrush(kFillOutline, m_brOutline);
    return XWinUIBaseElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XWinUIGroupCaption::WriteToTag(CString& strTag) const
{
    XWinUIBaseElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kGroup, m_nGroup, -1));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kClickable, m_bClickable, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kFillBrush, m_brFill));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kFillOutline, m_brOutline));
}
