/*
 * Holds what gauges have in common: scales, coloured ranges and level bars, which the gauge owns,
 * and pointers that name their scale by index. Input runs one way: GetValueFromPoint or a key
 * gives a value, FireTrackEvent offers it to the owner window, SetValue stores and repaints it,
 * and NotifyValueChanged tells accessibility clients. The owner may delete the gauge during a
 * message or a repaint, so a CZaraAliveCheck is made beforehand and no member may be touched once
 * it reports the gauge gone. Scale accessors ignore a bad index.
 */
#include "CZaraGaugeImpl.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraEllipse.h"
#include "CZaraGaugeTrackingData.h"
#include "CZaraGlobalData.h"
#include "CZaraGraphicsManager.h"
#include "CZaraImage.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraTextFormat.h"
#include "ZaraGaugeMessages.h"
#include "ZaraNumberFormat.h"

IMPLEMENT_DYNAMIC(CZaraGaugeImpl, CZaraBaseVisualObject)

namespace {

// Stands in for the mouse position in messages that have none, from the keyboard or a cancelled
// drag.
const CZaraPoint kNoPoint(-1.0, -1.0, 0.0);

// A click coordinate as the low word of its value truncated towards zero,
// also beyond an int's range; one that is no number has no position (-1).
WORD ClickWord(double dblCoord)
{
    if (!std::isfinite(dblCoord))
        return 0xFFFF;
    // Conversion of an out-of-range double to an integer is undefined, so the value is first
    // reduced to a word. -5.7 becomes -5 and then 65531, which reads as -5 again when taken as a
    // signed short; 70000.2 becomes 4464.
    double dblWord = std::fmod(std::trunc(dblCoord), 65536.0);
    if (dblWord < 0.0)
        dblWord += 65536.0;
    return static_cast<WORD>(dblWord);
}

template <class T>
void DeleteAll(CArray<T*, T*>& ar)
{
    for (INT_PTR i = 0; i < ar.GetSize(); ++i)
        delete ar[i];
    ar.RemoveAll();
}

}  // namespace

// A tracking index of -1 means that no pointer is being dragged; IsCaptured and the mouse handlers
// test for it.
CZaraGaugeImpl::CZaraGaugeImpl(CZaraVisualContainer* pParent)
    : CZaraBaseVisualObject(pParent),
      m_nFrameSize(6),
      m_nSubGaugePos(0),
      m_bIsSubGauge(FALSE),
      m_nTrackingIndex(-1),
      m_brShadow(CZaraColor(0.1, 0.1, 0.1, 0.2), 1.0)
{
}

CZaraGaugeImpl::~CZaraGaugeImpl()
{
    // No redraw from here on, as the object is being destroyed.
    RemoveAllColoredRanges(FALSE);
    RemoveAllScales(FALSE);
    RemoveAllLevelBars(FALSE);
}

HRESULT CZaraGaugeImpl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != 0)
        return S_FALSE;
    // The tooltip text serves as the name when no name was set. With both empty, S_FALSE reports
    // that there is none.
    const CString& strName = m_strName.IsEmpty() ? m_strToolTip : m_strName;
    if (strName.IsEmpty())
        return S_FALSE;
    *pszName = strName.AllocSysString();
    return S_OK;
}

// ---- values

CZaraGaugeDataObject* CZaraGaugeImpl::GetPointer(int nIndex) const
{
    // Data of another class comes back as NULL, so callers test the result before use.
    return DYNAMIC_DOWNCAST(CZaraGaugeDataObject, GetData(nIndex));
}

BOOL CZaraGaugeImpl::IsInScale(double dblValue, int nScale) const
{
    const CZaraGaugeScaleObject* pScale = GetScale(nScale);
    // Scales may run downwards: one from 100 to 0 accepts 30 just as one from 0 to 100 does. Both
    // ends belong to the scale, and a missing scale contains nothing.
    return pScale != NULL && dblValue >= std::min(pScale->m_dblStart, pScale->m_dblFinish) &&
           dblValue <= std::max(pScale->m_dblStart, pScale->m_dblFinish);
}

void CZaraGaugeImpl::ClampToScale(double& dblValue, int nScale) const
{
    const CZaraGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL)
        return;
    // 130 on a scale from 0 to 100 becomes 100. Without a scale the value is left as it is.
    dblValue = std::max(dblValue, std::min(pScale->m_dblStart, pScale->m_dblFinish));
    dblValue = std::min(dblValue, std::max(pScale->m_dblStart, pScale->m_dblFinish));
}

BOOL CZaraGaugeImpl::SetValue(double dblValue, int nIndex, UINT uiAnimationTime, BOOL bRedraw)
{
    const CZaraGaugeDataObject* pPointer = GetPointer(nIndex);
    // A value off the scale is refused, not clamped. Callers that want it to stop at the end, such
    // as the drag handlers, use ClampToScale first.
    if (pPointer == NULL || !IsInScale(dblValue, pPointer->m_nScale))
        return FALSE;
    // FALSE also when the repaint closed the view and took the gauge with it.
    return CZaraBaseVisualObject::SetValue(dblValue, nIndex, uiAnimationTime, bRedraw);
}

double CZaraGaugeImpl::GetValueRange(int nIndex)
{
    const CZaraGaugeDataObject* pPointer = GetPointer(nIndex);
    const CZaraGaugeScaleObject* pScale = pPointer != NULL ? GetScale(pPointer->m_nScale) : NULL;
    // The range has a sign: a scale from 100 to 0 gives -100.
    return pScale != NULL ? pScale->m_dblFinish - pScale->m_dblStart : 0.0;
}

void CZaraGaugeImpl::SetRange(double dblStart, double dblFinish, int nScale)
{
    CZaraGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL)
        return;
    pScale->m_dblStart = dblStart;
    pScale->m_dblFinish = dblFinish;
    for (int i = 0; i < GetDataCount(); ++i) {
        CZaraGaugeDataObject* pPointer = GetPointer(i);
        // Pointers on other scales keep their values.
        if (pPointer == NULL || pPointer->m_nScale != nScale)
            continue;
        if (pPointer->GetValue() < dblStart)
            pPointer->SetValue(dblStart);
        else if (pPointer->GetValue() > dblFinish)
            pPointer->SetValue(dblFinish);
    }
    // The scale's shape depends on its range and has to be built anew.
    pScale->ResetShape();
    SetDirty(TRUE, FALSE);
}

BOOL CZaraGaugeImpl::SetLevelBarValue(double dblValue, int nBar, UINT uiAnimationTime, BOOL bRedraw)
{
    CZaraGaugeLevelBarObject* pBar = GetLevelBar(nBar);
    if (pBar == NULL || !IsInScale(dblValue, pBar->m_nScale))
        return FALSE;
    // No NULL test is needed, as IsInScale has just returned TRUE and does so only for an existing
    // scale.
    const CZaraGaugeScaleObject* pScale = GetScale(pBar->m_nScale);
    // The second argument grows with both the time and the scale's range: a time of 100 on a scale
    // from 0 to 200 gives 100 * 0.0001 * 200 = 2.
    pBar->SetValue(dblValue, uiAnimationTime * 0.0001 * (pScale->m_dblFinish - pScale->m_dblStart));
    // The repaint is made at once and may close the view: FALSE then.
    if (bRedraw && !Redraw())
        return FALSE;
    return TRUE;
}

// ---- copying

CZaraBaseVisualObject* CZaraGaugeImpl::CreateCopy() const
{
    // The runtime class makes the copy the same type as this gauge, even when called through the
    // base. The caller owns it.
    CObject* pObject = GetRuntimeClass()->CreateObject();
    CZaraGaugeImpl* pCopy = DYNAMIC_DOWNCAST(CZaraGaugeImpl, pObject);
    if (pCopy == NULL) {
        // The object may exist and still not be a gauge, so it is freed through the original
        // pointer.
        delete pObject;
        return NULL;
    }
    pCopy->CopyFrom(*this);
    return pCopy;
}

void CZaraGaugeImpl::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraBaseVisualObject::CopyFrom(src);
    const CZaraGaugeImpl* pSrc = DYNAMIC_DOWNCAST(CZaraGaugeImpl, const_cast<CZaraBaseVisualObject*>(&src));
    // The test for self has to come before the removals below, which would otherwise delete the
    // very lists about to be copied.
    if (pSrc == NULL || pSrc == this)
        return;

    // Copying replaces the existing parts and does not add to them. They are owned by this gauge,
    // so they are deleted and not just dropped.
    RemoveAllColoredRanges(FALSE);
    RemoveAllScales(FALSE);
    RemoveAllLevelBars(FALSE);

    m_nFrameSize = pSrc->m_nFrameSize;
    m_nSubGaugePos = pSrc->m_nSubGaugePos;
    m_ptSubGaugeOffset = pSrc->m_ptSubGaugeOffset;
    m_nTrackingIndex = pSrc->m_nTrackingIndex;
    m_brShadow = pSrc->m_brShadow;
    m_strToolTip = pSrc->m_strToolTip;
    m_strDescription = pSrc->m_strDescription;

    // Pointers, ranges and level bars name their scale by position, so the copies are added in the
    // source's order.
    for (INT_PTR i = 0; i < pSrc->m_arScales.GetSize(); ++i) {
        CZaraGaugeScaleObject* pCopy = pSrc->m_arScales[i]->CreateCopy();
        if (pCopy == NULL)
            continue;
        pCopy->m_pOwner = this;
        m_arScales.Add(pCopy);
    }
    for (INT_PTR i = 0; i < pSrc->m_arRanges.GetSize(); ++i) {
        CZaraGaugeColoredRangeObject* pCopy = pSrc->m_arRanges[i]->CreateCopy();
        if (pCopy == NULL)
            continue;
        // CreateCopy has brought over the source's owner. Left so, the range would refer to
        // another gauge, which may be gone before this one.
        pCopy->m_pOwner = this;
        m_arRanges.Add(pCopy);
    }
    for (INT_PTR i = 0; i < pSrc->m_arLevelBars.GetSize(); ++i) {
        CZaraGaugeLevelBarObject* pCopy = pSrc->m_arLevelBars[i]->CreateCopy();
        if (pCopy == NULL)
            continue;
        pCopy->m_pOwner = this;
        m_arLevelBars.Add(pCopy);
        SetDirty(TRUE, FALSE);
    }
}

// ---- tracking

void CZaraGaugeImpl::NotifyValueChanged()
{
    // Clients are told only while accessibility support is switched on.
    if (!g_globalData.m_bEnableAccessibility)
        return;
    CWnd* pOwner = GetOwner();
    g_globalData.NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, pOwner != NULL ? pOwner->GetSafeHwnd() : NULL,
                                OBJID_CLIENT, CHILDID_SELF);
}

BOOL CZaraGaugeImpl::FireTrackEvent(UINT nMessage, double& dblValue, const CZaraPoint& pt)
{
    CWnd* pWnd = GetOwner();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    // The message goes to the owner of the window that hosts the gauge, not to the host itself.
    // Without either window there is nobody to ask, and the caller carries on with its own value.
    CWnd* pOwner = pWnd->GetOwner();
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return FALSE;

    CZaraGaugeTrackingData data;
    data.nMessage = nMessage;
    data.point = pt;
    data.dblValue = dblValue;
    data.nTrackingIndex = m_nTrackingIndex;
    data.pGauge = this;

    const BOOL bCancel = nMessage == ZARA_ON_GAUGE_CANCEL_TRACK;
    // The data lives on this stack frame, so a handler may use the pointer only until it returns.
    // A cancel message carries no data at all.
    const LPARAM lParam = bCancel ? 0 : reinterpret_cast<LPARAM>(&data);
    // The gauge may be deleted when this call returns, so the lines after it use only locals and
    // the caller's dblValue, no members. Callers make their CZaraAliveCheck before they call. An
    // answer of 0 leaves dblValue as it was, even if the handler wrote to the data.
    if (::SendMessage(pOwner->GetSafeHwnd(), nMessage, static_cast<WPARAM>(GetID()), lParam) == 0)
        return FALSE;
    if (!bCancel)
        dblValue = data.dblValue;
    return TRUE;
}

BOOL CZaraGaugeImpl::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    if (!IsInteractive() || nButton != 0)
        return FALSE;
    // Set before the message goes out, because FireTrackEvent reports the index to the owner. It
    // is put back to -1 below when no drag starts.
    m_nTrackingIndex = 0;
    double dblValue = 0.0;
    if (GetDataCount() > 0 && GetValueFromPoint(pt, dblValue, 0, TRUE)) {
        // The owner hears of every step and may delete the gauge: then FALSE,
        // nothing to capture.
        CZaraAliveCheck alive(m_lifeline);
        const BOOL bTaken = FireTrackEvent(ZARA_ON_GAUGE_START_TRACK, dblValue, pt);
        if (alive.IsGone())
            return FALSE;
        // A nonzero answer means the owner took the start over: the value is not set here, but the
        // drag goes on because the index stays at 0.
        if (bTaken)
            return TRUE;
        // The repaint is made at once and may close the view.
        SetValue(dblValue, 0, 0, TRUE);
        if (alive.IsGone())
            return FALSE;
        NotifyValueChanged();
        return TRUE;
    }
    // No pointer, or no value at this point: the click is left to others.
    m_nTrackingIndex = -1;
    return FALSE;
}

void CZaraGaugeImpl::OnMouseMove(const CZaraPoint& pt)
{
    if (!IsInteractive() || m_nTrackingIndex < 0)
        return;
    double dblValue = 0.0;
    // A position that gives no value is skipped and the drag stays active, so it resumes when the
    // mouse comes back.
    if (!GetValueFromPoint(pt, dblValue, m_nTrackingIndex, FALSE))
        return;
    // SetValue refuses values off the scale, so without the clamp a pointer would stop short when
    // the mouse runs past the end. On a scale from 0 to 100 a position worth 130 sets 100.
    ClampToScale(dblValue, m_nTrackingIndex);
    CZaraAliveCheck alive(m_lifeline);
    // The answer is not consulted here. It only decided whether the owner's value replaced
    // dblValue, and SetValue follows either way.
    FireTrackEvent(ZARA_ON_GAUGE_TRACK, dblValue, pt);
    if (alive.IsGone())
        return;
    SetValue(dblValue, 0, 0, TRUE);
    if (alive.IsGone())
        return;
    NotifyValueChanged();
}

void CZaraGaugeImpl::OnMouseUp(int nButton, const CZaraPoint& pt)
{
    if (!IsInteractive() || m_nTrackingIndex < 0 || nButton != 0)
        return;
    double dblValue = 0.0;
    // The drag ends without a finish message if the release point has no value. The index must
    // still be cleared, or later moves would go on dragging.
    if (!GetValueFromPoint(pt, dblValue, m_nTrackingIndex, FALSE)) {
        m_nTrackingIndex = -1;
        return;
    }
    ClampToScale(dblValue, m_nTrackingIndex);
    CZaraAliveCheck alive(m_lifeline);
    FireTrackEvent(ZARA_ON_GAUGE_FINISH_TRACK, dblValue, pt);
    if (alive.IsGone())
        return;
    SetValue(dblValue, 0, 0, TRUE);
    if (alive.IsGone())
        return;
    // Cleared only after the message, which still has to name the pointer that was dragged.
    m_nTrackingIndex = -1;
    NotifyValueChanged();
}

void CZaraGaugeImpl::OnCancelMode()
{
    // Only fills the parameter: a cancel message passes no value on, and none is read back.
    double dblValue = 0.0;
    CZaraAliveCheck alive(m_lifeline);
    FireTrackEvent(ZARA_ON_GAUGE_CANCEL_TRACK, dblValue, kNoPoint);
    if (alive.IsGone())
        return;
    // The drag ends here, and the value it set last is not taken back.
    m_nTrackingIndex = -1;
}

BOOL CZaraGaugeImpl::IsCaptured() const { return IsInteractive() && m_nTrackingIndex >= 0; }

BOOL CZaraGaugeImpl::OnGetToolTip(const CZaraPoint&, CString& strToolTip, CString& strDescr)
{
    // A description alone shows nothing; it needs a tooltip text beside it.
    if (m_strToolTip.IsEmpty())
        return FALSE;
    strToolTip = m_strToolTip;
    strDescr = m_strDescription;
    return TRUE;
}

BOOL CZaraGaugeImpl::OnKeyboardDown(UINT nChar, UINT, UINT)
{
    // Keys act on the first scale and the first pointer only.
    const CZaraGaugeScaleObject* pScale = GetScale(0);
    if (!IsInteractive() || pScale == NULL)
        return FALSE;

    // The limits are sorted so that stepping also stops correctly on a scale that runs downwards.
    // Home and End do not use them but go to the scale's own start and finish, so Home gives 100
    // on a scale from 100 to 0.
    const double dblMin = std::min(pScale->m_dblStart, pScale->m_dblFinish);
    const double dblMax = std::max(pScale->m_dblStart, pScale->m_dblFinish);
    const double dblCurrent = GetValue(0);
    double dblNew = dblCurrent;
    switch (nChar) {
    case VK_HOME: dblNew = pScale->m_dblStart; break;
    case VK_END: dblNew = pScale->m_dblFinish; break;
    case VK_LEFT:
    // The last step is shortened: with a step of 5, going right from 98 on a scale from 0 to 100
    // gives 100, not 103.
    case VK_SUBTRACT: dblNew = std::max(dblCurrent - pScale->m_dblStep, dblMin); break;
    case VK_RIGHT:
    case VK_ADD: dblNew = std::min(dblCurrent + pScale->m_dblStep, dblMax); break;
    default: break;
    }
    // Other keys end here, and so does a step at the end of the scale. The key counts as not
    // handled and no message is sent.
    if (dblNew == dblCurrent)
        return FALSE;

    CZaraAliveCheck alive(m_lifeline);
    // A key press is a complete change in itself, so the owner gets just the finish message. It
    // may put its own value into dblNew.
    FireTrackEvent(ZARA_ON_GAUGE_FINISH_TRACK, dblNew, kNoPoint);
    // Handled: a gauge its owner deleted takes the key with it.
    if (alive.IsGone())
        return TRUE;
    SetValue(dblNew, 0, 0, TRUE);
    if (alive.IsGone())
        return TRUE;
    NotifyValueChanged();
    return TRUE;
}

void CZaraGaugeImpl::FireClickEvent(const CZaraPoint& pt)
{
    CWnd* pWnd = GetOwner();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    // Accessibility events are raised only for a gauge that takes input, but the click message
    // below goes out for the others as well.
    if (g_globalData.m_bEnableAccessibility && IsInteractive()) {
        g_globalData.NotifyWinEvent(EVENT_OBJECT_STATECHANGE, pWnd->GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
        g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, pWnd->GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
    }
    // Receivers have to read both halves as signed 16-bit values to get negative coordinates back.
    const LPARAM lParam = MAKELPARAM(ClickWord(pt.x), ClickWord(pt.y));
    // Posted, not sent, so no handler runs inside this call and the gauge cannot be deleted by one
    // before it returns. The host window and its owner each get a copy.
    pWnd->PostMessage(ZARA_ON_GAUGE_CLICK, static_cast<WPARAM>(GetID()), lParam);
    CWnd* pOwner = pWnd->GetOwner();
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        pOwner->PostMessage(ZARA_ON_GAUGE_CLICK, static_cast<WPARAM>(GetID()), lParam);
}

// ---- geometry and labels for the drawing gauges

BOOL CZaraGaugeImpl::UpdateLayout(CZaraGraphicsManager*) { return FALSE; }

// No point has a value by default, so OnMouseDown starts a drag only in a derived gauge that
// overrides this.
BOOL CZaraGaugeImpl::GetValueFromPoint(const CZaraPoint&, double&, int, BOOL) { return FALSE; }

void CZaraGaugeImpl::FormatLabel(CString& strLabel, const CString& strFormat, double dblValue, int)
{
    // Formats come from saved documents too: one that would read anything
    // but the one double shows no label.
    if (!zara::IsAtMostOneDoubleFormat(strFormat)) {
        strLabel.Empty();
        return;
    }
    strLabel.Format(strFormat, dblValue);
}

CZaraSize CZaraGaugeImpl::GetTextSize(CZaraGraphicsManager* pGM, const CString& strText,
                                      const CZaraTextFormat& format)
{
    // Without a manager nothing can be measured, and the default size is returned.
    return pGM != NULL ? pGM->GetTextSize(strText, format, 0.0, FALSE) : CZaraSize();
}

void CZaraGaugeImpl::DrawTickMarkLabel(CZaraGraphicsManager* pGM, const CZaraTextFormat& format,
                                       const CZaraRect& rect, const CString& strText, double dblValue, int nScale,
                                       const CZaraBrush& brText)
{
    if (pGM == NULL)
        return;
    // RANGE_TEXT skips ranges without a text brush, so a range found here has a brush that can be
    // used as it is.
    const CZaraGaugeColoredRangeObject* pRange = GetColoredRangeByValue(dblValue, nScale, RANGE_TEXT);
    pGM->DrawText(strText, rect, format, pRange != NULL ? pRange->m_brText : brText);
}

// ---- helpers of the drawing gauges

double CZaraGaugeImpl::GetDrawRatio() const
{
    const CZaraSize& ratio = GetScaleRatio();
    // Line widths need a single factor: ratios of 1 and 2 give 1.5.
    return ratio.cx == ratio.cy ? ratio.cx : (ratio.cx + ratio.cy) / 2.0;
}

int CZaraGaugeImpl::RoundMajorTickStep(double dblStep)
{
    // Halves are rounded upwards, 2.5 to 3 and -2.5 to -2. Steps below 0.5 give 0, so a caller
    // that divides or loops by the result has to test for it.
    const double d = std::floor(dblStep + 0.5);
    // Tested before the clamp, because comparisons with NaN are false and would not bring it into
    // range.
    if (std::isnan(d))
        return 0;
    // An out-of-range double must not reach the cast, where the result would be undefined. Huge
    // steps end at INT_MAX or its negative.
    const double dblMax = static_cast<double>(INT_MAX);
    return static_cast<int>(std::min(std::max(d, -dblMax), dblMax));
}

void CZaraGaugeImpl::InitTextFormat(CZaraTextFormat& format)
{
    // Zeroed so that the format is built from defined contents even when the regular font does not
    // exist.
    LOGFONT lf = {};
    if (g_globalData.m_fontRegular.GetSafeHandle() != NULL)
        g_globalData.m_fontRegular.GetLogFont(&lf);
    format.CreateFromLogFont(lf);
    format.SetTextVerticalAlignment(2);
}

int CZaraGaugeImpl::AddPointerOnScale(CZaraGaugeDataObject* pNew, const CZaraGaugeDataObject& src, int nScale,
                                      BOOL bRedraw)
{
    const CZaraGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL) {
        // pNew belongs to this method from the call on. It is freed when the scale is missing, so
        // after -1 the caller must not use it again.
        delete pNew;
        return -1;
    }
    // Has to come first: it copies the scale index of src, which the next line replaces with the
    // requested one.
    pNew->CopyFrom(src);
    pNew->m_nScale = nScale;
    pNew->SetValue(pScale->m_dblStart);
    const int nIndex = AddData(pNew);
    if (bRedraw)
        Redraw();
    return nIndex;
}

void CZaraGaugeImpl::ChooseTickMarkBrushes(double dblValue, int nScale, const CZaraBrush& brFill,
                                           const CZaraBrush& brOutline, const CZaraBrush& brSetFill,
                                           const CZaraBrush& brSetOutline, const CZaraBrush*& pFill,
                                           const CZaraBrush*& pOutline) const
{
    // RANGE_TICKMARK accepts a range that has just one of the two tick mark brushes, so each is
    // still tested for itself below.
    const CZaraGaugeColoredRangeObject* pRange = GetColoredRangeByValue(dblValue, nScale, RANGE_TICKMARK);
    // The first non-empty brush wins: the range's, then the tick mark's own, then the colour
    // set's. Fill and outline are chosen apart, so a range with only an outline brush leaves the
    // fill to the others. The results point into the range or at the caller's arguments and are
    // valid only as long as those are.
    pFill = pRange != NULL && !pRange->m_brTickMark.IsEmpty() ? &pRange->m_brTickMark
            : !brFill.IsEmpty()                               ? &brFill
                                                              : &brSetFill;
    pOutline = pRange != NULL && !pRange->m_brTickMarkOutline.IsEmpty() ? &pRange->m_brTickMarkOutline
               : !brOutline.IsEmpty()                                    ? &brOutline
                                                                         : &brSetOutline;
}

void CZaraGaugeImpl::DrawPolygonPointer(CZaraGraphicsManager* pGM, const CZaraPointsArray& points,
                                        const CZaraPointsArray& shadowPoints, const CZaraBrush& brFill,
                                        const CZaraBrush& brOutline)
{
    const double r = GetDrawRatio();
    const int n = static_cast<int>(points.GetSize());
    // Drawn first so that the pointer lies on top of its shadow.
    if (pGM->HasFeature(FEATURE_POINTER_SHADOWS) && shadowPoints.GetSize() > 2)
        pGM->FillGeometry(CZaraPolygonGeometry(shadowPoints, TRUE, FALSE), m_brShadow);
    if (n > 2)
        pGM->FillGeometry(CZaraPolygonGeometry(points, TRUE, FALSE), brFill);
    // The outline is drawn edge by edge: four points give three lines here and the closing one
    // below. Two points are a single line and need no closing.
    for (int i = 0; i + 1 < n; ++i)
        pGM->DrawLine(points[i], points[i + 1], brOutline, r);
    if (n >= 3)
        pGM->DrawLine(points[n - 1], points[0], brOutline, r);
}

void CZaraGaugeImpl::DrawTickMarkCircle(CZaraGraphicsManager* pGM, const CZaraPoint& pt1, const CZaraPoint& pt2,
                                        double dblRadius, const CZaraBrush& brFill, const CZaraBrush& brOutline)
{
    const double r = GetDrawRatio();
    // The circle is centred halfway between the two ends of the tick mark.
    const CZaraEllipse ellipse(CZaraPoint((pt1.x + pt2.x) / 2.0, (pt1.y + pt2.y) / 2.0), dblRadius, dblRadius);
    pGM->FillEllipse(ellipse, brFill);
    pGM->DrawEllipse(ellipse, brOutline, r);
    // Without opacity support at ratio 1, a second circle one unit further in thickens the
    // outline.
    if (r == 1.0 && !pGM->HasFeature(CZaraGraphicsManager::FEATURE_OPACITY))
        pGM->DrawEllipse(CZaraEllipse(ellipse.point, dblRadius - 1.0, dblRadius - 1.0), brOutline, 1.0);
}

// Decides between the cached image and a new painting of the background, which bit 1 of dwFlags
// asks for. A result that is not NULL is the off-screen manager to draw with. NULL with bFailed
// FALSE means the background is done or was not asked for, and the caller goes on with the
// remaining flags; NULL with bFailed TRUE means the off-screen manager could not be made.
CZaraGraphicsManager* CZaraGaugeImpl::BeginCachedPaint(CZaraGraphicsManager* pGM, CZaraImage& imageCache,
                                                       DWORD& dwFlags, BOOL& bFailed)
{
    bFailed = FALSE;
    if (imageCache.IsNull()) {
        // An empty cache has nothing to show, so the gauge counts as changed whatever its state
        // was.
        SetDirty(TRUE, FALSE);
    } else if (!m_bIsDirty && (dwFlags & 1) != 0) {
        pGM->DrawImage(imageCache, m_rect.TopLeft());
        // The background is on screen now, and clearing the bit keeps the caller from painting it
        // again.
        dwFlags &= ~1u;
    }
    if ((dwFlags & 1) == 0)
        return NULL;
    CZaraGraphicsManager* pOffScreen = pGM->CreateOffScreenManager(m_rect, &imageCache);
    if (pOffScreen == NULL) {
        bFailed = TRUE;
        return NULL;
    }
    // Drawing into the image starts at its own corner: a gauge at (40, 30) moves to (0, 0) with
    // its size unchanged. This must follow the creation above, which needs the real position. The
    // old position is not kept here, so the caller has to save it before the call and restore it
    // afterwards.
    m_rect.OffsetRect(-m_rect.left, -m_rect.top);
    return pOffScreen;
}

// ---- scales

CZaraGaugeScaleObject* CZaraGaugeImpl::GetScale(int nScale) const
{
    // The scale methods below rest on this check: any index outside the list gives NULL, and they
    // then do nothing or return a fallback.
    return nScale >= 0 && nScale < m_arScales.GetSize() ? m_arScales[nScale] : NULL;
}

BOOL CZaraGaugeImpl::RemoveScale(int nScale, BOOL bRedraw)
{
    CZaraGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL)
        return FALSE;
    delete pScale;
    // Later scales move down by one index: with scale 0 removed, the former scale 1 answers to 0.
    m_arScales.RemoveAt(nScale);
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
    return TRUE;
}

void CZaraGaugeImpl::RemoveAllScales(BOOL bRedraw)
{
    DeleteAll(m_arScales);
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

double CZaraGaugeImpl::GetScaleStart(int nScale) const
{
    const CZaraGaugeScaleObject* p = GetScale(nScale);
    // A missing scale also gives 0, so callers that must tell the two apart should test GetScale.
    return p != NULL ? p->m_dblStart : 0.0;
}

double CZaraGaugeImpl::GetScaleFinish(int nScale) const
{
    const CZaraGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_dblFinish : 0.0;
}

double CZaraGaugeImpl::GetScaleStep(int nScale) const
{
    const CZaraGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_dblStep : 0.0;
}

void CZaraGaugeImpl::SetScaleStep(double dblStep, int nScale)
{
    CZaraGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return;
    // The sign is dropped, so Left still lowers the value in OnKeyboardDown and Right still raises
    // it.
    p->m_dblStep = std::fabs(dblStep);
    p->ResetShape();
    SetDirty(TRUE, FALSE);
}

CString CZaraGaugeImpl::GetTextLabelFormat(int nScale) const
{
    const CZaraGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_strLabelFormat : CString();
}

void CZaraGaugeImpl::SetTextLabelFormat(const CString& strFormat, int nScale)
{
    CZaraGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return;
    // Stored without a check; FormatLabel tests the format each time it is used.
    p->m_strLabelFormat = strFormat;
    SetDirty(TRUE, FALSE);
}

double CZaraGaugeImpl::GetTickMarkSize(BOOL bMajor, int nScale) const
{
    const CZaraGaugeScaleObject* p = GetScale(nScale);
    // Sizes and steps report a missing scale as -1, since 0 may be a real setting.
    if (p == NULL)
        return -1.0;
    return bMajor ? p->m_dblMajorTickMarkSize : p->m_dblMinorTickMarkSize;
}

void CZaraGaugeImpl::SetTickMarkSize(double dblSize, BOOL bMajor, int nScale)
{
    CZaraGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return;
    (bMajor ? p->m_dblMajorTickMarkSize : p->m_dblMinorTickMarkSize) = dblSize;
    p->ResetShape();
    SetDirty(TRUE, FALSE);
}

double CZaraGaugeImpl::GetMajorTickMarkStep(int nScale) const
{
    const CZaraGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_dblMajorTickMarkStep : -1.0;
}

void CZaraGaugeImpl::SetMajorTickMarkStep(double dblStep, int nScale)
{
    CZaraGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return;
    p->m_dblMajorTickMarkStep = dblStep;
    p->ResetShape();
    SetDirty(TRUE, FALSE);
}

// Generates a getter and a setter for one brush of a scale. A missing scale gives a default brush
// from the getter and is ignored by the setter. A brush changes no geometry, so the setter marks
// the gauge dirty without resetting the scale's shape.
#define ZARA_SCALE_BRUSH_ACCESSORS(Name, member)                                 \
    CZaraBrush CZaraGaugeImpl::Get##Name(int nScale) const                       \
    {                                                                            \
        const CZaraGaugeScaleObject* p = GetScale(nScale);                       \
        return p != NULL ? p->member : CZaraBrush();                             \
    }                                                                            \
    void CZaraGaugeImpl::Set##Name(const CZaraBrush& brush, int nScale)          \
    {                                                                            \
        CZaraGaugeScaleObject* p = GetScale(nScale);                             \
        if (p == NULL)                                                           \
            return;                                                              \
        p->member = brush;                                                       \
        SetDirty(TRUE, FALSE);                                                   \
    }

ZARA_SCALE_BRUSH_ACCESSORS(ScaleFillBrush, m_brFill)
ZARA_SCALE_BRUSH_ACCESSORS(ScaleOutlineBrush, m_brOutline)
ZARA_SCALE_BRUSH_ACCESSORS(ScaleTextBrush, m_brText)
#undef ZARA_SCALE_BRUSH_ACCESSORS

CZaraBrush CZaraGaugeImpl::GetScaleTickMarkBrush(BOOL bMajor, int nScale) const
{
    const CZaraGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return CZaraBrush();
    return bMajor ? p->m_brTickMarkMajor : p->m_brTickMarkMinor;
}

void CZaraGaugeImpl::SetScaleTickMarkBrush(const CZaraBrush& brush, BOOL bMajor, int nScale)
{
    CZaraGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return;
    (bMajor ? p->m_brTickMarkMajor : p->m_brTickMarkMinor) = brush;
    SetDirty(TRUE, FALSE);
}

CZaraBrush CZaraGaugeImpl::GetScaleTickMarkOutlineBrush(BOOL bMajor, int nScale) const
{
    const CZaraGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return CZaraBrush();
    return bMajor ? p->m_brTickMarkMajorOutline : p->m_brTickMarkMinorOutline;
}

void CZaraGaugeImpl::SetScaleTickMarkOutlineBrush(const CZaraBrush& brush, BOOL bMajor, int nScale)
{
    CZaraGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return;
    (bMajor ? p->m_brTickMarkMajorOutline : p->m_brTickMarkMinorOutline) = brush;
    SetDirty(TRUE, FALSE);
}

double CZaraGaugeImpl::GetScaleOffsetFromFrame(int nScale) const
{
    const CZaraGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_dblOffsetFromFrame : 0.0;
}

void CZaraGaugeImpl::SetScaleOffsetFromFrame(double dblOffset, int nScale)
{
    CZaraGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return;
    // The offset moves the scale's geometry, so the shape is reset, unlike with the brush setters.
    p->m_dblOffsetFromFrame = dblOffset;
    p->ResetShape();
}

int CZaraGaugeImpl::GetTickMarkStyle(BOOL bMajor, int nScale) const
{
    const CZaraGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return -1;
    return bMajor ? p->m_nMajorTickMarkStyle : p->m_nMinorTickMarkStyle;
}

void CZaraGaugeImpl::SetTickMarkStyle(int nStyle, BOOL bMajor, double dblSize, int nScale)
{
    CZaraGaugeScaleObject* p = GetScale(nScale);
    if (p == NULL)
        return;
    (bMajor ? p->m_nMajorTickMarkStyle : p->m_nMinorTickMarkStyle) = nStyle;
    // A negative size keeps the current one, so the style can be changed alone.
    if (dblSize >= 0.0)
        (bMajor ? p->m_dblMajorTickMarkSize : p->m_dblMinorTickMarkSize) = dblSize;
    SetDirty(TRUE, FALSE);
}

int CZaraGaugeImpl::GetMinorTickMarkPosition(int nScale) const
{
    const CZaraGaugeScaleObject* p = GetScale(nScale);
    return p != NULL ? p->m_nMinorTickMarkPosition : -1;
}

void CZaraGaugeImpl::SetMinorTickMarkPosition(int nPosition, int nScale)
{
    CZaraGaugeScaleObject* p = GetScale(nScale);
    // An unchanged position is left alone so that the gauge is not marked dirty for nothing.
    if (p == NULL || p->m_nMinorTickMarkPosition == nPosition)
        return;
    p->m_nMinorTickMarkPosition = nPosition;
    SetDirty(TRUE, FALSE);
}

// ---- coloured ranges and level bars

CZaraGaugeColoredRangeObject* CZaraGaugeImpl::GetColoredRange(int nRange) const
{
    return nRange >= 0 && nRange < m_arRanges.GetSize() ? m_arRanges[nRange] : NULL;
}

int CZaraGaugeImpl::AddColoredRange(double dblStart, double dblFinish, const CZaraBrush& brFill,
                                    const CZaraBrush& brOutline, int nScale, double dblStartWidth,
                                    double dblFinishWidth, double dblOffsetFromFrame, const CZaraBrush& brText,
                                    const CZaraBrush& brTickMarkOutline, const CZaraBrush& brTickMark,
                                    BOOL bRedraw)
{
    // The gauge owns the range until RemoveAllColoredRanges deletes it. The scale index is stored
    // without a check, and a range on a scale that does not exist simply matches no value looked
    // up on the others.
    CZaraGaugeColoredRangeObject* pRange = new CZaraGaugeColoredRangeObject;
    pRange->m_nScale = nScale;
    pRange->m_dblStartValue = dblStart;
    pRange->m_dblFinishValue = dblFinish;
    pRange->m_brFill = brFill;
    pRange->m_brOutline = brOutline;
    pRange->m_brTickMark = brTickMark;
    pRange->m_brTickMarkOutline = brTickMarkOutline;
    pRange->m_brText = brText;
    pRange->m_dblStartWidth = dblStartWidth;
    pRange->m_dblFinishWidth = dblFinishWidth;
    pRange->m_dblOffsetFromFrame = dblOffsetFromFrame;
    pRange->m_pOwner = this;
    const int nIndex = static_cast<int>(m_arRanges.Add(pRange));
    if (bRedraw)
        Redraw();
    return nIndex;
}

void CZaraGaugeImpl::RemoveAllColoredRanges(BOOL bRedraw)
{
    DeleteAll(m_arRanges);
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

// Returns the first match in the order of adding, so the earlier of two overlapping ranges wins.
// The flags pass over ranges that lack the wanted brush: with 0 to 50 without a text brush and 40
// to 60 with one, 45 finds the second under RANGE_TEXT and the first with no flags.
CZaraGaugeColoredRangeObject* CZaraGaugeImpl::GetColoredRangeByValue(double dblValue, int nScale, UINT nFlags) const
{
    for (INT_PTR i = 0; i < m_arRanges.GetSize(); ++i) {
        CZaraGaugeColoredRangeObject* pRange = m_arRanges[i];
        if (pRange->m_nScale != nScale || !pRange->Contains(dblValue))
            continue;
        if ((nFlags & RANGE_TEXT) != 0 && pRange->m_brText.IsEmpty())
            continue;
        // Skipped only when both tick mark brushes are empty. One of them is enough, and
        // ChooseTickMarkBrushes fills in the other.
        if ((nFlags & RANGE_TICKMARK) != 0 && pRange->m_brTickMark.IsEmpty() &&
            pRange->m_brTickMarkOutline.IsEmpty())
            continue;
        return pRange;
    }
    return NULL;
}

CZaraGaugeLevelBarObject* CZaraGaugeImpl::GetLevelBar(int nBar) const
{
    return nBar >= 0 && nBar < m_arLevelBars.GetSize() ? m_arLevelBars[nBar] : NULL;
}

int CZaraGaugeImpl::AddLevelBar(const CZaraBrush& brFill, const CZaraBrush& brOutline, const CZaraBrush& brValue,
                                int nScale, double dblWidth, double dblOffsetFromFrame, int nStyle, BOOL bRedraw)
{
    // Owned by the gauge, like the ranges. The returned index is the one SetLevelBarValue takes.
    CZaraGaugeLevelBarObject* pBar = new CZaraGaugeLevelBarObject;
    pBar->m_nScale = nScale;
    pBar->m_brFill = brFill;
    pBar->m_brOutline = brOutline;
    pBar->m_brValue = brValue;
    pBar->m_dblWidth = dblWidth;
    pBar->m_dblOffsetFromFrame = dblOffsetFromFrame;
    pBar->m_nStyle = nStyle;
    pBar->m_pOwner = this;
    const int nIndex = static_cast<int>(m_arLevelBars.Add(pBar));
    SetDirty(TRUE, bRedraw);
    return nIndex;
}

void CZaraGaugeImpl::RemoveAllLevelBars(BOOL bRedraw)
{
    // Pointers obtained earlier from GetLevelBar are invalid after this.
    DeleteAll(m_arLevelBars);
    SetDirty(TRUE, bRedraw);
}

void CZaraGaugeImpl::SetSubGaugeInfo(int nPos, const CZaraPoint& ptOffset, BOOL bAutoDestroy,
                                     CZaraVisualContainer* pContainer)
{
    m_nSubGaugePos = nPos;
    m_ptSubGaugeOffset = ptOffset;
    m_bIsAutoDestroy = bAutoDestroy;
    m_pParentContainer = pContainer;
    // Marks the position, offset and container above as in force.
    m_bIsSubGauge = TRUE;
}

void CZaraGaugeImpl::ClearSubGaugeInfo()
{
    // Only the mark is cleared. The position, offset and container keep their last values, so
    // m_bIsSubGauge has to be tested before they are used.
    m_bIsSubGauge = FALSE;
}

void CZaraGaugeImpl::SetToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescr)
{
    // NULL clears the text, and with an empty tooltip OnGetToolTip reports none. get_accName also
    // falls back to this text, so a change here can alter the accessible name.
    m_strToolTip = lpszToolTip != NULL ? lpszToolTip : _T("");
    m_strDescription = lpszDescr != NULL ? lpszDescr : _T("");
}
