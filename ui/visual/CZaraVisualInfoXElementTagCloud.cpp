/*
 * Stores and restores a tag cloud, including its list of words. Unlike the gauges, it keeps its
 * colours in the same record as its other settings, so one read and one write cover everything.
 * Words are created on reading and belong to the element until its destructor deletes them. The
 * default font and colours are used both to set up a new cloud and to decide what can be left out
 * on writing.
 */
#include "CZaraVisualInfoXElementTagCloud.h"
#include "ZaraVisualInfoCheck.h"

#include "CZaraGlobalData.h"
#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

namespace {

// Used by the constructor and by WriteToTag, so that the starting colours and the ones left out of
// the record stay the same.
const CZaraColor kCloudText(RGB(0, 0, 0), 1.0);
const CZaraColor kCloudTextHighlighted(RGB(70, 130, 180), 1.0);

}  // namespace

const LPCWSTR CZaraVisualInfo::XElementTagCloud::s_szTypeName = L"TagCloud";

// Calls DefaultTextFormat, so the global regular font must exist before a cloud is constructed.
CZaraVisualInfo::XElementTagCloud::XElementTagCloud()
    : XElement(s_szTypeName), m_nSortOrder(0), m_bSortDescending(FALSE), m_nMaxWeight(5), m_dblFontSizeStep(0.0),
      m_szMargin(5.0, 5.0), m_TextFormat(DefaultTextFormat()), m_brFill(CZaraColor(RGB(255, 255, 255), 1.0)),
      m_clrText(kCloudText), m_clrTextHighlighted(kCloudTextHighlighted)
{
}

CZaraVisualInfo::XElementTagCloud::~XElementTagCloud() { zara::visualinfo::DeleteArray(m_arDataObjects); }

// Computed on each call from the current UI font. Doubling keeps the sign of the height, which in
// a LOGFONT tells character height from cell height: -12 becomes -24.
CZaraTextFormat CZaraVisualInfo::XElementTagCloud::DefaultTextFormat()
{
    LOGFONT lf = {};
    g_globalData.m_fontRegular.GetLogFont(&lf);
    lf.lfHeight *= 2;
    CZaraTextFormat format(lf);
    const int nCentred = 2;
    format.SetTextAlignment(nCentred);
    format.SetTextVerticalAlignment(nCentred);
    return format;
}

// The words are taken out before the cloud's own fields are read, although WriteToTag puts them
// last.
BOOL CZaraVisualInfo::XElementTagCloud::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    zara::visualinfo::ReadArray(tm, kDataObjects, kDataObject, &zara::visualinfo::CreateRead<XTagCloudData>,
                                m_arDataObjects);
    m_nSortOrder = zara::visualinfo::ReadClampedInt(tm, kSortOrder, 0, 0, 2);
    tm.ReadBool(kSortDescending, m_bSortDescending);
    tm.ReadInt(kMaxWeight, m_nMaxWeight);
    tm.ReadDouble(kFontSizeStep, m_dblFontSizeStep);
    tm.ReadDouble(kMarginHorz, m_szMargin.cx);
    tm.ReadDouble(kMarginVert, m_szMargin.cy);
    zara::visualinfo::ReadTextFormat(tm, kTextFormat, m_TextFormat);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadDAROColor(kTextBrush, m_clrText);
    tm.ReadDAROColor(kTextHighlightedBrush, m_clrTextHighlighted);
    return XElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementTagCloud::WriteToTag(CString& strTag) const
{
    XElement::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kSortOrder, m_nSortOrder, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kSortDescending, m_bSortDescending, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kMaxWeight, m_nMaxWeight, 5));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kFontSizeStep, m_dblFontSizeStep, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kMarginHorz, m_szMargin.cx, 5.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kMarginVert, m_szMargin.cy, 5.0));
    // A format equal to the default is not stored, so such a cloud takes twice the UI font in
    // force when it is next constructed, not the one in use when it was written.
    if (!(m_TextFormat == DefaultTextFormat()))
        CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTextFormat(kTextFormat, m_TextFormat));
    zara::visualinfo::WriteForcedBrush(strTag, kFillBrush, m_brFill);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDAROColorIfNotDefault(kTextBrush, m_clrText, kCloudText));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDAROColorIfNotDefault(kTextHighlightedBrush, m_clrTextHighlighted, kCloudTextHighlighted));
    zara::visualinfo::WriteArray(strTag, kDataObjects, kDataObject, m_arDataObjects);
}
