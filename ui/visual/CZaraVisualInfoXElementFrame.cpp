/*
 * Reads and writes a frame's stroke style, line width and radius around the static gauge's record.
 * Reading takes the frame's own tags first and hands the manager's buffer to the base; writing
 * lets the base go first and appends the frame's tags after it.
 */
#include "CZaraVisualInfoXElementFrame.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementFrame::s_szTypeName = L"Frame";

BOOL CZaraVisualInfo::XElementFrame::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadStrokeStyle(kStrokeStyle, m_StrokeStyle);
    tm.ReadDouble(kFrameSize, m_dblFrameSize);
    tm.ReadDouble(kRadius, m_dblRadius);
    return XStaticGaugeElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementFrame::WriteToTag(CString& strTag) const
{
    XStaticGaugeElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteStrokeStyle(kStrokeStyle, m_StrokeStyle));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kFrameSize, m_dblFrameSize, 1.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kRadius, m_dblRadius, 0.0));
}
