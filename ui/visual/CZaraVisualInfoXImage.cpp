/*
 * Turns an image's source and load options into tag text and back; no image is loaded here.
 * Reading keeps the current value where a tag is absent, and the destination size is the one
 * setting checked before it is stored.
 */
#include "CZaraVisualInfoXImage.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

namespace {

// The graphics managers make a bitmap of the destination size: no side past
// 32767 pixels and no more than 64 million pixels (256 MB at 32 bits).
const double kMaxDestSide = 32767.0;
const double kMaxDestPixels = 64.0 * 1024.0 * 1024.0;

// Both the sides and the area are tested: 8192 by 8192 is exactly 67,108,864 pixels and passes,
// while 10000 by 7000 is 70,000,000 and fails although each side is allowed. A zero side passes, a
// negative one fails.
BOOL IsBitmapSize(const CZaraSize& size)
{
    // Written so that a NaN fails too.
    return size.cx >= 0.0 && size.cx <= kMaxDestSide && size.cy >= 0.0 && size.cy <= kMaxDestSide &&
           size.cx * size.cy <= kMaxDestPixels;
}

}  // namespace

CZaraVisualInfo::XImage::XImage()
    : m_sizeIcon(0, 0), m_bAlphaIcon(FALSE), m_bIgnoreAlphaBitmap(FALSE), m_bMapTo3D(FALSE),
      m_dblLightRatio(1.0)
{
}

BOOL CZaraVisualInfo::XImage::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    CString strID;
    if (tm.ExcludeTag(kResourceID, strID))
        m_ID.ReadFromTag(strID);
    tm.ReadString(kResourceType, m_strType);
    tm.ReadXmlString(kPath, m_strPath);
    tm.ReadSize(kIconSize, m_sizeIcon);
    tm.ReadBool(kAlphaIcon, m_bAlphaIcon);
    tm.ReadBool(kIgnoreAlphaBitmap, m_bIgnoreAlphaBitmap);
    tm.ReadBool(kMapTo3D, m_bMapTo3D);
    tm.ReadDouble(kLightRatio, m_dblLightRatio);
    tm.ReadDAROColor(kColorTheme, m_clrTheme);
    // A size no bitmap can be is none: the image keeps its own.
    CZaraSize sizeDest;
    // If no size is read, m_sizeDest stays as it was. A refused size, such as 10000 by 7000,
    // replaces even an earlier good one with the empty default.
    if (tm.ReadDAROSize(kSizeDest, sizeDest))
        m_sizeDest = IsBitmapSize(sizeDest) ? sizeDest : CZaraSize();
    return TRUE;
}

void CZaraVisualInfo::XImage::WriteToTag(CString& strTag) const
{
    // The ID writes its own tags into a separate string, which becomes one nested item;
    // ReadFromTag unwraps it the same way.
    CString strID;
    m_ID.WriteToTag(strID);
    CZaraTagManager::WriteItem(strTag, kResourceID, strID);
    // The type is written as a plain tag and the path as an XML string, matching ReadString and
    // ReadXmlString in the reader. Each pair must stay matched.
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
