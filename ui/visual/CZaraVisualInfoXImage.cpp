#include "CZaraVisualInfoXImage.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

CZaraVisualInfo::XImage::XImage()
    : m_sizeIcon(0, 0), m_bAlphaIcon(FALSE), m_bIgnoreAlphaBitmap(FALSE), m_bMapTo3D(FALSE),
      m_dblLightRatio(1.0)
{
}

BOOL CZaraVisualInfo::XImage::FromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    CString strID;
    if (tm.ExcludeTag(kResourceID, strID))
        m_ID.FromTag(strID);
    tm.ReadString(kResourceType, m_strType);
    tm.ReadXmlString(kPath, m_strPath);
    tm.ReadSize(kIconSize, m_sizeIcon);
    tm.ReadBool(kAlphaIcon, m_bAlphaIcon);
    tm.ReadBool(kIgnoreAlphaBitmap, m_bIgnoreAlphaBitmap);
    tm.ReadBool(kMapTo3D, m_bMapTo3D);
    tm.ReadDouble(kLightRatio, m_dblLightRatio);
    tm.ReadDAROColor(kColorTheme, m_clrTheme);
    tm.ReadDAROSize(kSizeDest, m_sizeDest);
    return TRUE;
}

void CZaraVisualInfo::XImage::ToTag(CString& strTag) const
{
    CString strID;
    m_ID.ToTag(strID);
    CZaraTagManager::WriteItem(strTag, kResourceID, strID);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTag(kResourceType, m_strType));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kPath, m_strPath));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WritePoint(kIconSize, CPoint(m_sizeIcon.cx, m_sizeIcon.cy), CPoint(0, 0)));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kAlphaIcon, m_bAlphaIcon, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kIgnoreAlphaBitmap, m_bIgnoreAlphaBitmap, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kMapTo3D, m_bMapTo3D, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kLightRatio, m_dblLightRatio, 1.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDAROColorIfNotDefault(kColorTheme, m_clrTheme, CZaraColor()));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDoublePair(kSizeDest, m_sizeDest, CZaraSize()));
}
