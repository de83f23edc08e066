/*
 * Copies the state of a visual container and its objects into the records of a CZaraVisualInfo.
 * Collect puts the container at scale one, CollectContainer walks its objects, and CollectElement
 * finds an object's kind by runtime class, passing gauges and hosted controls on to CollectGauge
 * and CollectControl. Charts and diagram items go through function tables that may be absent. New
 * records are handed up as pointers, and the caller adds them to its array or, on NULL, leaves the
 * object out. Flags decide whether bulk data such as tiles, tree nodes and cloud tags is copied.
 */
#include "CZaraVisualCollector.h"

#include "CZaraAnalogClock.h"
#include "CZaraCircularGaugePointer.h"
#include "CZaraCircularProgressIndicatorImpl.h"
#include "CZaraColorIndicatorImpl.h"
#include "CZaraGaugeColoredRangeObject.h"
#include "CZaraGaugeLevelBarObject.h"
#include "CZaraKnob.h"
#include "CZaraKnobPointer.h"
#include "CZaraLinearGaugeImpl.h"
#include "CZaraLinearGaugePointer.h"
#include "CZaraVisualInfoXCircularColoredRange.h"
#include "CZaraVisualInfoXCircularPointer.h"
#include "CZaraVisualInfoXCircularScale.h"
#include "CZaraVisualInfoXElementAnalogClock.h"
#include "CZaraVisualInfoXElementCircular.h"
#include "CZaraVisualInfoXElementCircularProgress.h"
#include "CZaraVisualInfoXElementKnob.h"
#include "CZaraVisualInfoXElementLinear.h"
#include "CZaraVisualInfoXGaugeLevelBar.h"
#include "CZaraVisualInfoXKnobPointer.h"
#include "CZaraVisualInfoXLinearColoredRange.h"
#include "CZaraVisualInfoXLinearPointer.h"
#include "CZaraVisualInfoXLinearScale.h"
#include "CZaraGaugeImpl.h"
#include "CZaraImage.h"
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
#include "CZaraWinUITilesNavigationButton.h"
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

// The class name of an object of a derived class; empty for the base.
CString DerivedClassName(const CObject& object, CRuntimeClass* pBase)
{
    // An empty name stands for the stock class itself. A tile of a class CMyTile yields "CMyTile",
    // while a plain CZaraWinUITile yields an empty string, so a record names a class just when it
    // differs from the base.
    CRuntimeClass* pClass = object.GetRuntimeClass();
    return pClass == pBase ? CString() : CString(pClass->m_lpszClassName);
}

// The fields every scale kind shares.
void CollectScale(const CZaraGaugeImpl& gauge, int i, CZaraVisualInfo::XGaugeScale& scale)
{
    // Fills what circular and linear scales have in common; i is the scale's index in the gauge.
    // The BOOL in the tick mark getters picks the major marks when TRUE and the minor ones when
    // FALSE, as the paired fields show.
    scale.m_dblStart = gauge.GetScaleStart(i);
    scale.m_dblFinish = gauge.GetScaleFinish(i);
    scale.m_dblStep = gauge.GetScaleStep(i);
    scale.m_strLabelFormat = gauge.GetTextLabelFormat(i);
    scale.m_dblMinorTickMarkSize = gauge.GetTickMarkSize(FALSE, i);
    scale.m_dblMajorTickMarkSize = gauge.GetTickMarkSize(TRUE, i);
    scale.m_dblMajorTickMarkStep = gauge.GetMajorTickMarkStep(i);
    scale.m_brFill = gauge.GetScaleFillBrush(i);
    scale.m_brOutline = gauge.GetScaleOutlineBrush(i);
    scale.m_brText = gauge.GetScaleTextBrush(i);
    scale.m_brTickMarkMinor = gauge.GetScaleTickMarkBrush(FALSE, i);
    scale.m_brTickMarkMajor = gauge.GetScaleTickMarkBrush(TRUE, i);
    scale.m_brTickMarkMinorOutline = gauge.GetScaleTickMarkOutlineBrush(FALSE, i);
    scale.m_brTickMarkMajorOutline = gauge.GetScaleTickMarkOutlineBrush(TRUE, i);
    scale.m_dblOffsetFromFrame = gauge.GetScaleOffsetFromFrame(i);
    scale.m_nMinorTickMarkStyle = gauge.GetTickMarkStyle(FALSE, i);
    scale.m_nMajorTickMarkStyle = gauge.GetTickMarkStyle(TRUE, i);
    scale.m_nMinorTickMarkPosition = gauge.GetMinorTickMarkPosition(i);
}

// Coloured ranges (of the record's range kind) and level bars.
template <class TRange>
void CollectRangesAndBars(const CZaraGaugeImpl& gauge, CZaraVisualInfo::XGaugeElement& record)
{
    // TRange is the record class for the gauge's kind, circular or linear, and needs the fields
    // set below. m_nScaleID carries the scale's number over unchanged; it still fits because the
    // scale loops in CollectGauge record the scales in order and skip none.
    for (int i = 0; i < gauge.GetColoredRangesCount(); ++i) {
        const CZaraGaugeColoredRangeObject* r = gauge.GetColoredRange(i);
        TRange* pRange = new TRange;
        pRange->m_nScaleID = r->m_nScale;
        pRange->m_dblStartValue = r->m_dblStartValue;
        pRange->m_dblFinishValue = r->m_dblFinishValue;
        pRange->m_brFill = r->m_brFill;
        pRange->m_brOutline = r->m_brOutline;
        pRange->m_brTickMark = r->m_brTickMark;
        pRange->m_brTickMarkOutline = r->m_brTickMarkOutline;
        pRange->m_brText = r->m_brText;
        pRange->m_dblStartWidth = r->m_dblStartWidth;
        pRange->m_dblFinishWidth = r->m_dblFinishWidth;
        pRange->m_dblOffsetFromFrame = r->m_dblOffsetFromFrame;
        record.m_arRanges.Add(pRange);
    }
    // Level bars use one record class for both gauge kinds, so TRange plays no part here.
    for (int i = 0; i < gauge.GetLevelBarsCount(); ++i) {
        const CZaraGaugeLevelBarObject* b = gauge.GetLevelBar(i);
        CZaraVisualInfo::XGaugeLevelBar* pBar = new CZaraVisualInfo::XGaugeLevelBar;
        pBar->m_nScaleID = b->m_nScale;
        pBar->m_brFill = b->m_brFill;
        pBar->m_brOutline = b->m_brOutline;
        pBar->m_brValue = b->m_brValue;
        pBar->m_dblValue = b->GetValue();
        pBar->m_dblWidth = b->m_dblWidth;
        pBar->m_dblOffsetFromFrame = b->m_dblOffsetFromFrame;
        pBar->m_nStyle = b->m_nStyle;
        record.m_arLevelBars.Add(pBar);
    }
}

// The container at scale one with its owner's drawing off, for as long as
// it lives.
class UnscaledScope {
public:
    // The ratio is copied before it is changed, as the destructor needs the old one. Drawing goes
    // off before the scale is set, so the owner does not paint the container at its temporary
    // size.
    explicit UnscaledScope(CZaraVisualContainer& container)
        : m_container(container), m_sizeRatio(container.GetScaleRatio()), m_pWnd(container.GetOwner())
    {
        // An owner without a window handle is treated as no owner, since there is no window to
        // send WM_SETREDRAW to.
        if (m_pWnd != NULL && m_pWnd->GetSafeHwnd() == NULL)
            m_pWnd = NULL;
        if (m_pWnd != NULL)
            m_pWnd->SendMessage(WM_SETREDRAW, FALSE);
        m_container.SetScaleRatio(CZaraSize(1.0, 1.0));
    }
    // Undoes the constructor in reverse: the old scale first, then drawing. The handle is tested
    // again because the window may have been destroyed during the walk.
    ~UnscaledScope()
    {
        m_container.SetScaleRatio(m_sizeRatio);
        if (m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL)
            m_pWnd->SendMessage(WM_SETREDRAW, TRUE);
    }
    // A copy would restore the scale and the drawing a second time, so copying is ruled out.
    UnscaledScope(const UnscaledScope&) = delete;
    UnscaledScope& operator=(const UnscaledScope&) = delete;

private:
    CZaraVisualContainer& m_container;
    // Held by value, so the SetScaleRatio call in the constructor cannot change it.
    const CZaraSize m_sizeRatio;
    CWnd* m_pWnd;
};

}  // namespace

CZaraVisualCollector::CZaraVisualCollector(CZaraVisualInfo& info, DWORD dwFlags) : m_info(info), m_dwFlags(dwFlags) {}

CZaraVisualCollector::~CZaraVisualCollector() {}

void CZaraVisualCollector::Collect(CZaraVisualContainer& container)
{
    // Even when the walk throws (an application's own data, or memory),
    // the owner redraws again and the container keeps its scale.
    const UnscaledScope unscaled(container);
    // The named scope object lives to the end of this function, so rectangles are read at ratio
    // 1.0; an unnamed temporary would restore the scale before the walk began.
    CollectContainer(container, m_info.GetContainer());
}

// Appends to m_arElements without emptying it first, so a record that already holds elements keeps
// them. Objects are taken in container order, and an index with no object is passed over.
void CZaraVisualCollector::CollectContainer(CZaraVisualContainer& container, CZaraVisualInfo::XContainer& record)
{
    record.m_bDrawDynamicObjectsOnTop = container.IsDrawDynamicObjectsOnTop();
    record.m_Rect = CRect(container.GetRect().ToRect());
    record.m_brFill = container.GetFillBrush();
    record.m_brOutline = container.GetOutlineBrush();
    record.m_ScrollBars.m_bIsEnabled = container.IsScrollBarsEnabled();
    // Both bars share the style and theme; the second one is read.
    record.m_ScrollBars.m_nStyle = container.GetHorzScrollBar().GetStyle();
    record.m_ScrollBars.m_ColorTheme.CopyFrom(container.GetHorzScrollBar().GetColorTheme());

    // Element rectangles are stored relative to the container's corner. With the container at
    // (100, 50), an object at (120, 80)-(220, 180) is recorded as (20, 30)-(120, 130). An empty
    // container rectangle leaves them as they are.
    const CPoint ptOrigin = record.m_Rect.IsRectEmpty() ? CPoint(0, 0) : record.m_Rect.TopLeft();
    for (int i = 0; i < container.GetCount(); ++i) {
        const CZaraBaseVisualObject* pObject = container.GetAt(i);
        if (pObject == NULL)
            continue;
        CZaraVisualInfo::XElement* pRecord = CollectElement(*pObject);
        // An object of no known kind has no record: it is left out.
        if (pRecord == NULL)
            continue;
        // Applies to top-level objects; sub-gauges recorded inside a circular gauge keep the
        // rectangle CollectBaseElement read.
        pRecord->m_Rect.OffsetRect(-ptOrigin);
        record.m_arElements.Add(pRecord);
    }
}

// Common start of the records that stand for a visual object. The rectangle is taken as the object
// gives it; CollectContainer shifts it afterwards.
void CZaraVisualCollector::CollectBaseElement(const CZaraBaseVisualObject& object, CZaraVisualInfo::XElement& record)
{
    record.m_ID.m_strName = object.GetName();
    record.m_ID.m_nValue = static_cast<UINT>(object.GetID());
    record.m_bIsVisible = object.IsVisible();
    record.m_bIsEnabled = object.IsEnabled();
    record.m_bIsAutoDestroy = object.IsAutoDestroy();
    record.m_Rect = CRect(object.GetRect().ToRect());
}

void CZaraVisualCollector::CollectImage(const CZaraImage& image, CZaraVisualInfo::XImage& record)
{
    if ((m_dwFlags & COLLECT_TREE_MAP_NODES) == 0)
        return;
    record.m_ID.m_nValue = image.GetResourceID();
    const LPCWSTR lpszType = image.GetResourceType();
    // A predefined resource type such as RT_BITMAP is a small integer carried in a pointer, not
    // text. IS_INTRESOURCE tells the two apart; an integer type must not be read as a string, so
    // it is recorded as empty, just like a missing type.
    record.m_strType = lpszType != NULL && !IS_INTRESOURCE(lpszType) ? CString(lpszType) : CString();
    record.m_strPath = image.GetPath();
    record.m_sizeIcon = image.GetIconSize();
    record.m_bAlphaIcon = image.IsIconAlpha();
    record.m_bIgnoreAlphaBitmap = image.IsIgnoreAlpha();
    record.m_bMapTo3D = image.IsMapTo3DColors();
    record.m_dblLightRatio = image.GetColorEffect();
    record.m_clrTheme = image.GetThemeColor();
    record.m_sizeDest = image.GetDestSize();
}

// Shared by caption buttons, group captions and tiles. Callers add their own fields afterwards and
// may overwrite one set here, as caption buttons do with the description.
void CZaraVisualCollector::CollectWinUIBaseElement(CZaraWinUIBaseObject& item,
                                                   CZaraVisualInfo::XWinUIBaseElement& record)
{
    record.m_strName = item.GetName();
    record.m_strToolTip = item.GetToolTip();
    record.m_strDescription = item.GetDescription();
    record.m_clrText = item.GetTextColor();
    record.m_bVisible = item.IsVisible();
    // An item without a view class leaves m_strViewRTCName as the record made it.
    if (item.GetViewClass() != NULL)
        record.m_strViewRTCName = CString(item.GetViewClass()->m_lpszClassName);
    record.m_nViewID = item.GetViewID();
    // An item named Mail with no view title is recorded with the view text Mail.
    record.m_strViewText = item.GetViewTitle().IsEmpty() ? item.GetName() : item.GetViewTitle();
    item.SaveCustomProps(record.m_strCustomProps);
}

// Copies a tree map node and, for a group, everything below it by recursion. A group labelled A
// holding leaves of 3 and 5 becomes one XTreeMapGroup with two XTreeMapNode records in the same
// order. A NULL node gives NULL, which the callers skip.
CZaraVisualInfo::XTreeMapData* CZaraVisualCollector::CollectTreeMapNode(const CZaraBaseTreeMapNode* pNode)
{
    if (pNode == NULL)
        return NULL;
    const CZaraTreeMapGroup* pGroup = DYNAMIC_DOWNCAST(CZaraTreeMapGroup, const_cast<CZaraBaseTreeMapNode*>(pNode));
    // Not a group, so it is a leaf, and its value and label are kept. For a group no value is
    // recorded.
    if (pGroup == NULL) {
        CZaraVisualInfo::XTreeMapNode* pRecord = new CZaraVisualInfo::XTreeMapNode;
        pRecord->m_dblValue = pNode->GetValue();
        pRecord->m_strLabel = pNode->GetLabel();
        return pRecord;
    }
    CZaraVisualInfo::XTreeMapGroup* pRecord = new CZaraVisualInfo::XTreeMapGroup;
    pRecord->m_strLabel = pGroup->GetLabel();
    pRecord->m_szMargin = pGroup->GetMargin();
    pRecord->m_brFill = pGroup->GetFillBrush();
    pRecord->m_brText = pGroup->GetCaptionTextBrush();
    pRecord->m_TextFormat = pGroup->GetCaptionTextFormat();
    for (int i = 0; i < pGroup->GetCount(); ++i) {
        if (CZaraVisualInfo::XTreeMapData* pChild = CollectTreeMapNode(pGroup->GetChild(i)))
            pRecord->m_arNodes.Add(pChild);
    }
    return pRecord;
}

// Tries the known kinds in turn, and the first match wins. DYNAMIC_DOWNCAST also accepts derived
// classes, so an application's subclass of the tag cloud is recorded as a tag cloud. The caller
// takes over the returned record; NULL means that no kind matched or that the function for the
// matching kind returned NULL.
CZaraVisualInfo::XElement* CZaraVisualCollector::CollectElement(const CZaraBaseVisualObject& object)
{
    // The MFC cast macro wants a non-const pointer, hence the const_cast; the object is read here,
    // not altered.
    CZaraBaseVisualObject& obj = const_cast<CZaraBaseVisualObject&>(object);
    if (CZaraTagCloud* pCloud = DYNAMIC_DOWNCAST(CZaraTagCloud, &obj)) {
        CZaraVisualInfo::XElementTagCloud* pRecord = new CZaraVisualInfo::XElementTagCloud;
        CollectBaseElement(object, *pRecord);
        pRecord->m_nSortOrder = pCloud->GetSortOrder();
        pRecord->m_bSortDescending = pCloud->IsSortDescending();
        pRecord->m_nMaxWeight = pCloud->GetMaxWeight();
        pRecord->m_dblFontSizeStep = pCloud->GetFontSizeStep();
        // cx holds the horizontal margin and cy the vertical one.
        pRecord->m_szMargin = CZaraSize(pCloud->GetHorzMargin(), pCloud->GetVertMargin());
        pRecord->m_TextFormat = pCloud->GetTextFormat();
        pRecord->m_brFill = pCloud->GetFillBrush();
        pRecord->m_clrText = pCloud->GetTextColor();
        pRecord->m_clrTextHighlighted = pCloud->GetHighlightedTextColor();
        // The tags are copied on request; without the flag the record describes the cloud's look
        // and order but holds no tags.
        if (m_dwFlags & COLLECT_TAG_CLOUD_DATA) {
            const CList<CZaraTagCloudElement*, CZaraTagCloudElement*>& list = pCloud->GetElements();
            for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
                const CZaraTagCloudElement* pElement = list.GetNext(pos);
                if (pElement == NULL)
                    continue;
                CZaraVisualInfo::XTagCloudData* pData = new CZaraVisualInfo::XTagCloudData;
                pData->m_dblValue = pElement->GetValue();
                pData->m_strLabel = pElement->GetLabel();
                pData->m_brFill = pElement->GetBackgroundBrush();
                pData->m_clrText = pElement->GetTextColor();
                pData->m_clrTextHighlighted = pElement->GetHighlightedTextColor();
                pData->m_clrBorder = pElement->GetBorderColor();
                pRecord->m_arDataObjects.Add(pData);
            }
        }
        return pRecord;
    }

    if (CZaraTreeMap* pMap = DYNAMIC_DOWNCAST(CZaraTreeMap, &obj)) {
        CZaraVisualInfo::XElementTreeMap* pRecord = new CZaraVisualInfo::XElementTreeMap;
        CollectBaseElement(object, *pRecord);
        pRecord->m_nLayoutType = pMap->GetLayoutType();
        // The root group gets no node record of its own: the map's group margin and border brush
        // go into the built-in m_Root, and the root's children are added to it directly.
        pRecord->m_Root.m_szMargin = pMap->GetGroupMargin();
        pRecord->m_Root.m_brFill = pMap->GetBorderBrush();
        // Without the flag m_Root keeps its margin and brush and gets no nodes.
        if (m_dwFlags & COLLECT_TREE_MAP_NODES) {
            const CZaraTreeMapGroup& root = pMap->GetRootGroup();
            for (int i = 0; i < root.GetCount(); ++i) {
                if (CZaraVisualInfo::XTreeMapData* pChild = CollectTreeMapNode(root.GetChild(i)))
                    pRecord->m_Root.m_arNodes.Add(pChild);
            }
        }
        return pRecord;
    }

    if (CZaraWinUITiles* pTiles = DYNAMIC_DOWNCAST(CZaraWinUITiles, &obj)) {
        CZaraVisualInfo::XElementWinUITiles* pRecord = new CZaraVisualInfo::XElementWinUITiles;
        CollectBaseElement(object, *pRecord);
        pRecord->m_bHorizontalLayout = pTiles->IsHorizontalLayout();
        pRecord->m_bRoundedShapes = pTiles->IsRoundedShapes();
        // Unscaled: a record is read back at scale one.
        pRecord->m_szMargin = pTiles->GetUnscaledMargin();
        pRecord->m_szSquare = pTiles->GetUnscaledSquareSize();
        pRecord->m_brFill = pTiles->GetFillBrush();
        // Just the colour of the caption's brush is recorded, not the rest of the brush.
        pRecord->m_clrCaption = pTiles->GetCaptionBrush().GetColor();
        pRecord->m_strCaption = pTiles->GetSavedCaption();
        pRecord->m_dblCaptionHeight = pTiles->GetCaptionExtraHeight();
        pRecord->m_bTilesDnD = pTiles->IsDragAndDrop();
        CollectImage(pTiles->GetCustomBadgeGlyphs(), pRecord->m_BadgeCustomImage);

        const auto& buttons = pTiles->GetCaptionButtons();
        POSITION pos = buttons.GetHeadPosition();
        // With a back button, the first entry of the caption buttons is taken as that button and
        // stored as a flag. For a list of back, search and menu, pos then stands at search and the
        // loop below records two buttons; without a back button it records all three.
        if (pTiles->IsNavigationBackButton() && pos != NULL) {
            CZaraWinUITilesCaptionButton* pBack = buttons.GetNext(pos);
            if (pBack != NULL) {
                pRecord->m_bNavigationButton = TRUE;
                // The class is noted just when it is not the stock navigation button, so an unset
                // class means the stock one.
                if (pBack->GetRuntimeClass() != RUNTIME_CLASS(CZaraWinUITilesNavigationButton))
                    pRecord->m_pNavigationButtonClass = pBack->GetRuntimeClass();
            }
        }
        while (pos != NULL) {
            CZaraWinUITilesCaptionButton* pButton = buttons.GetNext(pos);
            if (pButton == NULL)
                continue;
            CZaraVisualInfo::XWinUICaptionButton* pItem = new CZaraVisualInfo::XWinUICaptionButton;
            pItem->m_strRTCName = DerivedClassName(*pButton, RUNTIME_CLASS(CZaraWinUITilesCaptionButton));
            CollectWinUIBaseElement(*pButton, *pItem);
            pItem->m_nCmdID = pButton->GetCommandID();
            // Replaces the description CollectWinUIBaseElement has just written, so this line has
            // to stay after that call.
            pItem->m_strDescription = pButton->GetDescriptionText();
            CollectImage(pButton->GetImage(), pItem->m_Image);
            pRecord->m_arCaptionButtons.Add(pItem);
        }

        // Group captions and tiles come with COLLECT_TILES; the caption buttons above are recorded
        // with or without it.
        if (m_dwFlags & COLLECT_TILES) {
            const auto& captions = pTiles->GetGroupCaptions();
            for (pos = captions.GetHeadPosition(); pos != NULL;) {
                CZaraWinUITilesGroupCaption* pCaption = captions.GetNext(pos);
                if (pCaption == NULL)
                    continue;
                CZaraVisualInfo::XWinUIGroupCaption* pItem = new CZaraVisualInfo::XWinUIGroupCaption;
                CollectWinUIBaseElement(*pCaption, *pItem);
                pItem->m_nGroup = pCaption->GetGroupID();
                pItem->m_bClickable = pCaption->IsClickable();
                pItem->m_brFill = pCaption->GetFillBrush();
                pItem->m_brOutline = pCaption->GetOutlineBrush();
                pRecord->m_arGroupCaptions.Add(pItem);
            }
            const auto& tiles = pTiles->GetTiles();
            for (pos = tiles.GetHeadPosition(); pos != NULL;) {
                CZaraWinUITile* pTile = tiles.GetNext(pos);
                if (pTile == NULL)
                    continue;
                CZaraVisualInfo::XWinUITile* pItem = new CZaraVisualInfo::XWinUITile;
                // Empty for a plain CZaraWinUITile; the group captions above have no such name
                // recorded.
                pItem->m_strRTCName = DerivedClassName(*pTile, RUNTIME_CLASS(CZaraWinUITile));
                CollectWinUIBaseElement(*pTile, *pItem);
                pItem->m_nType = pTile->GetType();
                pItem->m_brFill = pTile->GetFillBrush();
                pItem->m_clrBorder = pTile->GetBorderColor();
                pItem->m_dblBorderWidth = pTile->GetBorderWidth();
                pItem->m_nBadgeGlyph = pTile->GetBadgeGlyph();
                pItem->m_nBadgeNumber = pTile->GetBadgeNumber();
                pItem->m_nBadgeCustomNumber = pTile->GetCustomBadgeGlyph();
                pItem->m_nGroup = pTile->GetGroup();
                pItem->m_strHeader = pTile->GetHeader();
                pItem->m_strText = pTile->GetText();
                pItem->m_nImportance = pTile->GetImportance();
                pItem->m_bImageStretch = pTile->IsImageStretched();
                CollectImage(pTile->GetImage(), pItem->m_Image);
                pRecord->m_arTiles.Add(pItem);
            }
        }
        return pRecord;
    }
    // Chart support is reached through a table of function pointers, so no chart code is called
    // directly here. With no table, or when pfnCollectChart returns NULL, the search goes on with
    // the kinds below.
    const zara::visualinfo::ChartKinds* pCharts = zara::visualinfo::GetChartKinds();
    if (pCharts != NULL) {
        if (CZaraVisualInfo::XElementChart* pRecord = pCharts->pfnCollectChart(*this, object))
            return pRecord;
    }
    // A gauge ends its search here: if CollectGauge does not know the kind, its NULL is returned
    // and the checks below are not tried.
    if (const CZaraGaugeImpl* pGauge = DYNAMIC_DOWNCAST(CZaraGaugeImpl, &obj))
        return CollectGauge(*pGauge);
    const zara::visualinfo::DiagramKinds* pDiagrams = zara::visualinfo::GetDiagramKinds();
    if (pDiagrams != NULL) {
        // When pfnAsItem returns NULL, the object is not treated as a diagram item and the hosted
        // controls are tried next.
        if (CZaraDiagramVisualObject* pItem = pDiagrams->pfnAsItem(&obj))
            return CollectDiagramElement(*pItem);
    }
    if (const CZaraWndHostVisualObject* pHost = DYNAMIC_DOWNCAST(CZaraWndHostVisualObject, &obj))
        return CollectControl(*pHost);
    return NULL;
}

// The collector passes itself along, so the diagram code can call back into it for shared fields.
// Without the table the result is NULL and no record is made.
CZaraVisualInfo::XDiagramElement* CZaraVisualCollector::CollectDiagramElement(CZaraDiagramVisualObject& item)
{
    const zara::visualinfo::DiagramKinds* pDiagrams = zara::visualinfo::GetDiagramKinds();
    return pDiagrams != NULL ? pDiagrams->pfnCollectElement(*this, item) : NULL;
}

// With no table registered, the record is left as it came in.
void CZaraVisualCollector::CollectDiagramBase(CZaraDiagramVisualObject& item, CZaraVisualInfo::XDiagramElement& record)
{
    if (const zara::visualinfo::DiagramKinds* pDiagrams = zara::visualinfo::GetDiagramKinds())
        pDiagrams->pfnCollectBase(*this, item, record);
}

// Shared start of the edit, grid and plain host records: the base fields plus the text format.
void CZaraVisualCollector::CollectControlBase(const CZaraWndHostVisualObject& host,
                                              CZaraVisualInfo::XControlElement& record)
{
    CollectBaseElement(host, record);
    record.m_TextFormat = host.GetTextFormat();
}

// Edits and grids have their own record classes and are tested before the general case, which
// takes the other hosts. Unlike CollectElement, this does not answer NULL for an unknown kind.
CZaraVisualInfo::XControlElement* CZaraVisualCollector::CollectControl(const CZaraWndHostVisualObject& host)
{
    CZaraWndHostVisualObject& h = const_cast<CZaraWndHostVisualObject&>(host);
    if (CZaraEditVisualObject* pEdit = DYNAMIC_DOWNCAST(CZaraEditVisualObject, &h)) {
        CZaraVisualInfo::XElementControlEdit* pRecord = new CZaraVisualInfo::XElementControlEdit;
        CollectControlBase(host, *pRecord);
        // The name is filled when a window exists and its class is derived from CZaraEdit. With no
        // window, the field keeps the record's initial value.
        if (CWnd* pWnd = pEdit->PeekHostedWnd())
            pRecord->m_strRTCControlName = DerivedClassName(*pWnd, RUNTIME_CLASS(CZaraEdit));
        // An edit has five colours of its own; the host's colours, read at the end for other
        // controls, are not recorded for it.
        const CZaraEditColors& colors = pEdit->GetEditColors();
        pRecord->m_clrBackground = colors.clrBackground;
        pRecord->m_clrText = colors.clrText;
        pRecord->m_clrPrompt = colors.clrPrompt;
        pRecord->m_clrBorder = colors.clrBorder;
        pRecord->m_clrBorderFocused = colors.clrBorderFocused;
        // Read from the text stored in the object, not from the window, so it is available without
        // a created edit.
        pRecord->m_strText = pEdit->GetText();
        return pRecord;
    }
    if (CZaraGridVisualObject* pGrid = DYNAMIC_DOWNCAST(CZaraGridVisualObject, &h)) {
        CZaraVisualInfo::XElementControlGrid* pRecord = new CZaraVisualInfo::XElementControlGrid;
        CollectControlBase(host, *pRecord);
        if (CWnd* pWnd = pGrid->PeekHostedWnd())
            pRecord->m_strRTCControlName = DerivedClassName(*pWnd, RUNTIME_CLASS(CZaraGridCtrl));
        pRecord->m_Colors.CopyFrom(pGrid->GetColorTheme());
        return pRecord;
    }
    // Fallback for hosts that are neither edit nor grid: it takes the host's five colours, and no
    // class name of the hosted window.
    CZaraVisualInfo::XElementControlHost* pRecord = new CZaraVisualInfo::XElementControlHost;
    CollectControlBase(host, *pRecord);
    pRecord->m_clrBackground = host.GetColor(CZaraWndHostVisualObject::CLR_BACKGROUND);
    pRecord->m_clrText = host.GetColor(CZaraWndHostVisualObject::CLR_TEXT);
    pRecord->m_clrBorder = host.GetColor(CZaraWndHostVisualObject::CLR_BORDER);
    pRecord->m_clrHighlighted = host.GetColor(CZaraWndHostVisualObject::CLR_HIGHLIGHT_BACKGROUND);
    pRecord->m_clrTextHighlighted = host.GetColor(CZaraWndHostVisualObject::CLR_HIGHLIGHT_TEXT);
    return pRecord;
}

void CZaraVisualCollector::CollectGaugeBase(const CZaraGaugeImpl& gauge, CZaraVisualInfo::XGaugeElement& record)
{
    CollectBaseElement(gauge, record);
    record.m_nFrameSize = gauge.GetFrameSize();
    record.m_bIsInteractive = gauge.IsInteractive();
    record.m_strToolTip = gauge.GetToolTip();
    record.m_strDescription = gauge.GetToolTipDescription();
    record.m_nPos = gauge.GetSubGaugePos();
    // The casts cut fractions off toward zero: an offset of (3.7, -3.7) is recorded as (3, -3).
    record.m_ptOffset = CPoint(static_cast<int>(gauge.GetSubGaugeOffset().x), static_cast<int>(gauge.GetSubGaugeOffset().y));
}

// Picks the record by gauge kind and returns NULL for an unknown one, before a record has been
// allocated. Circular gauges call it again for their sub-gauges, so a nested gauge gets a full
// record of its own inside the parent's.
CZaraVisualInfo::XGaugeElement* CZaraVisualCollector::CollectGauge(const CZaraGaugeImpl& gauge)
{
    CZaraGaugeImpl& g = const_cast<CZaraGaugeImpl&>(gauge);
    if (CZaraCircularProgressIndicatorImpl* pProgress = DYNAMIC_DOWNCAST(CZaraCircularProgressIndicatorImpl, &g)) {
        CZaraVisualInfo::XElementCircularProgress* pRecord = new CZaraVisualInfo::XElementCircularProgress;
        CollectGaugeBase(gauge, *pRecord);
        pRecord->m_ProgressColors = pProgress->GetColors();
        pRecord->m_Settings = pProgress->GetOptions();
        // A marquee keeps the record's range, step and value.
        if (!pRecord->m_Settings.m_bMarquee) {
            pProgress->GetRange(pRecord->m_dblStart, pRecord->m_dblFinish);
            pRecord->m_dblStep = pProgress->GetStep(FALSE);
            pRecord->m_dblValue = pProgress->GetValue();
        }
        pRecord->m_strValue = pProgress->GetText();
        return pRecord;
    }
    if (CZaraCircularGaugeImpl* pCircular = DYNAMIC_DOWNCAST(CZaraCircularGaugeImpl, &g)) {
        // A knob, a clock and a plain circular gauge share this branch, with a record class for
        // each. The knob test comes first; pClockRecord is set just for a clock and points at the
        // same record as pRecord, giving access to the date index.
        const BOOL bKnob = pCircular->IsKindOf(RUNTIME_CLASS(CZaraKnob));
        CZaraAnalogClock* pClock = DYNAMIC_DOWNCAST(CZaraAnalogClock, &g);
        CZaraVisualInfo::XElementCircular* pRecord = NULL;
        CZaraVisualInfo::XElementAnalogClock* pClockRecord = NULL;
        if (bKnob)
            pRecord = new CZaraVisualInfo::XElementKnob;
        else if (pClock != NULL)
            pRecord = pClockRecord = new CZaraVisualInfo::XElementAnalogClock;
        else
            pRecord = new CZaraVisualInfo::XElementCircular;
        CollectGaugeBase(gauge, *pRecord);
        pRecord->m_Colors = pCircular->GetColors();
        pRecord->m_TextFormat = pCircular->GetTextFormat();
        pRecord->m_dblCapSize = pCircular->GetCapSize();
        // The shape-area setting is recorded for plain circular gauges, not for knobs or clocks.
        if (!bKnob && pClock == NULL)
            pRecord->m_bShapeArea = pCircular->IsShapeArea();
        // The scales are recorded without gaps, as pointers, ranges and level bars refer to them
        // by number.
        for (int i = 0; i < pCircular->GetScalesCount(); ++i) {
            CZaraVisualInfo::XCircularScale* pScale = new CZaraVisualInfo::XCircularScale;
            CollectScale(gauge, i, *pScale);
            pScale->m_dblStartAngle = pCircular->GetScaleStartAngle(i);
            pScale->m_dblFinishAngle = pCircular->GetScaleFinishAngle(i);
            pScale->m_bRotateLabels = pCircular->IsRotateLabels(i);
            pScale->m_bEquidistantLabels = pCircular->IsEquidistantLabels(i);
            pScale->m_bClosed = pCircular->IsClosedScale(i);
            pScale->m_bDrawLastTickMark = pCircular->IsDrawLastTickMark(i);
            pScale->m_bAnimationThroughStart = pCircular->IsAnimationThroughStart(i);
            pRecord->m_arScales.Add(pScale);
        }
        // Data objects of other classes an application added are no pointers.
        for (int i = 0; i < pCircular->GetDataCount(); ++i) {
            const CZaraGaugeDataObject* p = NULL;
            CZaraVisualInfo::XGaugeData* pData = NULL;
            // Knobs and other circular gauges have different pointer classes. Either branch makes
            // the record that fits and fills its own fields, then leaves p and pData set for the
            // shared fields below. An entry of another class is passed over before a record is
            // created for it.
            if (bKnob) {
                const CZaraKnobPointer* pKnob = DYNAMIC_DOWNCAST(CZaraKnobPointer, pCircular->GetData(i));
                if (pKnob == NULL)
                    continue;
                p = pKnob;
                CZaraVisualInfo::XKnobPointer* pPointer = new CZaraVisualInfo::XKnobPointer;
                pPointer->m_dblOffsetCenter = pKnob->m_dblOffsetFromCenter;
                pPointer->m_dblWidth = pKnob->m_dblWidth;
                pPointer->m_nStyle = pKnob->m_nStyle;
                pData = pPointer;
            } else {
                const CZaraCircularGaugePointer* pNeedle =
                    DYNAMIC_DOWNCAST(CZaraCircularGaugePointer, pCircular->GetData(i));
                if (pNeedle == NULL)
                    continue;
                p = pNeedle;
                CZaraVisualInfo::XCircularPointer* pPointer = new CZaraVisualInfo::XCircularPointer;
                pPointer->m_dblSize = pNeedle->m_dblSize;
                pPointer->m_dblWidth = pNeedle->m_dblWidth;
                pPointer->m_bExtraLen = pNeedle->m_bExtraLen;
                pPointer->m_nStyle = pNeedle->m_nStyle;
                pData = pPointer;
            }
            pData->m_nScaleID = p->m_nScale;
            // A clock's hands show the time, not a stored value.
            if (pClock == NULL)
                pData->m_dblValue = p->GetValue();
            pData->m_brFill = p->m_brFill;
            pData->m_brOutline = p->m_brOutline;
            // Skipped entries leave no gap, so data of needle, foreign object, needle gives
            // pointer records 0 and 1, not 0 and 2.
            pRecord->m_arPointers.Add(pData);
        }
        CollectRangesAndBars<CZaraVisualInfo::XCircularColoredRange>(gauge, *pRecord);
        for (int i = 0; i < pCircular->GetSubGaugesCount(); ++i) {
            const CZaraGaugeImpl* pSub = pCircular->GetSubGauge(i);
            if (pSub == NULL)
                continue;
            CZaraVisualInfo::XGaugeElement* pSubRecord = CollectGauge(*pSub);
            // A sub-gauge of no known kind is left out like a top-level object.
            if (pSubRecord == NULL)
                continue;
            // Added before the date check below, which takes the last index. With sub-gauges NULL,
            // a text and the date, the records are text and date, so m_nDateIndex becomes 1, not
            // the gauge's own index 2. It is set at the first match, while still -1.
            pRecord->m_arSubGauges.Add(pSubRecord);
            // The date is found again by its place among the records.
            if (pClockRecord != NULL && pClockRecord->m_nDateIndex == -1 && pSub == pClock->GetDateIndicator() &&
                pSub->IsKindOf(RUNTIME_CLASS(CZaraNumericIndicatorImpl)))
                pClockRecord->m_nDateIndex = static_cast<int>(pRecord->m_arSubGauges.GetSize() - 1);
        }
        return pRecord;
    }
    if (CZaraLinearGaugeImpl* pLinear = DYNAMIC_DOWNCAST(CZaraLinearGaugeImpl, &g)) {
        CZaraVisualInfo::XElementLinear* pRecord = new CZaraVisualInfo::XElementLinear;
        CollectGaugeBase(gauge, *pRecord);
        pRecord->m_Colors = pLinear->GetColors();
        pRecord->m_TextFormat = pLinear->GetTextFormat();
        pRecord->m_bVertical = pLinear->IsVertical();
        for (int i = 0; i < pLinear->GetScalesCount(); ++i) {
            CZaraVisualInfo::XLinearScale* pScale = new CZaraVisualInfo::XLinearScale;
            CollectScale(gauge, i, *pScale);
            pRecord->m_arScales.Add(pScale);
        }
        for (int i = 0; i < pLinear->GetDataCount(); ++i) {
            // Entries of another class give NULL and are passed over, as in the circular case.
            const CZaraLinearGaugePointer* p = DYNAMIC_DOWNCAST(CZaraLinearGaugePointer, pLinear->GetData(i));
            if (p == NULL)
                continue;
            CZaraVisualInfo::XLinearPointer* pPointer = new CZaraVisualInfo::XLinearPointer;
            pPointer->m_nScaleID = p->m_nScale;
            pPointer->m_dblValue = p->GetValue();
            pPointer->m_brFill = p->m_brFill;
            pPointer->m_brOutline = p->m_brOutline;
            pPointer->m_dblSize = p->m_dblSize;
            pPointer->m_dblWidth = p->m_dblWidth;
            pPointer->m_nStyle = p->m_nStyle;
            pPointer->m_nPosition = p->m_nPosition;
            pRecord->m_arPointers.Add(pPointer);
        }
        CollectRangesAndBars<CZaraVisualInfo::XLinearColoredRange>(gauge, *pRecord);
        return pRecord;
    }
    if (const CZaraNumericIndicatorImpl* pNumeric = DYNAMIC_DOWNCAST(CZaraNumericIndicatorImpl, &g)) {
        CZaraVisualInfo::XElementNumeric* pRecord = new CZaraVisualInfo::XElementNumeric;
        CollectGaugeBase(gauge, *pRecord);
        pRecord->m_Colors = pNumeric->GetColors();
        pRecord->m_TextFormat = pNumeric->GetTextFormat();
        pRecord->m_nStyle = pNumeric->GetStyle();
        pRecord->m_nCells = pNumeric->m_nCells;
        pRecord->m_nDecimals = pNumeric->m_nDecimals;
        pRecord->m_nSeparatorWidth = pNumeric->m_nSeparatorWidth;
        pRecord->m_bSign = pNumeric->m_bDrawSign;
        pRecord->m_bDecimalPoint = pNumeric->m_bDrawDecimalPoint;
        pRecord->m_bLeadingZeros = pNumeric->m_bDrawLeadingZeros;
        // Data entry 0 supplies the one value that is recorded.
        pRecord->m_dblValue = pNumeric->GetValue(0);
        return pRecord;
    }
    // What is left has to be a static gauge: five kinds with fields of their own, whose back
    // brushes, opacity and draw flags are filled in together at the end.
    const CZaraStaticGaugeImpl* pStatic = DYNAMIC_DOWNCAST(CZaraStaticGaugeImpl, &g);
    if (pStatic == NULL)
        return NULL;
    // In the chain below, p has the exact record type for the kind's own fields, while pRecord
    // keeps the base pointer for the shared ones that follow.
    CZaraVisualInfo::XStaticGaugeElement* pRecord = NULL;
    if (const CZaraColorIndicatorImpl* pColor = DYNAMIC_DOWNCAST(CZaraColorIndicatorImpl, &g)) {
        CZaraVisualInfo::XElementColor* p = new CZaraVisualInfo::XElementColor;
        CollectGaugeBase(gauge, *p);
        p->m_Colors.m_brFill = pColor->GetLampFillBrush();
        p->m_Colors.m_brOutline = pColor->GetLampOutlineBrush();
        p->m_nStyle = pColor->GetStyle();
        p->m_bStretched = pColor->IsStretched();
        pRecord = p;
    } else if (const CZaraTextGaugeImpl* pText = DYNAMIC_DOWNCAST(CZaraTextGaugeImpl, &g)) {
        CZaraVisualInfo::XElementText* p = new CZaraVisualInfo::XElementText;
        CollectGaugeBase(gauge, *p);
        p->m_brText = pText->GetTextBrush();
        p->m_TextFormat = pText->GetTextFormat();
        p->m_strText = pText->GetText();
        pRecord = p;
    } else if (const CZaraImageGaugeImpl* pImage = DYNAMIC_DOWNCAST(CZaraImageGaugeImpl, &g)) {
        CZaraVisualInfo::XElementImage* p = new CZaraVisualInfo::XElementImage;
        CollectGaugeBase(gauge, *p);
        p->m_nHorzAlign = pImage->GetHorzAlign();
        p->m_nVertAlign = pImage->GetVertAlign();
        p->m_bAspectRatio = pImage->IsAspectRatioLocked();
        CollectImage(pImage->GetImage(), p->m_Image);
        pRecord = p;
    } else if (const CZaraSwitchImpl* pSwitch = DYNAMIC_DOWNCAST(CZaraSwitchImpl, &g)) {
        CZaraVisualInfo::XElementSwitch* p = new CZaraVisualInfo::XElementSwitch;
        CollectGaugeBase(gauge, *p);
        p->m_Colors = pSwitch->m_colors;
        p->m_nStyle = pSwitch->m_nStyle;
        p->m_TextFormat = pSwitch->m_textFormat;
        p->m_strLabelOff = pSwitch->m_strLabelOff;
        p->m_strLabelOn = pSwitch->m_strLabelOn;
        p->m_bDrawLabel = pSwitch->m_bDrawLabel;
        p->m_bValue = pSwitch->m_bOn;
        pRecord = p;
    } else if (const CZaraStaticFrameImpl* pFrame = DYNAMIC_DOWNCAST(CZaraStaticFrameImpl, &g)) {
        CZaraVisualInfo::XElementFrame* p = new CZaraVisualInfo::XElementFrame;
        CollectGaugeBase(gauge, *p);
        p->m_StrokeStyle = pFrame->GetStrokeStyle();
        p->m_dblFrameSize = pFrame->GetFrameSize();
        p->m_dblRadius = pFrame->GetCornerRadius();
        pRecord = p;
    } else {
        return NULL;
    }
    // Reached by the five kinds above, so pRecord is set. A new kind added to the chain must set
    // pRecord too, or this line would write through NULL.
    pRecord->m_brBack = pStatic->GetFillBrush();
    pRecord->m_brBackOutline = pStatic->GetOutlineBrush();
    pRecord->m_dblOpacity = pStatic->GetOpacity();
    pRecord->m_dwDrawFlags = pStatic->GetDrawFlags();
    return pRecord;
}
