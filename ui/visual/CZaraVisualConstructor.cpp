/*
 * Turns saved visual-info records back into live visual objects and puts them in a container.
 * Construct walks the container record, CreateVisualObject chooses a class for each element, and
 * an Apply method for that kind copies the saved fields into the new object. Gauges, diagram items
 * and hosted controls have their own Create and Apply pairs, while charts and diagram items are
 * reached through function tables that may be absent. The element name selects both the live class
 * and the record cast, so name, record type and object must agree. The Create methods hand back a
 * raw pointer the caller owns, or NULL when nothing could be made, and they call themselves again
 * for sub-gauges and tree-map groups. The Apply methods append scales, pointers, tiles and the
 * like without clearing old ones, so they expect a newly made object.
 */
#include "CZaraVisualConstructor.h"

#include <memory>
#include <vector>

#include "CZaraAnalogClock.h"
#include "CZaraCircularGaugePointer.h"
#include "CZaraCircularProgressIndicatorImpl.h"
#include "CZaraColorIndicatorImpl.h"
#include "CZaraKnob.h"
#include "CZaraKnobPointer.h"
#include "CZaraLinearGaugeImpl.h"
#include "CZaraLinearGaugePointer.h"
#include "CZaraVisualInfoXCircularPointer.h"
#include "CZaraVisualInfoXCircularScale.h"
#include "CZaraVisualInfoXElementAnalogClock.h"
#include "CZaraVisualInfoXElementCircular.h"
#include "CZaraVisualInfoXElementCircularProgress.h"
#include "CZaraVisualInfoXElementKnob.h"
#include "CZaraVisualInfoXElementLinear.h"
#include "CZaraVisualInfoXGaugeColoredRange.h"
#include "CZaraVisualInfoXGaugeLevelBar.h"
#include "CZaraVisualInfoXKnobPointer.h"
#include "CZaraVisualInfoXLinearPointer.h"
#include "CZaraGlobalUtils.h"
#include "CZaraImageGaugeImpl.h"
#include "CZaraNumericIndicatorImpl.h"
#include "CZaraStaticFrameImpl.h"
#include "CZaraSwitchImpl.h"
#include "CZaraTextGaugeImpl.h"
#include "CZaraVisualInfoXElementColor.h"
#include "CZaraVisualInfoXElementFrame.h"
#include "CZaraVisualInfoXElementImage.h"
#include "CZaraVisualInfoXElementNumeric.h"
#include "CZaraVisualInfoXElementSwitch.h"
#include "CZaraVisualInfoXElementText.h"
#include "CZaraImage.h"
#include "CZaraTagCloud.h"
#include "CZaraTreeMap.h"
#include "CZaraVisualContainer.h"
#include "CZaraVisualInfoXContainer.h"
#include "CZaraVisualInfoXElementTagCloud.h"
#include "CZaraVisualInfoXElementTreeMap.h"
#include "CZaraVisualInfoXElementWinUITiles.h"
#include "CZaraVisualInfoXTreeMapNode.h"
#include "CZaraWinUITile.h"
#include "CZaraWinUITiles.h"
#include "CZaraWinUITilesCaptionButton.h"
#include "CZaraWinUITilesGroupCaption.h"
#include "CZaraEditVisualObject.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridVisualObject.h"
#include "CZaraVisualInfoXDiagramElement.h"
#include "CZaraVisualInfoXElementChart.h"
#include "CZaraVisualInfoXElementControlEdit.h"
#include "CZaraVisualInfoXElementControlGrid.h"
#include "CZaraVisualInfoXElementControlHost.h"
#include "ZaraVisualInfoKinds.h"

namespace {

// An object of the named class when it derives from the base and can be
// made; NULL otherwise (the caller takes the base class).
CObject* CreateNamedObject(const CString& strClass, CRuntimeClass* pBase)
{
    // A record without a class name asks for the base class, so no lookup is made.
    if (strClass.IsEmpty())
        return NULL;
    CRuntimeClass* pClass = g_globalUtils.RuntimeClassFromName(strClass);
    // The derivation test is what makes the callers' static_cast from CObject valid.
    if (pClass == NULL || !pClass->IsDerivedFrom(pBase))
        return NULL;
    // CreateObject gives NULL for a class without dynamic creation and may throw when memory runs
    // out. Both end as NULL, so one failing class costs only its special behaviour: the caller
    // makes a base-class object and the rest of the load goes on.
    CObject* pObject = NULL;
    try {
        pObject = pClass->CreateObject();
    } catch (CException* pException) {
        // MFC exceptions are caught by pointer, and the handler that swallows one has to release
        // it through Delete.
        pException->Delete();
        pObject = NULL;
    }
    return pObject;
}

}  // namespace

CZaraVisualConstructor::CZaraVisualConstructor(const CZaraVisualInfo& info) : m_info(info) {}

CZaraVisualConstructor::~CZaraVisualConstructor() {}

// Returns how many records produced no object, not an error code. With five slots, one NULL and
// one a chart without a chart table, three objects are added and the result is 1: a NULL slot is
// skipped without being counted. Objects already in the container stay there, as nothing here
// removes them.
int CZaraVisualConstructor::Construct(CZaraVisualContainer& container)
{
    const CZaraVisualInfo::XContainer& record = m_info.GetContainer();
    // Every object is made before the container is touched; a record that
    // makes none (a kind whose library is not registered) is left out. Until
    // the container takes them the objects are freed here if anything throws.
    std::vector<std::unique_ptr<CZaraBaseVisualObject>> made;
    made.reserve(static_cast<size_t>(record.m_arElements.GetSize()));
    int nNotMade = 0;
    for (int i = 0; i < record.m_arElements.GetSize(); ++i) {
        const CZaraVisualInfo::XElement* pElement = record.m_arElements[i];
        if (pElement == NULL)
            continue;
        // The container goes along as the parent but does not hold the object yet. Of the kinds
        // made here only diagram items pass it on; gauges are created with NULL and hosted
        // controls ignore it.
        std::unique_ptr<CZaraBaseVisualObject> pObject(CreateVisualObject(*pElement, &container));
        if (pObject)
            made.push_back(std::move(pObject));
        else
            ++nNotMade;
    }

    CZaraVisualScrollBarColorTheme theme;
    theme.CopyFrom(record.m_ScrollBars.m_ColorTheme);
    // Enabling first makes the style and colours reach bars that end disabled.
    if (!record.m_ScrollBars.m_bIsEnabled)
        container.EnableScrollBars(TRUE, &theme, record.m_ScrollBars.m_nStyle);
    // For bars saved as enabled this is the only call; for disabled ones it is the second and sets
    // the final state.
    container.EnableScrollBars(record.m_ScrollBars.m_bIsEnabled, &theme, record.m_ScrollBars.m_nStyle);

    // pDiagram stays NULL both without the diagram table and when the table does not recognise the
    // container as a diagram. Either way the objects go in one by one through Add.
    const zara::visualinfo::DiagramKinds* pDiagrams = zara::visualinfo::GetDiagramKinds();
    CZaraDiagramVisualContainer* pDiagram = pDiagrams != NULL ? pDiagrams->pfnAsContainer(&container) : NULL;
    // A diagram takes its items before its connectors, each with its own
    // auto-destroy flag.
    if (pDiagram != NULL) {
        if (!made.empty()) {
            // The raw pointers are copied out completely before any object is released. Growing
            // the vector can throw, and up to that point the objects still belong to made; the
            // release loop itself cannot throw. Merging the two loops would lose that guarantee.
            std::vector<CZaraBaseVisualObject*> arObjects;
            arObjects.reserve(made.size());
            for (std::unique_ptr<CZaraBaseVisualObject>& pObject : made)
                arObjects.push_back(pObject.get());
            for (std::unique_ptr<CZaraBaseVisualObject>& pObject : made)
                pObject.release();
            // The whole batch goes over in one call, in record order, so that the diagram can sort
            // items from connectors itself.
            pDiagrams->pfnAddObjects(*pDiagram, arObjects.data(), static_cast<int>(arObjects.size()));
        }
    } else {
        // Each object is released only as it is handed over, so if one Add throws, those not yet
        // reached are still freed by made.
        for (std::unique_ptr<CZaraBaseVisualObject>& pObject : made)
            container.Add(pObject.release(), TRUE);
    }
    container.SetDrawDynamicObjectsOnTop(record.m_bDrawDynamicObjectsOnTop);
    // An empty saved rectangle leaves the container where it is and at its present size.
    if (!record.m_Rect.IsRectEmpty())
        container.SetRect(CZaraRect(record.m_Rect), TRUE, FALSE);
    container.SetFillBrush(record.m_brFill);
    container.SetOutlineBrush(record.m_brOutline);
    return nNotMade;
}

// Makes and fills one object in two stages. Tag cloud, tree map, tiles and chart are recognised by
// element name; the remaining records are sorted by their C++ type into the gauge, diagram and
// control families, whose own Create methods then look at the name. The caller owns the result,
// and NULL means the record is of no kind that can be made now.
CZaraBaseVisualObject* CZaraVisualConstructor::CreateVisualObject(const CZaraVisualInfo::XElement& record,
                                                                  CZaraVisualContainer* pParent)
{
    const CString& strName = record.GetElementName();
    CZaraBaseVisualObject* pObject = NULL;
    if (strName == CZaraVisualInfo::XElementTagCloud::s_szTypeName)
        pObject = new CZaraTagCloud;
    else if (strName == CZaraVisualInfo::XElementTreeMap::s_szTypeName)
        pObject = new CZaraTreeMap;
    else if (strName == CZaraVisualInfo::XElementWinUITiles::s_szTypeName)
        pObject = new CZaraWinUITiles;
    // ApplyObjectInfo tests the same element name again to find its branch, so a kind added to the
    // chain above needs a branch there too.
    if (pObject != NULL) {
        ApplyObjectInfo(*pObject, record);
        return pObject;
    }
    // A chart record ends here in every case. Without the chart table, or if the table makes no
    // chart, the result is NULL and Construct counts the record as not made.
    if (strName == CZaraVisualInfo::XElementChart::s_szTypeName) {
        const zara::visualinfo::ChartKinds* pCharts = zara::visualinfo::GetChartKinds();
        pObject = pCharts != NULL ? pCharts->pfnNewChart() : NULL;
        if (pObject != NULL)
            ApplyObjectInfo(*pObject, record);
        return pObject;
    }
    // A gauge record with a name CreateGauge does not know still goes there and comes back as
    // NULL; it is not offered to the other families.
    if (const auto* pGaugeRecord = dynamic_cast<const CZaraVisualInfo::XGaugeElement*>(&record))
        return CreateGauge(*pGaugeRecord, NULL);
    if (const auto* pDiagramRecord = dynamic_cast<const CZaraVisualInfo::XDiagramElement*>(&record))
        return CreateDiagramItem(*pDiagramRecord, pParent);
    if (const auto* pControlRecord = dynamic_cast<const CZaraVisualInfo::XControlElement*>(&record))
        return CreateControl(*pControlRecord, pParent);
    return NULL;
}

// The constructor passes itself to the table so that the diagram code can call back into the Apply
// methods for the parts it shares with other objects.
CZaraBaseVisualObject* CZaraVisualConstructor::CreateDiagramItem(const CZaraVisualInfo::XDiagramElement& record,
                                                                 CZaraVisualContainer* pParent)
{
    const zara::visualinfo::DiagramKinds* pDiagrams = zara::visualinfo::GetDiagramKinds();
    return pDiagrams != NULL ? pDiagrams->pfnCreateItem(*this, record, pParent) : NULL;
}

// Without the diagram table this does nothing, and the item keeps the state it had.
void CZaraVisualConstructor::ApplyDiagramInfo(CZaraDiagramVisualObject& item,
                                              const CZaraVisualInfo::XDiagramElement& record)
{
    if (const zara::visualinfo::DiagramKinds* pDiagrams = zara::visualinfo::GetDiagramKinds())
        pDiagrams->pfnApplyInfo(*this, item, record);
}

// Two saved names work together here: the element name picks the host object, and the runtime
// class name picks the window class that the host is given. An unknown element name gives NULL; an
// unknown window class only loses the special class.
CZaraWndHostVisualObject* CZaraVisualConstructor::CreateControl(const CZaraVisualInfo::XControlElement& record,
                                                                CZaraVisualContainer*)
{
    CRuntimeClass* pClass = NULL;
    if (!record.m_strRTCControlName.IsEmpty())
        pClass = g_globalUtils.RuntimeClassFromName(record.m_strRTCControlName);
    const CString& strName = record.GetElementName();
    CZaraWndHostVisualObject* pHost = NULL;
    // Passes the saved class on only when it derives from the window class this kind of host works
    // with. A class derived from CWnd but not from CZaraEdit is accepted for a plain control host,
    // yet becomes NULL for an edit host.
    auto fitting = [pClass](CRuntimeClass* pBase) { return pClass != NULL && pClass->IsDerivedFrom(pBase) ? pClass : NULL; };
    if (strName == CZaraVisualInfo::XElementControlHost::s_szTypeName)
        pHost = new CZaraWndHostVisualObject(NULL, fitting(RUNTIME_CLASS(CWnd)));
    else if (strName == CZaraVisualInfo::XElementControlEdit::s_szTypeName)
        pHost = new CZaraEditVisualObject(NULL, fitting(RUNTIME_CLASS(CZaraEdit)));
    else if (strName == CZaraVisualInfo::XElementControlGrid::s_szTypeName)
        pHost = new CZaraGridVisualObject(NULL, fitting(RUNTIME_CLASS(CZaraGridCtrl)));
    if (pHost != NULL)
        ApplyControlInfo(*pHost, record);
    return pHost;
}

// Host and record must be of the same kind. The branch is chosen by the host's runtime class and
// the record is then cast without a further test; CreateControl meets this by choosing both from
// one element name.
void CZaraVisualConstructor::ApplyControlInfo(CZaraWndHostVisualObject& host,
                                              const CZaraVisualInfo::XControlElement& record)
{
    ApplyBaseInfo(host, record);
    host.SetTextFormat(record.m_TextFormat);
    // Edit and grid hosts derive from the plain host class, so they are tested first and the last
    // branch takes whatever host is left. A new host kind with its own record needs its test above
    // that branch.
    if (CZaraEditVisualObject* pEdit = DYNAMIC_DOWNCAST(CZaraEditVisualObject, &host)) {
        const auto& r = static_cast<const CZaraVisualInfo::XElementControlEdit&>(record);
        pEdit->SetColors(r.m_clrBackground, r.m_clrText, r.m_clrPrompt, r.m_clrBorder, r.m_clrBorderFocused);
        pEdit->SetText(r.m_strText);
    } else if (CZaraGridVisualObject* pGrid = DYNAMIC_DOWNCAST(CZaraGridVisualObject, &host)) {
        pGrid->SetColorTheme(static_cast<const CZaraVisualInfo::XElementControlGrid&>(record).m_Colors);
    } else {
        const auto& r = static_cast<const CZaraVisualInfo::XElementControlHost&>(record);
        host.SetColors(r.m_clrBackground, r.m_clrText, r.m_clrBorder, r.m_clrHighlighted, r.m_clrTextHighlighted);
    }
}

namespace {

// A format read from a record counts only with a family and a size.
BOOL IsUsableFormat(const CZaraTextFormat& format)
{
    // Only a size of exactly zero is refused, so a negative size still counts. When this is FALSE,
    // the callers leave the gauge with the text format it already has.
    return !format.GetFontFamily().IsEmpty() && format.GetFontSize() != 0.0f;
}

// The scale settings every kind shares, after the range (and angles).
void ApplyScale(CZaraGaugeImpl& gauge, const CZaraVisualInfo::XGaugeScale& r, int i)
{
    // Scale i must exist before this runs: the callers use scale 0 or the index that AddScale has
    // just returned.
    gauge.SetScaleStep(r.m_dblStep, i);
    gauge.SetTextLabelFormat(r.m_strLabelFormat, i);
    // In the tick mark setters the flag says which set is meant: FALSE for the minor marks, TRUE
    // for the major ones. Flag and record field have to change together.
    gauge.SetTickMarkStyle(r.m_nMinorTickMarkStyle, FALSE, r.m_dblMinorTickMarkSize, i);
    gauge.SetTickMarkStyle(r.m_nMajorTickMarkStyle, TRUE, r.m_dblMajorTickMarkSize, i);
    gauge.SetMinorTickMarkPosition(r.m_nMinorTickMarkPosition, i);
    gauge.SetMajorTickMarkStep(r.m_dblMajorTickMarkStep, i);
    gauge.SetScaleFillBrush(r.m_brFill, i);
    gauge.SetScaleOutlineBrush(r.m_brOutline, i);
    gauge.SetScaleTextBrush(r.m_brText, i);
    gauge.SetScaleTickMarkBrush(r.m_brTickMarkMinor, FALSE, i);
    gauge.SetScaleTickMarkOutlineBrush(r.m_brTickMarkMinorOutline, FALSE, i);
    gauge.SetScaleTickMarkBrush(r.m_brTickMarkMajor, TRUE, i);
    gauge.SetScaleTickMarkOutlineBrush(r.m_brTickMarkMajorOutline, TRUE, i);
    gauge.SetScaleOffsetFromFrame(r.m_dblOffsetFromFrame, i);
}

// Run this after the scales are in place, because each range and bar names its scale by
// m_nScaleID.
void ApplyRangesAndBars(CZaraGaugeImpl& gauge, const CZaraVisualInfo::XGaugeElement& record)
{
    for (INT_PTR i = 0; i < record.m_arRanges.GetSize(); ++i) {
        const CZaraVisualInfo::XGaugeColoredRange& r = *record.m_arRanges[i];
        gauge.AddColoredRange(r.m_dblStartValue, r.m_dblFinishValue, r.m_brFill, r.m_brOutline, r.m_nScaleID,
                              r.m_dblStartWidth, r.m_dblFinishWidth, r.m_dblOffsetFromFrame, r.m_brText,
                              r.m_brTickMarkOutline, r.m_brTickMark, FALSE);
    }
    for (INT_PTR i = 0; i < record.m_arLevelBars.GetSize(); ++i) {
        const CZaraVisualInfo::XGaugeLevelBar& b = *record.m_arLevelBars[i];
        gauge.AddLevelBar(b.m_brFill, b.m_brOutline, b.m_brValue, b.m_nScaleID, b.m_dblWidth, b.m_dblOffsetFromFrame,
                          b.m_nStyle, FALSE);
        // AddLevelBar takes no value, so the value follows in a second call. The bar is addressed
        // by its record index, which relies on the gauge having no level bars before this loop.
        gauge.SetLevelBarValue(b.m_dblValue, static_cast<int>(i), 0, FALSE);
    }
}

template <class TRecord>
BOOL IsRecordOf(const CZaraVisualInfo::XGaugeElement& record)
{
    // The record type has to be fixed at compile time for dynamic_cast. Making it a template
    // parameter gives one plain function per type, whose address can stand in the table below.
    return dynamic_cast<const TRecord*>(&record) != NULL;
}

// Whether the record's kind is one the gauge can take: ApplyGaugeInfo casts
// both by the record's name, and the operation is open to any caller.
BOOL IsGaugeOfRecord(const CZaraGaugeImpl& gauge, const CZaraVisualInfo::XGaugeElement& record)
{
    typedef CZaraVisualInfo V;
    // Each row ties an element name to the live class and the record class that ApplyGaugeInfo
    // will cast to. A gauge kind needs a row here as well as its branches in CreateGauge and
    // ApplyGaugeInfo; without the row its settings are never applied.
    const struct {
        LPCWSTR lpszName;
        CRuntimeClass* pGaugeClass;
        BOOL (*pfnIsRecord)(const CZaraVisualInfo::XGaugeElement&);
    } kinds[] = {
        {V::XElementCircular::s_szTypeName, RUNTIME_CLASS(CZaraCircularGaugeImpl), IsRecordOf<V::XElementCircular>},
        {V::XElementKnob::s_szTypeName, RUNTIME_CLASS(CZaraKnob), IsRecordOf<V::XElementKnob>},
        {V::XElementAnalogClock::s_szTypeName, RUNTIME_CLASS(CZaraAnalogClock), IsRecordOf<V::XElementAnalogClock>},
        {V::XElementCircularProgress::s_szTypeName, RUNTIME_CLASS(CZaraCircularProgressIndicatorImpl),
         IsRecordOf<V::XElementCircularProgress>},
        {V::XElementLinear::s_szTypeName, RUNTIME_CLASS(CZaraLinearGaugeImpl), IsRecordOf<V::XElementLinear>},
        {V::XElementNumeric::s_szTypeName, RUNTIME_CLASS(CZaraNumericIndicatorImpl), IsRecordOf<V::XElementNumeric>},
        {V::XElementColor::s_szTypeName, RUNTIME_CLASS(CZaraColorIndicatorImpl), IsRecordOf<V::XElementColor>},
        {V::XElementText::s_szTypeName, RUNTIME_CLASS(CZaraTextGaugeImpl), IsRecordOf<V::XElementText>},
        {V::XElementImage::s_szTypeName, RUNTIME_CLASS(CZaraImageGaugeImpl), IsRecordOf<V::XElementImage>},
        {V::XElementSwitch::s_szTypeName, RUNTIME_CLASS(CZaraSwitchImpl), IsRecordOf<V::XElementSwitch>},
        {V::XElementFrame::s_szTypeName, RUNTIME_CLASS(CZaraStaticFrameImpl), IsRecordOf<V::XElementFrame>},
    };
    const CString& strName = record.GetElementName();
    for (const auto& kind : kinds) {
        // The first row with the right name decides, and no later row is tried. A knob record
        // offered to a plain circular gauge gives FALSE, since that gauge is no CZaraKnob.
        // IsKindOf also accepts classes derived from the one in the row.
        if (strName == kind.lpszName)
            return gauge.IsKindOf(kind.pGaugeClass) && kind.pfnIsRecord(record);
    }
    return FALSE;
}

}  // namespace

// Makes an empty gauge for the record's element name and has ApplyGaugeInfo fill it. It also
// serves nested gauges, since ApplyGaugeInfo calls it for every sub-gauge record. NULL means the
// name is not a gauge name known here.
CZaraGaugeImpl* CZaraVisualConstructor::CreateGauge(const CZaraVisualInfo::XGaugeElement& record, CZaraVisualContainer*)
{
    const CString& strName = record.GetElementName();
    CZaraGaugeImpl* pGauge = NULL;
    // Constructor arguments in this chain are only starting values. The black given to the text
    // gauge, for example, is replaced by the record's m_brText when the gauge is filled.
    if (strName == CZaraVisualInfo::XElementCircular::s_szTypeName)
        pGauge = new CZaraCircularGaugeImpl;
    else if (strName == CZaraVisualInfo::XElementKnob::s_szTypeName)
        pGauge = new CZaraKnob;
    else if (strName == CZaraVisualInfo::XElementAnalogClock::s_szTypeName)
        pGauge = new CZaraAnalogClock;
    else if (strName == CZaraVisualInfo::XElementCircularProgress::s_szTypeName)
        pGauge = new CZaraCircularProgressIndicatorImpl;
    else if (strName == CZaraVisualInfo::XElementLinear::s_szTypeName)
        pGauge = new CZaraLinearGaugeImpl;
    else if (strName == CZaraVisualInfo::XElementNumeric::s_szTypeName)
        pGauge = new CZaraNumericIndicatorImpl(0);
    else if (strName == CZaraVisualInfo::XElementColor::s_szTypeName)
        pGauge = new CZaraColorIndicatorImpl;
    else if (strName == CZaraVisualInfo::XElementText::s_szTypeName)
        pGauge = new CZaraTextGaugeImpl(NULL, CZaraColor(0.0, 0.0, 0.0, 1.0));
    else if (strName == CZaraVisualInfo::XElementImage::s_szTypeName)
        pGauge = new CZaraImageGaugeImpl;
    else if (strName == CZaraVisualInfo::XElementSwitch::s_szTypeName)
        pGauge = new CZaraSwitchImpl;
    else if (strName == CZaraVisualInfo::XElementFrame::s_szTypeName)
        pGauge = new CZaraStaticFrameImpl;
    if (pGauge != NULL)
        ApplyGaugeInfo(*pGauge, record);
    return pGauge;
}

// Applies the settings common to all gauges first and then those of one kind: static gauges, the
// circular family, circular progress, linear, or numeric. Scales, pointers, ranges, bars and
// sub-gauges are added to what is there, so a gauge that has been filled before would collect them
// twice.
void CZaraVisualConstructor::ApplyGaugeInfo(CZaraGaugeImpl& gauge, const CZaraVisualInfo::XGaugeElement& record)
{
    // A mismatched pair is turned away before anything is written, so the gauge is left untouched,
    // its name and rectangle included.
    if (!IsGaugeOfRecord(gauge, record))
        return;
    ApplyBaseInfo(gauge, record);
    gauge.SetInteractive(record.m_bIsInteractive);
    gauge.SetToolTip(record.m_strToolTip, record.m_strDescription);
    gauge.SetFrameSize(record.m_nFrameSize);
    gauge.SetDirty(TRUE, FALSE);
    const CString& strName = record.GetElementName();

    // Static gauges share the back brushes, opacity and draw flags, which are set before the
    // details of each kind. The record cast relies on IsGaugeOfRecord having confirmed the
    // record's own class above.
    if (CZaraStaticGaugeImpl* pStatic = DYNAMIC_DOWNCAST(CZaraStaticGaugeImpl, &gauge)) {
        const auto& rs = static_cast<const CZaraVisualInfo::XStaticGaugeElement&>(record);
        pStatic->SetFillBrush(rs.m_brBack);
        pStatic->SetOutlineBrush(rs.m_brBackOutline);
        pStatic->SetOpacity(rs.m_dblOpacity, FALSE);
        pStatic->SetDrawFlags(rs.m_dwDrawFlags, FALSE);
        if (strName == CZaraVisualInfo::XElementColor::s_szTypeName) {
            const auto& r = static_cast<const CZaraVisualInfo::XElementColor&>(record);
            CZaraColorIndicatorImpl& lamp = static_cast<CZaraColorIndicatorImpl&>(gauge);
            lamp.SetColor(r.m_Colors.m_brFill, r.m_Colors.m_brOutline);
            lamp.SetStyle(r.m_nStyle);
            lamp.SetStretched(r.m_bStretched);
        } else if (strName == CZaraVisualInfo::XElementText::s_szTypeName) {
            const auto& r = static_cast<const CZaraVisualInfo::XElementText&>(record);
            CZaraTextGaugeImpl& text = static_cast<CZaraTextGaugeImpl&>(gauge);
            text.SetTextBrush(r.m_brText);
            if (IsUsableFormat(r.m_TextFormat))
                text.SetTextFormat(r.m_TextFormat);
            // SetText takes a brush as well as the text, so the saved brush is passed again to
            // keep the text in its saved colour.
            text.SetText(r.m_strText, r.m_brText, FALSE);
        } else if (strName == CZaraVisualInfo::XElementImage::s_szTypeName) {
            const auto& r = static_cast<const CZaraVisualInfo::XElementImage&>(record);
            CZaraImageGaugeImpl& picture = static_cast<CZaraImageGaugeImpl&>(gauge);
            picture.SetImageAlign(r.m_nHorzAlign, r.m_nVertAlign, r.m_bAspectRatio, FALSE);
            // Starts from a copy of the gauge's present image, because ApplyImageInfo skips
            // whatever the record leaves at zero or empty. Those settings then survive, and the
            // finished copy is put back in one call.
            CZaraImage image(picture.GetImage());
            ApplyImageInfo(image, r.m_Image);
            picture.SetImage(image, FALSE);
        } else if (strName == CZaraVisualInfo::XElementSwitch::s_szTypeName) {
            const auto& r = static_cast<const CZaraVisualInfo::XElementSwitch&>(record);
            CZaraSwitchImpl& toggle = static_cast<CZaraSwitchImpl&>(gauge);
            // The switch's fields are assigned directly instead of through setters, so the gauge
            // has to be marked dirty by hand once the last one is written.
            toggle.m_colors = r.m_Colors;
            toggle.m_nStyle = r.m_nStyle;
            toggle.m_textFormat = r.m_TextFormat;  // even an empty one
            toggle.m_strLabelOff = r.m_strLabelOff;
            toggle.m_strLabelOn = r.m_strLabelOn;
            toggle.m_bDrawLabel = r.m_bDrawLabel;
            toggle.m_bOn = r.m_bValue;
            toggle.SetDirty(TRUE, FALSE);
        } else if (strName == CZaraVisualInfo::XElementFrame::s_szTypeName) {
            const auto& r = static_cast<const CZaraVisualInfo::XElementFrame&>(record);
            CZaraStaticFrameImpl& frame = static_cast<CZaraStaticFrameImpl&>(gauge);
            frame.SetStrokeStyle(r.m_StrokeStyle, FALSE);
            // This is the frame record's own m_dblFrameSize, a separate field from the
            // m_nFrameSize applied to every gauge above.
            frame.SetFrameSize(r.m_dblFrameSize);
            frame.SetCornerRadius(r.m_dblRadius);
        }
        // No static gauge goes past this point, so the name tests below concern the other gauges
        // only.
        return;
    }

    // Knob and clock go through the circular branch because their records and live classes can be
    // treated as circular ones. The two flags mark the places where they differ.
    const BOOL bKnob = strName == CZaraVisualInfo::XElementKnob::s_szTypeName;
    const BOOL bClock = strName == CZaraVisualInfo::XElementAnalogClock::s_szTypeName;
    if (strName == CZaraVisualInfo::XElementCircular::s_szTypeName || bKnob || bClock) {
        const auto& r = static_cast<const CZaraVisualInfo::XElementCircular&>(record);
        CZaraCircularGaugeImpl& circular = static_cast<CZaraCircularGaugeImpl&>(gauge);
        // The colours are replaced through a reference, which tells the gauge nothing, hence the
        // explicit SetDirty after it. The linear and numeric branches do the same.
        circular.GetColors() = r.m_Colors;
        circular.SetDirty(TRUE, FALSE);
        if (IsUsableFormat(r.m_TextFormat))
            circular.SetTextFormat(r.m_TextFormat);
        circular.SetCapSize(r.m_dblCapSize);
        // The shape area is restored only on a plain circular gauge whose scale is not outside the
        // frame; for knobs and clocks the saved value is not used.
        if (!bKnob && !bClock && !circular.IsScaleOutsideFrame())
            circular.SetShapeArea(r.m_bShapeArea);
        for (INT_PTR d = 0; d < r.m_arScales.GetSize(); ++d) {
            const auto& sc = static_cast<const CZaraVisualInfo::XCircularScale&>(*r.m_arScales[d]);
            // A gauge is taken to have scale 0 from the start, so the first record reshapes it and
            // only later ones add a scale. Three records lead to two AddScale calls; adding for
            // the first as well would leave an unconfigured scale in front.
            const int i = d == 0 ? 0 : circular.AddScale();
            // A closed scale is given by its start angle alone, so the saved finish angle is not
            // used for it. An open scale needs both angles, set after its range.
            if (sc.m_bClosed) {
                circular.SetClosedRange(sc.m_dblStart, sc.m_dblFinish, sc.m_dblStartAngle, sc.m_bDrawLastTickMark,
                                        sc.m_bAnimationThroughStart, i);
            } else {
                circular.SetRange(sc.m_dblStart, sc.m_dblFinish, i);
                circular.SetScaleAngles(sc.m_dblStartAngle, sc.m_dblFinishAngle, i);
            }
            ApplyScale(circular, sc, i);
            circular.SetRotateLabels(sc.m_bRotateLabels, i);
            circular.SetEquidistantLabels(sc.m_bEquidistantLabels, i);
        }
        if (bKnob) {
            // A knob has one pointer: the first record's.
            if (r.m_arPointers.GetSize() > 0) {
                const auto& p = static_cast<const CZaraVisualInfo::XKnobPointer&>(*r.m_arPointers[0]);
                // The saved offset, width and style go in through the pointer's constructor. The
                // scale is fixed at 0 whatever scale the record names.
                CZaraKnobPointer pointer(p.m_dblOffsetCenter, p.m_dblWidth, p.m_nStyle);
                pointer.m_nScale = 0;
                pointer.m_brFill = p.m_brFill;
                pointer.m_brOutline = p.m_brOutline;
                static_cast<CZaraKnob&>(gauge).SetPointer(pointer, FALSE);
                // The value belongs to pointer 0 and is set once that pointer is in its final
                // form.
                gauge.SetValue(p.m_dblValue, 0, 0, FALSE);
            }
        } else {
            // Counts the pointers that are modified in place rather than added. A plain circular
            // gauge has one: of three records, the first changes pointer 0 and the other two are
            // added. For a clock it equals the number of records, so a clock never gains hands
            // through AddPointer.
            const INT_PTR nBuiltIn = bClock ? r.m_arPointers.GetSize() : 1;
            // A new clock shows seconds: two hands are a clock saved without
            // its second hand, three or more one with it.
            if (bClock && nBuiltIn >= 2)
                static_cast<CZaraAnalogClock&>(gauge).EnableSecondHand(nBuiltIn >= 3);
            for (INT_PTR d = 0; d < r.m_arPointers.GetSize(); ++d) {
                const auto& p = static_cast<const CZaraVisualInfo::XCircularPointer&>(*r.m_arPointers[d]);
                CZaraCircularGaugePointer pointer(p.m_nStyle, p.m_dblSize, p.m_dblWidth, p.m_bExtraLen);
                pointer.m_nScale = -1;
                pointer.m_brFill = p.m_brFill;
                pointer.m_brOutline = p.m_brOutline;
                // Only added pointers receive the saved scale ID, as a separate argument of
                // AddPointer.
                if (d < nBuiltIn)
                    circular.ModifyPointer(static_cast<int>(d), pointer, FALSE);
                else
                    circular.AddPointer(pointer, p.m_nScaleID, FALSE);
                // A clock's saved hand values are not restored, as they would put the hands back
                // where they stood at saving. For other gauges record d and pointer d are the
                // same, which holds while the gauge starts with a single pointer.
                if (!bClock)
                    gauge.SetValue(p.m_dblValue, static_cast<int>(d), 0, FALSE);
            }
        }
        ApplyRangesAndBars(gauge, record);
        CZaraAnalogClock* pClock = bClock ? static_cast<CZaraAnalogClock*>(&gauge) : NULL;
        // The index counts sub-gauge records, not the gauges made from them. On gauges that are no
        // clock it is -1, which the loop counter never reaches.
        const int nDateIndex = bClock ? static_cast<const CZaraVisualInfo::XElementAnalogClock&>(record).m_nDateIndex : -1;
        BOOL bDateSet = FALSE;
        for (INT_PTR d = 0; d < r.m_arSubGauges.GetSize(); ++d) {
            const CZaraVisualInfo::XGaugeElement& sr = *r.m_arSubGauges[d];
            // The sub-gauge comes back fully built, with any sub-gauges of its own. One that
            // cannot be made is left out, but d still counts it: with a date index of 2, the third
            // record stays the date even if the first made nothing.
            CZaraGaugeImpl* pSub = CreateGauge(sr, NULL);
            if (pSub == NULL)
                continue;
            // CreateGauge has already applied the record's rectangle, yet only its width and
            // height matter here; the place inside the parent comes from m_nPos and the offset.
            circular.AddSubGauge(pSub, sr.m_nPos, CZaraSize(sr.m_Rect.Width(), sr.m_Rect.Height()),
                                 CZaraPoint(sr.m_ptOffset.x, sr.m_ptOffset.y), TRUE);
            if (pClock != NULL && !bDateSet && d == nDateIndex) {
                // Only a numeric indicator can serve as the clock's date. A gauge of another kind
                // at this index stays an ordinary sub-gauge, and the clock is given no date
                // indicator.
                if (CZaraNumericIndicatorImpl* pDate = DYNAMIC_DOWNCAST(CZaraNumericIndicatorImpl, pSub)) {
                    pClock->SetDateIndicator(pDate);
                    bDateSet = TRUE;
                }
            }
        }
        return;
    }

    if (strName == CZaraVisualInfo::XElementCircularProgress::s_szTypeName) {
        const auto& r = static_cast<const CZaraVisualInfo::XElementCircularProgress&>(record);
        CZaraCircularProgressIndicatorImpl& progress = static_cast<CZaraCircularProgressIndicatorImpl&>(gauge);
        progress.SetColors(r.m_ProgressColors);
        // The options go in before the test below, which reads the marquee setting back from the
        // indicator.
        progress.SetOptions(r.m_Settings);
        // A marquee indicator gets no saved range, step or value. For the others the range is set
        // before the value that is measured against it.
        if (!progress.GetOptions().m_bMarquee) {
            progress.SetRange(r.m_dblStart, r.m_dblFinish);
            progress.SetStep(r.m_dblStep);
            progress.SetValue(r.m_dblValue);
        }
        progress.SetText(r.m_strValue);
        return;
    }

    if (strName == CZaraVisualInfo::XElementLinear::s_szTypeName) {
        const auto& r = static_cast<const CZaraVisualInfo::XElementLinear&>(record);
        CZaraLinearGaugeImpl& linear = static_cast<CZaraLinearGaugeImpl&>(gauge);
        linear.GetColors() = r.m_Colors;
        linear.SetDirty(TRUE, FALSE);
        if (IsUsableFormat(r.m_TextFormat))
            linear.SetTextFormat(r.m_TextFormat);
        linear.SetVertical(r.m_bVertical);
        for (INT_PTR d = 0; d < r.m_arScales.GetSize(); ++d) {
            const CZaraVisualInfo::XGaugeScale& sc = *r.m_arScales[d];
            // As in the circular branch, the first record reuses scale 0 and only later records
            // add one.
            const int i = d == 0 ? 0 : linear.AddScale();
            linear.SetRange(sc.m_dblStart, sc.m_dblFinish, i);
            ApplyScale(linear, sc, i);
        }
        // Unlike the circular gauge, no pointer counts as built in: every record is added. The
        // value then goes to the index AddPointer returns, which need not equal d.
        for (INT_PTR d = 0; d < r.m_arPointers.GetSize(); ++d) {
            const auto& p = static_cast<const CZaraVisualInfo::XLinearPointer&>(*r.m_arPointers[d]);
            CZaraLinearGaugePointer pointer(p.m_nStyle, p.m_dblSize, p.m_dblWidth, p.m_nPosition);
            pointer.m_nScale = -1;
            pointer.m_brFill = p.m_brFill;
            pointer.m_brOutline = p.m_brOutline;
            const int nIndex = linear.AddPointer(pointer, p.m_nScaleID, FALSE);
            gauge.SetValue(p.m_dblValue, nIndex, 0, FALSE);
        }
        ApplyRangesAndBars(gauge, record);
        return;
    }

    if (strName == CZaraVisualInfo::XElementNumeric::s_szTypeName) {
        const auto& r = static_cast<const CZaraVisualInfo::XElementNumeric&>(record);
        CZaraNumericIndicatorImpl& numeric = static_cast<CZaraNumericIndicatorImpl&>(gauge);
        numeric.SetStyle(r.m_nStyle);
        numeric.GetColors() = r.m_Colors;
        if (IsUsableFormat(r.m_TextFormat))
            numeric.SetTextFormat(r.m_TextFormat);
        // Cell count, decimals and the drawing flags are plain fields written directly, so
        // SetDirty follows. The value is set last, when the layout it is shown in is complete.
        numeric.m_nCells = r.m_nCells;
        numeric.m_nDecimals = r.m_nDecimals;
        numeric.m_nSeparatorWidth = r.m_nSeparatorWidth;
        numeric.m_bDrawSign = r.m_bSign;
        numeric.m_bDrawDecimalPoint = r.m_bDecimalPoint;
        numeric.m_bDrawLeadingZeros = r.m_bLeadingZeros;
        numeric.SetDirty(TRUE, FALSE);
        numeric.SetValue(r.m_dblValue, FALSE);
    }
}

// The part shared by gauges, controls, tag cloud, tree map and tiles. Their Apply methods call it
// ahead of their own settings, so a kind can still override something set here.
void CZaraVisualConstructor::ApplyBaseInfo(CZaraBaseVisualObject& object, const CZaraVisualInfo::XElement& record)
{
    object.SetName(record.m_ID.m_strName);
    object.SetID(static_cast<int>(record.m_ID.m_nValue));
    object.SetRect(CZaraRect(record.m_Rect), FALSE);
    object.SetVisible(record.m_bIsVisible);
    // In Construct a diagram goes by this flag for each item it takes, so it has to be set before
    // the object is handed over.
    object.m_bIsAutoDestroy = record.m_bIsAutoDestroy;
    object.SetEnabled(record.m_bIsEnabled);
}

// Puts a saved image description onto an existing image. Values left at zero or empty mean not set
// and leave the image as it was, which lets the image gauge pass in a copy of its present image.
void CZaraVisualConstructor::ApplyImageInfo(CZaraImage& image, const CZaraVisualInfo::XImage& record)
{
    image.SetMapTo3DColors(record.m_bMapTo3D);
    // One number holds three adjustments, told apart by range. 0.8 calls MakeDarker(0.8), 1.3
    // calls MakeLighter with 0.3, and 2.5 calls MakePale with 0.5. The upper bounds are inclusive,
    // so 1.0 still goes to MakeDarker and 2.0 to MakeLighter. Zero or a negative number changes
    // nothing.
    const double r = record.m_dblLightRatio;
    if (r > 0.0 && r <= 1.0)
        image.MakeDarker(r);
    else if (r > 1.0 && r <= 2.0)
        image.MakeLighter(r - 1.0);
    else if (r > 2.0)
        image.MakePale(r - 2.0);
    const CZaraColor& clr = record.m_clrTheme;
    // Only a colour with all four parts zero means no theme colour. Opaque black has an alpha
    // above zero and is therefore applied.
    if (clr.r != 0.0 || clr.g != 0.0 || clr.b != 0.0 || clr.a != 0.0)
        image.SetThemeColor(clr);
    // One dimension other than zero is enough for the size to be passed on, with the other still
    // zero.
    if (record.m_sizeDest.cx != 0.0 || record.m_sizeDest.cy != 0.0)
        image.SetDestSize(record.m_sizeDest);
    // A resource ID takes precedence, and the path is looked at only when the ID is zero. An empty
    // type is passed as NULL, not as an empty string. With neither ID nor path the image keeps the
    // source it had.
    if (record.m_ID.m_nValue != 0)
        image.Load(record.m_ID.m_nValue, record.m_strType.IsEmpty() ? NULL : static_cast<LPCWSTR>(record.m_strType));
    else if (!record.m_strPath.IsEmpty())
        image.SetPath(record.m_strPath);
}

// The settings shared by group captions, caption buttons and tiles. Each caller applies it before
// loading the item's custom properties.
void CZaraVisualConstructor::ApplyWinUIBaseInfo(CZaraWinUIBaseObject& item,
                                                const CZaraVisualInfo::XWinUIBaseElement& record)
{
    item.SetName(record.m_strName);
    item.SetToolTip(record.m_strToolTip);
    item.SetDescription(record.m_strDescription);
    item.SetTextColor(record.m_clrText);
    item.SetVisible(record.m_bVisible);
    if (!record.m_strViewRTCName.IsEmpty()) {
        // Kept as named; CreateView refuses a class that is no window.
        CRuntimeClass* pClass = g_globalUtils.RuntimeClassFromName(record.m_strViewRTCName);
        // If the saved class name cannot be resolved, only the view is dropped, with its ID and
        // text; the item keeps all its other settings.
        if (pClass != NULL)
            item.SetView(pClass, record.m_nViewID, record.m_strViewText);
    }
}

// Builds a leaf or a whole group with everything beneath it, calling itself once for each child
// record. The caller owns the returned node until it is added to a group or map. NULL gives NULL.
CZaraBaseTreeMapNode* CZaraVisualConstructor::CreateTreeMapNode(const CZaraVisualInfo::XTreeMapData* pRecord)
{
    if (pRecord == NULL)
        return NULL;
    // Any name other than the group's makes a leaf, which takes only value and label from the
    // record. The test also guards the cast to the group record that follows.
    if (pRecord->m_strName != CZaraVisualInfo::XTreeMapGroup::s_szTypeName)
        return new CZaraTreeMapNode(pRecord->m_dblValue, pRecord->m_strLabel);
    const CZaraVisualInfo::XTreeMapGroup* pGroupRecord = static_cast<const CZaraVisualInfo::XTreeMapGroup*>(pRecord);
    CZaraTreeMapGroup* pGroup = new CZaraTreeMapGroup(pRecord->m_brFill, pRecord->m_strLabel,
                                                      CZaraColor(static_cast<UINT>(0xFFFFFF), 1.0), NULL, 0);
    // A group saved with the inherit margin (-1, -1) inherits again; any
    // other negative margin is none.
    const CZaraSize sizeInherit(-1.0, -1.0);
    // The pair is compared as a whole, so -1 on one side alone is not the inherit mark. (-1, -1)
    // is passed on unchanged, (-1, 4) becomes (0, 4), and (-3, -3) becomes (0, 0).
    if (pRecord->m_szMargin == sizeInherit)
        pGroup->SetMargin(sizeInherit);
    else
        pGroup->SetMargin(CZaraSize(pRecord->m_szMargin.cx < 0.0 ? 0.0 : pRecord->m_szMargin.cx,
                                    pRecord->m_szMargin.cy < 0.0 ? 0.0 : pRecord->m_szMargin.cy));
    pGroup->SetCaptionTextBrush(pGroupRecord->m_brText);
    pGroup->SetCaptionTextFormat(pGroupRecord->m_TextFormat);
    for (int i = 0; i < pGroupRecord->m_arNodes.GetSize(); ++i) {
        // A NULL child record yields no node and is passed over. A child that was made goes to the
        // group and is not freed here.
        if (CZaraBaseTreeMapNode* pChild = CreateTreeMapNode(pGroupRecord->m_arNodes[i]))
            pGroup->AddChild(pChild);
    }
    return pGroup;
}

// Fills an object that already exists. For tag cloud, tree map, chart and tiles the object must be
// of the kind the record names, since it is cast, or passed on, by name alone. Gauge, diagram and
// control pairs are checked at run time, and a pair that does not match changes nothing.
void CZaraVisualConstructor::ApplyObjectInfo(CZaraBaseVisualObject& object, const CZaraVisualInfo::XElement& record)
{
    const CString& strName = record.GetElementName();
    if (strName == CZaraVisualInfo::XElementTagCloud::s_szTypeName) {
        const auto& r = static_cast<const CZaraVisualInfo::XElementTagCloud&>(record);
        CZaraTagCloud& cloud = static_cast<CZaraTagCloud&>(object);
        ApplyBaseInfo(object, record);
        cloud.SetSortOrder(r.m_nSortOrder);
        cloud.SetSortDescending(r.m_bSortDescending);
        cloud.SetMaxWeight(r.m_nMaxWeight);
        cloud.SetFontSizeStep(r.m_dblFontSizeStep);
        cloud.SetHorzMargin(r.m_szMargin.cx);
        cloud.SetVertMargin(r.m_szMargin.cy);
        cloud.SetTextFormat(r.m_TextFormat);
        cloud.SetFillBrush(r.m_brFill);
        cloud.SetTextColor(r.m_clrText);
        cloud.SetHighlightedTextColor(r.m_clrTextHighlighted);
        for (int i = 0; i < r.m_arDataObjects.GetSize(); ++i) {
            const CZaraVisualInfo::XTagCloudData* pData = r.m_arDataObjects[i];
            if (pData == NULL)
                continue;
            // The cloud takes the element over in Add, so it is not freed here. The highlighted
            // text colour is no constructor argument and is set before the element goes in.
            CZaraTagCloudElement* pElement = new CZaraTagCloudElement(pData->m_strLabel, pData->m_dblValue,
                                                                      pData->m_clrText, pData->m_brFill,
                                                                      pData->m_clrBorder);
            pElement->SetHighlightedTextColor(pData->m_clrTextHighlighted);
            cloud.Add(pElement);
        }
        return;
    }

    if (strName == CZaraVisualInfo::XElementTreeMap::s_szTypeName) {
        const auto& r = static_cast<const CZaraVisualInfo::XElementTreeMap&>(record);
        CZaraTreeMap& map = static_cast<CZaraTreeMap&>(object);
        ApplyBaseInfo(object, record);
        map.SetLayoutType(r.m_nLayoutType);
        // The root record stands for the map itself and gets no live group of its own: its margin
        // and brush become the map's group margin and border.
        map.SetGroupMargin(r.m_Root.m_szMargin);
        map.SetBorderBrush(r.m_Root.m_brFill);
        for (int i = 0; i < r.m_Root.m_arNodes.GetSize(); ++i) {
            CZaraBaseTreeMapNode* pNode = CreateTreeMapNode(r.m_Root.m_arNodes[i]);
            // A leaf directly under the root fails the downcast and is freed. A NULL record fails
            // it too, and deleting NULL does nothing.
            if (CZaraTreeMapGroup* pGroup = DYNAMIC_DOWNCAST(CZaraTreeMapGroup, pNode))
                map.AddGroup(pGroup);
            else
                delete pNode;  // the root holds groups only
        }
        return;
    }

    if (strName == CZaraVisualInfo::XElementChart::s_szTypeName) {
        // The base settings are not applied here, so the chart function is handed the constructor
        // along with object and record. Without the table the object stays as it was.
        if (const zara::visualinfo::ChartKinds* pCharts = zara::visualinfo::GetChartKinds())
            pCharts->pfnApplyChart(*this, object, static_cast<const CZaraVisualInfo::XElementChart&>(record));
        return;
    }
    // Every kind not yet handled is dealt with inside this block and returns from it; only tiles
    // continue below.
    if (strName != CZaraVisualInfo::XElementWinUITiles::s_szTypeName) {
        CZaraGaugeImpl* pGauge = DYNAMIC_DOWNCAST(CZaraGaugeImpl, &object);
        const auto* pGaugeRecord = dynamic_cast<const CZaraVisualInfo::XGaugeElement*>(&record);
        // Object and record must both be gauges. If just one of them is, the pair is tried as a
        // diagram item and then as a control, each with the same two-sided test.
        if (pGauge != NULL && pGaugeRecord != NULL) {
            ApplyGaugeInfo(*pGauge, *pGaugeRecord);
            return;
        }
        const zara::visualinfo::DiagramKinds* pDiagrams = zara::visualinfo::GetDiagramKinds();
        CZaraDiagramVisualObject* pItem = pDiagrams != NULL ? pDiagrams->pfnAsItem(&object) : NULL;
        const auto* pDiagramRecord = dynamic_cast<const CZaraVisualInfo::XDiagramElement*>(&record);
        if (pItem != NULL && pDiagramRecord != NULL) {
            ApplyDiagramInfo(*pItem, *pDiagramRecord);
            return;
        }
        CZaraWndHostVisualObject* pHost = DYNAMIC_DOWNCAST(CZaraWndHostVisualObject, &object);
        const auto* pControlRecord = dynamic_cast<const CZaraVisualInfo::XControlElement*>(&record);
        if (pHost != NULL && pControlRecord != NULL)
            ApplyControlInfo(*pHost, *pControlRecord);
        return;
    }
    const auto& r = static_cast<const CZaraVisualInfo::XElementWinUITiles&>(record);
    CZaraWinUITiles& tiles = static_cast<CZaraWinUITiles&>(object);
    ApplyBaseInfo(object, record);
    tiles.SetHorizontalLayout(r.m_bHorizontalLayout);
    tiles.SetRoundedShapes(r.m_bRoundedShapes);
    tiles.SetHorzMargin(r.m_szMargin.cx);
    tiles.SetVertMargin(r.m_szMargin.cy);
    tiles.SetSquareSize(r.m_szSquare);
    tiles.SetFillBrush(r.m_brFill, FALSE);
    tiles.SetCaptionForegroundColor(r.m_clrCaption, FALSE);
    tiles.SetCaption(r.m_strCaption, r.m_dblCaptionHeight);
    // Begins with an empty image, so the tiles get custom badge glyphs only if the record names a
    // resource or a path. SetCustomBadgeGlyphs is called in either case.
    CZaraImage imageBadges;
    ApplyImageInfo(imageBadges, r.m_BadgeCustomImage);
    tiles.SetCustomBadgeGlyphs(imageBadges);
    tiles.EnableDragAndDrop(r.m_bTilesDnD);
    tiles.EnableNavigationBackButton(r.m_bNavigationButton, r.m_pNavigationButtonClass);

    for (int i = 0; i < r.m_arGroupCaptions.GetSize(); ++i) {
        const CZaraVisualInfo::XWinUIGroupCaption* p = r.m_arGroupCaptions[i];
        // The tiles object makes the caption for the group number itself and returns it for
        // further settings, so there is nothing to add or free here. A refused caption is skipped
        // together with its saved properties.
        CZaraWinUITilesGroupCaption* pCaption =
            tiles.SetGroupCaption(p->m_nGroup, p->m_strName, p->m_clrText, p->m_bClickable, p->m_brFill,
                                  p->m_brOutline);
        if (pCaption == NULL)
            continue;
        ApplyWinUIBaseInfo(*pCaption, *p);
        // Custom properties are loaded after the standard fields, so a derived class reads them
        // with the rest already in place. OnAfterLoad comes last, even when there were none.
        if (!p->m_strCustomProps.IsEmpty())
            pCaption->LoadCustomProps(p->m_strCustomProps);
        pCaption->OnAfterLoad();
    }

    for (int i = 0; i < r.m_arCaptionButtons.GetSize(); ++i) {
        const CZaraVisualInfo::XWinUICaptionButton* p = r.m_arCaptionButtons[i];
        // A button whose saved class is missing, does not derive from the button class or cannot
        // be created becomes a plain CZaraWinUITilesCaptionButton, so the number of buttons always
        // matches the record.
        CObject* pObject = CreateNamedObject(p->m_strRTCName, RUNTIME_CLASS(CZaraWinUITilesCaptionButton));
        CZaraWinUITilesCaptionButton* pButton =
            pObject != NULL ? static_cast<CZaraWinUITilesCaptionButton*>(pObject) : new CZaraWinUITilesCaptionButton(0);
        ApplyWinUIBaseInfo(*pButton, *p);
        pButton->SetCommandID(p->m_nCmdID);
        // The record holds one description; ApplyWinUIBaseInfo passed it to SetDescription, and
        // the button's description text gets the same string.
        pButton->SetDescriptionText(p->m_strDescription);
        CZaraImage image;
        ApplyImageInfo(image, p->m_Image);
        pButton->SetImage(image);
        // The button joins the tiles before its custom properties load and OnAfterLoad runs, so
        // derived code in those calls finds it already in place. Tiles follow the same order
        // below.
        tiles.AddCaptionButton(pButton);
        if (!p->m_strCustomProps.IsEmpty())
            pButton->LoadCustomProps(p->m_strCustomProps);
        pButton->OnAfterLoad();
    }

    for (int i = 0; i < r.m_arTiles.GetSize(); ++i) {
        const CZaraVisualInfo::XWinUITile* p = r.m_arTiles[i];
        CObject* pObject = CreateNamedObject(p->m_strRTCName, RUNTIME_CLASS(CZaraWinUITile));
        CZaraWinUITile* pTile = NULL;
        // A tile made from its class name comes from the default constructor, so the values the
        // other branch passes as arguments are set one at a time. A new constructor argument has
        // to be added on both sides.
        if (pObject != NULL) {
            pTile = static_cast<CZaraWinUITile*>(pObject);
            pTile->SetName(p->m_strName);
            pTile->SetTextColor(p->m_clrText);
            pTile->SetType(p->m_nType);
            pTile->SetBorderColor(p->m_clrBorder);
            pTile->SetFillBrush(p->m_brFill);
            // The highlighted brush is reset to a default one, so a derived class that sets its
            // own in its constructor does not keep it.
            pTile->SetHighlightedBrush(CZaraBrush());
        } else {
            pTile = new CZaraWinUITile(p->m_strName, p->m_nType, p->m_clrText, p->m_brFill, p->m_clrBorder);
        }
        // This sets the name and text colour a second time, with the same values, whichever way
        // the tile was made.
        ApplyWinUIBaseInfo(*pTile, *p);
        pTile->SetBorderWidth(p->m_dblBorderWidth);
        pTile->SetBadgeGlyph(p->m_nBadgeGlyph);
        pTile->SetBadgeNumber(p->m_nBadgeNumber);
        pTile->SetCustomBadgeGlyph(p->m_nBadgeCustomNumber);
        pTile->SetHeader(p->m_strHeader);
        pTile->SetText(p->m_strText);
        pTile->SetImportance(p->m_nImportance);
        CZaraImage image;
        ApplyImageInfo(image, p->m_Image);
        pTile->SetImage(image, FALSE, 1000, p->m_bImageStretch);
        // The tile goes under its saved group number, the same numbering the captions above used.
        // From here on it belongs to the tiles object.
        tiles.AddTile(pTile, p->m_nGroup);
        if (!p->m_strCustomProps.IsEmpty())
            pTile->LoadCustomProps(p->m_strCustomProps);
        pTile->OnAfterLoad();
    }
}
