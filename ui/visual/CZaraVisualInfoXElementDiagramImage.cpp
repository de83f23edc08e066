#include "CZaraVisualInfoXElementDiagramImage.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementDiagramImage::s_szTypeName = L"DiagramImage";

BOOL CZaraVisualInfo::XElementDiagramImage::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // Custom properties are the application's text: taken out first, so that
    // none of their tags is read as this record's own.
    tm.ExcludeTag(zara::vitags::kCustomProps, m_strCustomProps);
    // A label's text format among the data objects carries alignments of
    // its own: they stay aside while the image reads its own.
    zara::visualinfo::ReadOutsideItem(tm, kDataObjects, [&]() {
        zara::visualinfo::ReadChild(tm, kImage, m_Image);
        m_nHorzAlign = zara::visualinfo::ReadClampedInt(tm, kAlignHorz, 0, 0, 3);
        m_nVertAlign = zara::visualinfo::ReadClampedInt(tm, kAlignVert, 0, 0, 3);
        tm.ReadBool(kAspectRatio, m_bAspectRatio);
    });
    return XDiagramElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementDiagramImage::WriteToTag(CString& strTag) const
{
    XDiagramElement::WriteToTag(strTag);
    zara::visualinfo::WriteChild(strTag, kImage, m_Image);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kAlignHorz, m_nHorzAlign, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kAlignVert, m_nVertAlign, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kAspectRatio, m_bAspectRatio, TRUE));
}
