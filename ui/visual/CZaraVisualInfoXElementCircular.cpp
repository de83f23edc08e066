/*
 * Turns a round gauge into tagged text and back. ReadFromTag takes the dial's gauges first, then
 * scales, pointers and coloured ranges, then the gauge's own values, and leaves the rest of the
 * buffer to XGaugeElement. The factory functions at the top build the objects for those lists, and
 * the element owns the pointers and dial gauges it collects. Colours travel separately, through
 * one tag table that serves both reading and writing.
 */
#include "CZaraVisualInfoXElementCircular.h"
#include "ZaraVisualInfoCheck.h"

#include <array>

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXCircularColoredRange.h"
#include "CZaraVisualInfoXCircularScale.h"
#include "CZaraVisualInfoXGaugeData.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementCircular::s_szTypeName = L"CircularGauge";

namespace {

CZaraVisualInfo::XGaugeScale* CreateCircularScale(const CString& strTag)
{
    return zara::visualinfo::CreateRead<CZaraVisualInfo::XCircularScale>(strTag);
}

CZaraVisualInfo::XGaugeColoredRange* CreateCircularRange(const CString& strTag)
{
    return zara::visualinfo::CreateRead<CZaraVisualInfo::XCircularColoredRange>(strTag);
}

// A gauge placed on the dial, by its element name; NULL skips the item.
CZaraVisualInfo::XGaugeElement* CreateSubGauge(const CString& strTag)
{
    // The name is looked up through a manager of its own, and the created gauge then reads the
    // full item text, name included.
    CZaraTagManager tmName(strTag);
    CString strName;
    if (!tmName.ReadString(kElementName, strName) || strName.IsEmpty())
        return NULL;
    CZaraVisualInfo::XGaugeElement* pGauge = CZaraVisualInfo::CreateGaugeElement(strName);
    if (pGauge != NULL)
        pGauge->ReadFromTag(strTag);
    return pGauge;
}

// The colour block: the set's brushes in their order.
std::array<zara::visualinfo::BrushTag, 13> CircularColorTags(CZaraCircularGaugeColors& c)
{
    // The entries point into the caller's colour set, so the table must not outlive it. The array
    // size in the return type has to follow the list: with too few entries the array would end in
    // empty ones.
    return {{{kPointerBrush, &c.m_brPointer},
             {kPointerOutline, &c.m_brPointerOutline},
             {kScaleBrush, &c.m_brScale},
             {kScaleOutline, &c.m_brScaleOutline},
             {kTextBrush, &c.m_brText},
             {kFrameBrush, &c.m_brFrame},
             {kFrameBrushInv, &c.m_brFrameInv},
             {kFrameOutline, &c.m_brFrameOutline},
             {kFillBrush, &c.m_brFill},
             {kCapBrush, &c.m_brCap},
             {kCapOutline, &c.m_brCapOutline},
             {kTickMarkBrush, &c.m_brTickMark},
             {kTickMarkOutline, &c.m_brTickMarkOutline}}};
}

}  // namespace

CZaraVisualInfo::XElementCircular::XElementCircular() : XElementCircular(s_szTypeName) {}

// Derived kinds come through here with their own type name, so they start with the same cap size
// of 15 as a plain round gauge.
CZaraVisualInfo::XElementCircular::XElementCircular(const CString& strElementName)
    : XGaugeElement(strElementName), m_dblCapSize(15.0), m_bShapeArea(FALSE)
{
}

CZaraVisualInfo::XElementCircular::~XElementCircular()
{
    // CArray frees only its storage of raw pointers, not the objects behind them, so they are
    // deleted here.
    zara::visualinfo::DeleteArray(m_arPointers);
    zara::visualinfo::DeleteArray(m_arSubGauges);
}

CString CZaraVisualInfo::XElementCircular::GetPointerKind() const
{
    // The element name decides, not the C++ type, and the comparison is case-sensitive.
    return GetElementName() == L"Knob" ? CString(L"PointerKnob") : CString(L"PointerCircular");
}

BOOL CZaraVisualInfo::XElementCircular::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // A gauge on the dial can carry the same tags as this one, a cap size for example, so the
    // dial's items are dealt with before this gauge's own values are looked up.
    zara::visualinfo::ReadArray<XGaugeElement>(tm, kElements, kElement, CreateSubGauge, m_arSubGauges);
    ReadParts(tm, CreateCircularScale, GetPointerKind(), m_arPointers, CreateCircularRange);
    tm.ReadDouble(kCapSize, m_dblCapSize);
    tm.ReadBool(kShapeArea, m_bShapeArea);
    zara::visualinfo::ReadTextFormat(tm, kTextFormat, m_TextFormat);
    return XGaugeElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XElementCircular::WriteToTag(CString& strTag) const
{
    XGaugeElement::WriteToTag(strTag);
    WriteParts(strTag, m_arPointers);
    // Always written: a cap left out for one default would be read back as the other.
    zara::visualinfo::WriteForcedDouble(strTag, kCapSize, m_dblCapSize);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kShapeArea, m_bShapeArea, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTextFormat(kTextFormat, m_TextFormat));
    CString strItems;
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); ++i) {
        CString strItem;
        // Entries must not be NULL, since they are used without a check. CreateSubGauge's NULL
        // means that nothing is to be added to the list.
        m_arSubGauges[i]->WriteToTag(strItem);
        CZaraTagManager::WriteItem(strItems, kElement, strItem);
    }
    // The items are gathered first and then wrapped together, which gives the two-level nesting of
    // kElements and kElement that ReadArray is told to expect.
    CZaraTagManager::WriteItem(strTag, kElements, strItems);
}

BOOL CZaraVisualInfo::XElementCircular::ReadColorsFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    zara::visualinfo::ReadBrushes(tm, CircularColorTags(m_Colors));
    return TRUE;
}

void CZaraVisualInfo::XElementCircular::WriteColorsToTag(CString& strTag) const
{
    // The table takes a non-const set because reading fills the brushes through it. The cast lets
    // this const method share that table, so both directions use the same tags.
    zara::visualinfo::WriteBrushes(strTag, CircularColorTags(const_cast<CZaraCircularGaugeColors&>(m_Colors)));
}
