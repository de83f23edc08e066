#include "CZaraVisualInfoXGaugeElement.h"

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXGaugeColoredRange.h"
#include "CZaraVisualInfoXGaugeLevelBar.h"
#include "CZaraVisualInfoXGaugeScale.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

CZaraVisualInfo::XGaugeElement::XGaugeElement(const CString& strElementName)
    : XElement(strElementName), m_nFrameSize(6), m_nPos(0), m_ptOffset(0, 0), m_bIsInteractive(FALSE)
{
}

CZaraVisualInfo::XGaugeElement::~XGaugeElement()
{
    zara::visualinfo::DeleteArray(m_arScales);
    zara::visualinfo::DeleteArray(m_arRanges);
    zara::visualinfo::DeleteArray(m_arLevelBars);
}

CZaraVisualInfo::XGaugeElement* CZaraVisualInfo::XGaugeElement::CreateFromName(const CString&)
{
    // The gauge kinds join this factory as their records are built.
    return nullptr;
}

BOOL CZaraVisualInfo::XGaugeElement::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    CString strColors;
    if (tm.ExcludeTag(kColors, strColors))
        ReadColorsFromTag(strColors);
    tm.ReadInt(kFrameSize, m_nFrameSize);
    m_nPos = zara::visualinfo::ReadClampedInt(tm, kPos, 0, 0, 4);
    tm.ReadPoint(kOffset, m_ptOffset);
    tm.ReadBool(kInteractive, m_bIsInteractive);
    tm.ReadXmlString(kToolTip, m_strToolTip);
    tm.ReadXmlString(kDescription, m_strDescription);
    return XElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XGaugeElement::WriteToTag(CString& strTag) const
{
    XElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kFrameSize, m_nFrameSize, 6));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kPos, m_nPos, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WritePoint(kOffset, m_ptOffset, CPoint(0, 0)));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kInteractive, m_bIsInteractive, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kToolTip, m_strToolTip));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kDescription, m_strDescription));
    CString strColors;
    WriteColorsToTag(strColors);
    CZaraTagManager::WriteItem(strTag, kColors, strColors);
}
