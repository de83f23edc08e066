/*
 * Carries a diagram text with its brush and format to and from tag text, next to the value that
 * XData handles.
 */
#include "CZaraVisualInfoXDiagramTextData.h"
#include "ZaraVisualInfoCheck.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

// XData::CreateFromName compares with this name and XData::WriteToTag writes it, so changing it
// would make saved texts load as unknown data.
const LPCWSTR CZaraVisualInfo::XDiagramTextData::s_szDataName = L"DataDiagramText";

BOOL CZaraVisualInfo::XDiagramTextData::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadXmlString(kTextValue, m_strText);
    tm.ReadBrush(kTextBrush, m_brText);
    zara::visualinfo::ReadTextFormat(tm, kTextFormat, m_TextFormat);
    return XData::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XDiagramTextData::WriteToTag(CString& strTag) const
{
    XData::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kTextValue, m_strText));
    zara::visualinfo::WriteForcedBrush(strTag, kTextBrush, m_brText);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTextFormat(kTextFormat, m_TextFormat));
}
