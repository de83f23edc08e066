/*
 * Stores and restores what WinUI elements have in common, with the view as a nested element and
 * the custom properties as unparsed text. Derived readers call ExcludeCustomProps first, read
 * their own tags and then pass the remaining buffer to ReadFromTag here.
 */
#include "CZaraVisualInfoXWinUIBaseElement.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

void CZaraVisualInfo::XWinUIBaseElement::ExcludeCustomProps(CZaraTagManager& tm)
{
    // The text is kept as it stands and WriteToTag wraps it again, so its content passes through
    // without being understood here.
    tm.ExcludeTag(kCustomProps, m_strCustomProps);
}

BOOL CZaraVisualInfo::XWinUIBaseElement::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadXmlString(kTextName, m_strName);
    tm.ReadXmlString(kToolTip, m_strToolTip);
    tm.ReadXmlString(kDescription, m_strDescription);
    tm.ReadBool(kVisible, m_bVisible);
    tm.ReadDAROColor(kTextBrush, m_clrText);
    CString strView;
    // The view has to be out before the class name below is read: it holds a class tag of the same
    // name, which could be taken for the element's. For a caption button the view is already gone
    // by now, and nothing is found here.
    if (tm.ExcludeTag(kView, strView))
        ReadViewFromTag(strView);
    tm.ReadString(kRtcName, m_strRTCName);
    return TRUE;
}

void CZaraVisualInfo::XWinUIBaseElement::WriteToTag(CString& strTag) const
{
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTag(kRtcName, m_strRTCName));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kTextName, m_strName));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kToolTip, m_strToolTip));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kDescription, m_strDescription));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kVisible, m_bVisible, TRUE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDAROColorIfNotDefault(kTextBrush, m_clrText, CZaraColor()));
    WriteViewToTag(strTag);
    CZaraTagManager::WriteItem(strTag, kCustomProps, m_strCustomProps);
}

BOOL CZaraVisualInfo::XWinUIBaseElement::ReadViewFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadString(kRtcName, m_strViewRTCName);
    tm.ReadUInt(kIDView, m_nViewID);
    tm.ReadXmlString(kTextView, m_strViewText);
    return TRUE;
}

void CZaraVisualInfo::XWinUIBaseElement::WriteViewToTag(CString& strTag) const
{
    // Without a class no view is made from it, whatever else it holds.
    if (m_strViewRTCName.IsEmpty())
        return;
    // Built apart so that the view's class tag stays inside its own element, away from the
    // element's class tag.
    CString strView;
    CZaraTagManager::AppendTag(strView, CZaraTagManager::WriteTag(kRtcName, m_strViewRTCName));
    CZaraTagManager::AppendTag(strView, CZaraTagManager::WriteUInt(kIDView, m_nViewID, 0));
    CZaraTagManager::AppendTag(strView, CZaraTagManager::WriteXmlString(kTextView, m_strViewText));
    CZaraTagManager::WriteItem(strTag, kView, strView);
}
