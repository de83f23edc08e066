/*
 * Reads and writes an image gauge's picture, alignments and aspect ratio flag. Reading takes these
 * first and passes the manager's buffer on to the static gauge, while writing starts with the
 * base.
 */
#include "CZaraVisualInfoXElementImage.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementImage::s_szTypeName = L"Image";

BOOL CZaraVisualInfo::XElementImage::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    zara::visualinfo::ReadChild(tm, kImage, m_Image);
    m_nHorzAlign = zara::visualinfo::ReadClampedInt(tm, kAlignHorz, 0, 0, 3);
    m_nVertAlign = zara::visualinfo::ReadClampedInt(tm, kAlignVert, 0, 0, 3);
    tm.ReadBool(kAspectRatio, m_bAspectRatio);
    return XStaticGaugeElement::ReadFromTag(tm.GetBuffer());
}

// The defaults given here must match the constructor's values, since a value equal to its default
// is left out of the record.
void CZaraVisualInfo::XElementImage::WriteToTag(CString& strTag) const
{
    XStaticGaugeElement::WriteToTag(strTag);
    zara::visualinfo::WriteChild(strTag, kImage, m_Image);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kAlignHorz, m_nHorzAlign, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kAlignVert, m_nVertAlign, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kAspectRatio, m_bAspectRatio, TRUE));
}
