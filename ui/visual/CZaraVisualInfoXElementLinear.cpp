/*
 * Stores and restores a linear gauge in two separate passes, one for its parts and settings and
 * one for its colours. Reading builds the scales, pointers and coloured ranges, then the gauge's
 * own fields, and ends in the base with the manager's buffer. Writing runs the base first. Both
 * colour methods work from one table of tags and brushes.
 */
#include "CZaraVisualInfoXElementLinear.h"
#include "ZaraVisualInfoCheck.h"

#include <array>

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXGaugeData.h"
#include "CZaraVisualInfoXLinearColoredRange.h"
#include "CZaraVisualInfoXLinearPointer.h"
#include "CZaraVisualInfoXLinearScale.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementLinear::s_szTypeName = L"LinearGauge";

namespace {

// Handed to ReadParts so that the scales it builds are linear ones, returned as the base type.
CZaraVisualInfo::XGaugeScale* CreateLinearScale(const CString& strTag)
{
    return zara::visualinfo::CreateRead<CZaraVisualInfo::XLinearScale>(strTag);
}

CZaraVisualInfo::XGaugeColoredRange* CreateLinearRange(const CString& strTag)
{
    return zara::visualinfo::CreateRead<CZaraVisualInfo::XLinearColoredRange>(strTag);
}

// The entries point into c, so the table must not outlive it. Reading and writing share it: a
// brush added here takes part in both.
std::array<zara::visualinfo::BrushTag, 10> LinearColorTags(CZaraLinearGaugeColors& c)
{
    return {{{kPointerBrush, &c.m_brPointer},
             {kPointerOutline, &c.m_brPointerOutline},
             {kScaleBrush, &c.m_brScale},
             {kScaleOutline, &c.m_brScaleOutline},
             {kTextBrush, &c.m_brText},
             {kFrameBrush, &c.m_brFrame},
             {kFrameOutline, &c.m_brFrameOutline},
             {kFillBrush, &c.m_brFill},
             {kTickMarkBrush, &c.m_brTickMark},
             {kTickMarkOutline, &c.m_brTickMarkOutline}}};
}

}  // namespace

// The array holds bare pointers and would not delete the objects itself.
CZaraVisualInfo::XElementLinear::~XElementLinear() { zara::visualinfo::DeleteArray(m_arPointers); }

BOOL CZaraVisualInfo::XElementLinear::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    ReadParts(tm, CreateLinearScale, XLinearPointer::s_szDataName, m_arPointers, CreateLinearRange);
    tm.ReadBool(kVertical, m_bVertical);
    zara::visualinfo::ReadTextFormat(tm, kTextFormat, m_TextFormat);
    return XGaugeElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementLinear::WriteToTag(CString& strTag) const
{
    XGaugeElement::WriteToTag(strTag);
    WriteParts(strTag, m_arPointers);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kVertical, m_bVertical, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTextFormat(kTextFormat, m_TextFormat));
}

BOOL CZaraVisualInfo::XElementLinear::ReadColorsFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    zara::visualinfo::ReadBrushes(tm, LinearColorTags(m_Colors));
    return TRUE;
}

void CZaraVisualInfo::XElementLinear::WriteColorsToTag(CString& strTag) const
{
    // The table holds non-const pointers because the reader fills brushes through them, so const
    // is cast away here; writing must leave the colours unchanged.
    zara::visualinfo::WriteBrushes(strTag, LinearColorTags(const_cast<CZaraLinearGaugeColors&>(m_Colors)));
}
