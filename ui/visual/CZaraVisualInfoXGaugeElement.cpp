/*
 * Carries the settings common to the gauge kinds between objects and tag text, and creates a gauge
 * from its type name. ReadFromTag and WriteToTag handle the common settings and call the kind's
 * own colour methods, but not the lists: a kind has to call ReadParts and WriteParts itself.
 * Scales, ranges and level bars land in arrays owned here, while the pointers go to an array the
 * kind passes in.
 */
#include "CZaraVisualInfoXGaugeElement.h"

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXElementAnalogClock.h"
#include "CZaraVisualInfoXElementCircularProgress.h"
#include "CZaraVisualInfoXElementColor.h"
#include "CZaraVisualInfoXElementFrame.h"
#include "CZaraVisualInfoXElementImage.h"
#include "CZaraVisualInfoXElementKnob.h"
#include "CZaraVisualInfoXElementLinear.h"
#include "CZaraVisualInfoXElementNumeric.h"
#include "CZaraVisualInfoXElementSwitch.h"
#include "CZaraVisualInfoXElementText.h"
#include "CZaraVisualInfoXGaugeData.h"
#include "CZaraVisualInfoXGaugeColoredRange.h"
#include "CZaraVisualInfoXGaugeLevelBar.h"
#include "CZaraVisualInfoXGaugeScale.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

// Both frame sizes start at 6. A kind that starts with another size has to set both, or the writer
// would leave out a 6 that the reader cannot restore.
CZaraVisualInfo::XGaugeElement::XGaugeElement(const CString& strElementName)
    : XElement(strElementName), m_nFrameSize(6), m_nPos(0), m_ptOffset(0, 0), m_bIsInteractive(FALSE),
      m_nFrameSizeStart(6)
{
}

// Only the three lists kept in this class are freed. The pointers given to ReadParts are in the
// kind's array and remain its responsibility.
CZaraVisualInfo::XGaugeElement::~XGaugeElement()
{
    zara::visualinfo::DeleteArray(m_arScales);
    zara::visualinfo::DeleteArray(m_arRanges);
    zara::visualinfo::DeleteArray(m_arLevelBars);
}

// Returns a new object with its constructor's values, still to be filled by ReadFromTag and owned
// by the caller. A new gauge kind needs a branch here, otherwise its name gives a null pointer.
CZaraVisualInfo::XGaugeElement* CZaraVisualInfo::XGaugeElement::CreateFromName(const CString& strElementName)
{
    if (strElementName == XElementCircular::s_szTypeName)
        return new XElementCircular;
    if (strElementName == XElementKnob::s_szTypeName)
        return new XElementKnob;
    if (strElementName == XElementAnalogClock::s_szTypeName)
        return new XElementAnalogClock;
    if (strElementName == XElementCircularProgress::s_szTypeName)
        return new XElementCircularProgress;
    if (strElementName == XElementLinear::s_szTypeName)
        return new XElementLinear;
    if (strElementName == XElementNumeric::s_szTypeName)
        return new XElementNumeric;
    if (strElementName == XElementFrame::s_szTypeName)
        return new XElementFrame;
    if (strElementName == XElementColor::s_szTypeName)
        return new XElementColor;
    if (strElementName == XElementText::s_szTypeName)
        return new XElementText;
    if (strElementName == XElementImage::s_szTypeName)
        return new XElementImage;
    if (strElementName == XElementSwitch::s_szTypeName)
        return new XElementSwitch;
    return nullptr;
}

BOOL CZaraVisualInfo::XGaugeElement::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    CString strColors;
    // The colour block is lifted out whole before the other lookups, so tags inside it cannot be
    // taken for the gauge's own. Without a block, the kind's starting colours stay.
    if (tm.ExcludeTag(kColors, strColors))
        ReadColorsFromTag(strColors);
    tm.ReadInt(kFrameSize, m_nFrameSize);
    // Read as the gauge places a sub-gauge: 0 to 4 are their places, any
    // other code (5 and above, or below 0) the centre. Limiting to 0..4
    // would move a centred sub-gauge to an edge or set it free.
    int nPos = 0;
    // With no tag, nPos stays 0, which is the value WriteToTag leaves out. A 3 stays 3, while 7
    // and -1 both become 5.
    tm.ReadInt(kPos, nPos);
    m_nPos = nPos >= 0 && nPos <= 4 ? nPos : 5;
    tm.ReadPoint(kOffset, m_ptOffset);
    tm.ReadBool(kInteractive, m_bIsInteractive);
    tm.ReadXmlString(kToolTip, m_strToolTip);
    tm.ReadXmlString(kDescription, m_strDescription);
    return XElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XGaugeElement::WriteToTag(CString& strTag) const
{
    XElement::WriteToTag(strTag);
    // The default is a member, not a constant, because it differs by kind: with a start of 6, a
    // size of 6 is left out and a size of 0 is written.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kFrameSize, m_nFrameSize, m_nFrameSizeStart));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kPos, m_nPos, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WritePoint(kOffset, m_ptOffset, CPoint(0, 0)));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kInteractive, m_bIsInteractive, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kToolTip, m_strToolTip));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kDescription, m_strDescription));
    CString strColors;
    // The kind writes its colours into a separate string, which is then wrapped as one item so
    // that ReadFromTag can take it out in one step.
    WriteColorsToTag(strColors);
    CZaraTagManager::WriteItem(strTag, kColors, strColors);
}

// Call this before the rest of tm is handed to a base class, so that list items are no longer in
// the text it searches. Pointers are added after those already in arPointers.
void CZaraVisualInfo::XGaugeElement::ReadParts(CZaraTagManager& tm, PFNCREATESCALE pfnScale, LPCWSTR lpszPointerKind,
                                               CArray<XGaugeData*, XGaugeData*>& arPointers,
                                               PFNCREATERANGE pfnRange)
{
    zara::visualinfo::ReadArray<XGaugeScale>(tm, kScales, kScale, pfnScale, m_arScales);
    CString strPointers;
    if (tm.ExcludeTag(kPointers, strPointers)) {
        CZaraTagManager tmItems(strPointers);
        CString strItem;
        while (tmItems.ExcludeTag(kPointer, strItem)) {
            XData* pData = CZaraVisualInfo::CreateData(strItem);
            // The name check is what makes the cast below valid, so lpszPointerKind has to name a
            // class derived from XGaugeData. With "PointerKnob", for example, an item of another
            // data name goes to the else branch.
            if (pData != NULL && pData->GetDataName() == lpszPointerKind) {
                arPointers.Add(static_cast<XGaugeData*>(pData));
            } else {
                // pData may be NULL here, when no object could be made from the item; deleting
                // NULL does nothing. The skipped item is noted and the loop goes on with the next.
                delete pData;
                zara::visualinfo::NoteSkipped(kPointer);
            }
        }
    }
    zara::visualinfo::ReadArray<XGaugeColoredRange>(tm, kRanges, kRange, pfnRange, m_arRanges);
    zara::visualinfo::ReadArray<XGaugeLevelBar>(tm, kLevelBars, kLevelBar,
                                                zara::visualinfo::CreateRead<XGaugeLevelBar>, m_arLevelBars);
}

void CZaraVisualInfo::XGaugeElement::WriteParts(CString& strTag,
                                                const CArray<XGaugeData*, XGaugeData*>& arPointers) const
{
    // Uses the same list and item tags as ReadParts, and the two have to change together.
    zara::visualinfo::WriteArray(strTag, kScales, kScale, m_arScales);
    zara::visualinfo::WriteArray(strTag, kPointers, kPointer, arPointers);
    zara::visualinfo::WriteArray(strTag, kRanges, kRange, m_arRanges);
    zara::visualinfo::WriteArray(strTag, kLevelBars, kLevelBar, m_arLevelBars);
}
