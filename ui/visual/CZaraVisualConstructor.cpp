#include "CZaraVisualConstructor.h"

#include "CZaraColorIndicatorImpl.h"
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

namespace {

// An object of the named class when it derives from the base and can be
// made; NULL otherwise (the caller takes the base class).
CObject* CreateNamedObject(const CString& strClass, CRuntimeClass* pBase)
{
    if (strClass.IsEmpty())
        return NULL;
    CRuntimeClass* pClass = g_globalUtils.RuntimeClassFromName(strClass);
    if (pClass == NULL || !pClass->IsDerivedFrom(pBase))
        return NULL;
    CObject* pObject = NULL;
    try {
        pObject = pClass->CreateObject();
    } catch (CException* pException) {
        pException->Delete();
        pObject = NULL;
    }
    return pObject;
}

}  // namespace

CZaraVisualConstructor::CZaraVisualConstructor(const CZaraVisualInfo& info) : m_info(info) {}

CZaraVisualConstructor::~CZaraVisualConstructor() {}

void CZaraVisualConstructor::Construct(CZaraVisualContainer& container)
{
    const CZaraVisualInfo::XContainer& record = m_info.GetContainer();
    CZaraVisualScrollBarColorTheme theme;
    theme.CopyFrom(record.m_ScrollBars.m_ColorTheme);
    // Enabling first makes the style and colours reach bars that end disabled.
    if (!record.m_ScrollBars.m_bIsEnabled)
        container.EnableScrollBars(TRUE, &theme, record.m_ScrollBars.m_nStyle);
    container.EnableScrollBars(record.m_ScrollBars.m_bIsEnabled, &theme, record.m_ScrollBars.m_nStyle);

    // Diagram containers (items before connectors) are built by the diagram library.
    for (int i = 0; i < record.m_arElements.GetSize(); ++i) {
        const CZaraVisualInfo::XElement* pElement = record.m_arElements[i];
        if (pElement == NULL)
            continue;
        if (CZaraBaseVisualObject* pObject = CreateVisualObject(*pElement, &container))
            container.Add(pObject, TRUE);
    }
    container.SetDrawDynamicObjectsOnTop(record.m_bDrawDynamicObjectsOnTop);
    if (!record.m_Rect.IsRectEmpty())
        container.SetRect(CZaraRect(record.m_Rect), TRUE, FALSE);
    container.SetFillBrush(record.m_brFill);
    container.SetOutlineBrush(record.m_brOutline);
}

CZaraBaseVisualObject* CZaraVisualConstructor::CreateVisualObject(const CZaraVisualInfo::XElement& record,
                                                                  CZaraVisualContainer*)
{
    const CString& strName = record.GetElementName();
    CZaraBaseVisualObject* pObject = NULL;
    if (strName == CZaraVisualInfo::XElementTagCloud::s_szTypeName)
        pObject = new CZaraTagCloud;
    else if (strName == CZaraVisualInfo::XElementTreeMap::s_szTypeName)
        pObject = new CZaraTreeMap;
    else if (strName == CZaraVisualInfo::XElementWinUITiles::s_szTypeName)
        pObject = new CZaraWinUITiles;
    if (pObject != NULL) {
        ApplyObjectInfo(*pObject, record);
        return pObject;
    }
    if (const auto* pGaugeRecord = dynamic_cast<const CZaraVisualInfo::XGaugeElement*>(&record))
        return CreateGauge(*pGaugeRecord, NULL);
    // Charts, diagram items and hosted controls are not made here yet.
    return NULL;
}

namespace {

// A format read from a record counts only with a family and a size.
BOOL IsUsableFormat(const CZaraTextFormat& format)
{
    return !format.GetFontFamily().IsEmpty() && format.GetFontSize() != 0.0f;
}

}  // namespace

CZaraGaugeImpl* CZaraVisualConstructor::CreateGauge(const CZaraVisualInfo::XGaugeElement& record, CZaraVisualContainer*)
{
    const CString& strName = record.GetElementName();
    CZaraGaugeImpl* pGauge = NULL;
    if (strName == CZaraVisualInfo::XElementNumeric::s_szTypeName)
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
    // Circular, linear and progress gauges are not made here yet.
    if (pGauge != NULL)
        ApplyGaugeInfo(*pGauge, record);
    return pGauge;
}

void CZaraVisualConstructor::ApplyGaugeInfo(CZaraGaugeImpl& gauge, const CZaraVisualInfo::XGaugeElement& record)
{
    ApplyBaseInfo(gauge, record);
    gauge.SetInteractive(record.m_bIsInteractive);
    gauge.SetToolTip(record.m_strToolTip, record.m_strDescription);
    gauge.SetFrameSize(record.m_nFrameSize);
    gauge.SetDirty(TRUE, FALSE);
    const CString& strName = record.GetElementName();

    if (CZaraStaticGaugeImpl* pStatic = DYNAMIC_DOWNCAST(CZaraStaticGaugeImpl, &gauge)) {
        const auto& rs = static_cast<const CZaraVisualInfo::XStaticGaugeElement&>(record);
        pStatic->SetFillBrush(rs.m_brBack);
        pStatic->SetOutlineBrush(rs.m_brBackOutline);
        pStatic->SetOpacity(rs.m_dblOpacity, FALSE);
        pStatic->SetDrawFlags(rs.m_dwDrawFlags, FALSE);
        if (strName == CZaraVisualInfo::XElementColor::s_szTypeName) {
            const auto& r = static_cast<const CZaraVisualInfo::XElementColor&>(record);
            CZaraColorIndicatorImpl& lamp = static_cast<CZaraColorIndicatorImpl&>(gauge);
            lamp.SetColor(r.m_brFill, r.m_brOutline);
            lamp.SetStyle(r.m_nStyle);
            lamp.SetStretched(r.m_bStretched);
        } else if (strName == CZaraVisualInfo::XElementText::s_szTypeName) {
            const auto& r = static_cast<const CZaraVisualInfo::XElementText&>(record);
            CZaraTextGaugeImpl& text = static_cast<CZaraTextGaugeImpl&>(gauge);
            text.SetTextBrush(r.m_brText);
            if (IsUsableFormat(r.m_textFormat))
                text.SetTextFormat(r.m_textFormat);
            text.SetText(r.m_strText, r.m_brText, FALSE);
        } else if (strName == CZaraVisualInfo::XElementImage::s_szTypeName) {
            const auto& r = static_cast<const CZaraVisualInfo::XElementImage&>(record);
            CZaraImageGaugeImpl& picture = static_cast<CZaraImageGaugeImpl&>(gauge);
            picture.SetImageAlign(r.m_nHorzAlign, r.m_nVertAlign, r.m_bLockAspectRatio, FALSE);
            CZaraImage image(picture.GetImage());
            ApplyImageInfo(image, r.m_Image);
            picture.SetImage(image, FALSE);
        } else if (strName == CZaraVisualInfo::XElementSwitch::s_szTypeName) {
            const auto& r = static_cast<const CZaraVisualInfo::XElementSwitch&>(record);
            CZaraSwitchImpl& toggle = static_cast<CZaraSwitchImpl&>(gauge);
            toggle.m_colors = r.m_Colors;
            toggle.m_nStyle = r.m_nStyle;
            toggle.m_textFormat = r.m_textFormat;  // even an empty one
            toggle.m_strLabelOff = r.m_strLabelOff;
            toggle.m_strLabelOn = r.m_strLabelOn;
            toggle.m_bDrawLabel = r.m_bDrawLabel;
            toggle.m_bOn = r.m_bOn;
            toggle.SetDirty(TRUE, FALSE);
        } else if (strName == CZaraVisualInfo::XElementFrame::s_szTypeName) {
            const auto& r = static_cast<const CZaraVisualInfo::XElementFrame&>(record);
            CZaraStaticFrameImpl& frame = static_cast<CZaraStaticFrameImpl&>(gauge);
            frame.SetStrokeStyle(r.m_strokeStyle, FALSE);
            frame.SetFrameSize(r.m_dblFrameSize);
            frame.SetCornerRadius(r.m_dblRadius);
        }
        return;
    }

    if (strName == CZaraVisualInfo::XElementNumeric::s_szTypeName) {
        const auto& r = static_cast<const CZaraVisualInfo::XElementNumeric&>(record);
        CZaraNumericIndicatorImpl& numeric = static_cast<CZaraNumericIndicatorImpl&>(gauge);
        numeric.SetStyle(r.m_nStyle);
        numeric.GetColors() = r.m_Colors;
        if (IsUsableFormat(r.m_textFormat))
            numeric.SetTextFormat(r.m_textFormat);
        numeric.m_nCells = r.m_nCells;
        numeric.m_nDecimals = r.m_nDecimals;
        numeric.m_nSeparatorWidth = r.m_nSeparatorWidth;
        numeric.m_bDrawSign = r.m_bDrawSign;
        numeric.m_bDrawDecimalPoint = r.m_bDrawDecimalPoint;
        numeric.m_bDrawLeadingZeros = r.m_bDrawLeadingZeros;
        numeric.SetDirty(TRUE, FALSE);
        numeric.SetValue(r.m_dblValue, FALSE);
    }
}

void CZaraVisualConstructor::ApplyBaseInfo(CZaraBaseVisualObject& object, const CZaraVisualInfo::XElement& record)
{
    object.SetName(record.m_ID.m_strName);
    object.SetID(static_cast<int>(record.m_ID.m_nValue));
    object.SetRect(CZaraRect(record.m_Rect), FALSE);
    object.SetVisible(record.m_bIsVisible);
    object.m_bIsAutoDestroy = record.m_bIsAutoDestroy;
    object.SetEnabled(record.m_bIsEnabled);
}

void CZaraVisualConstructor::ApplyImageInfo(CZaraImage& image, const CZaraVisualInfo::XImage& record)
{
    image.SetMapTo3DColors(record.m_bMapTo3D);
    const double r = record.m_dblLightRatio;
    if (r > 0.0 && r <= 1.0)
        image.MakeDarker(r);
    else if (r > 1.0 && r <= 2.0)
        image.MakeLighter(r - 1.0);
    else if (r > 2.0)
        image.MakePale(r - 2.0);
    const CZaraColor& clr = record.m_clrTheme;
    if (clr.r != 0.0 || clr.g != 0.0 || clr.b != 0.0 || clr.a != 0.0)
        image.SetThemeColor(clr);
    if (record.m_sizeDest.cx != 0.0 || record.m_sizeDest.cy != 0.0)
        image.SetDestSize(record.m_sizeDest);
    if (record.m_ID.m_nValue != 0)
        image.Load(record.m_ID.m_nValue, record.m_strType.IsEmpty() ? NULL : static_cast<LPCWSTR>(record.m_strType));
    else if (!record.m_strPath.IsEmpty())
        image.SetPath(record.m_strPath);
}

void CZaraVisualConstructor::ApplyWinUIBaseInfo(CZaraWinUIBaseObject& item,
                                                const CZaraVisualInfo::XWinUIBaseElement& record)
{
    item.SetName(record.m_strName);
    item.SetToolTip(record.m_strToolTip);
    item.SetDescription(record.m_strDescription);
    item.SetTextColor(record.m_clrText);
    item.SetVisible(record.m_bIsVisible);
    if (!record.m_strViewRTCName.IsEmpty()) {
        if (CRuntimeClass* pClass = g_globalUtils.RuntimeClassFromName(record.m_strViewRTCName))
            item.SetView(pClass, record.m_nViewID, record.m_strViewText);
    }
}

CZaraBaseTreeMapNode* CZaraVisualConstructor::CreateTreeMapNode(const CZaraVisualInfo::XTreeMapData* pRecord)
{
    if (pRecord == NULL)
        return NULL;
    if (pRecord->m_strName != CZaraVisualInfo::XTreeMapGroup::s_szTypeName)
        return new CZaraTreeMapNode(pRecord->m_dblValue, pRecord->m_strLabel);
    const CZaraVisualInfo::XTreeMapGroup* pGroupRecord = static_cast<const CZaraVisualInfo::XTreeMapGroup*>(pRecord);
    CZaraTreeMapGroup* pGroup = new CZaraTreeMapGroup(pRecord->m_brFill, pRecord->m_strLabel,
                                                      CZaraColor(static_cast<UINT>(0xFFFFFF), 1.0), NULL, 0);
    pGroup->SetMargin(CZaraSize(pRecord->m_szMargin.cx < 0.0 ? 0.0 : pRecord->m_szMargin.cx,
                                pRecord->m_szMargin.cy < 0.0 ? 0.0 : pRecord->m_szMargin.cy));
    pGroup->SetCaptionTextBrush(pGroupRecord->m_brText);
    pGroup->SetCaptionTextFormat(pGroupRecord->m_TextFormat);
    for (int i = 0; i < pGroupRecord->m_arNodes.GetSize(); ++i) {
        if (CZaraBaseTreeMapNode* pChild = CreateTreeMapNode(pGroupRecord->m_arNodes[i]))
            pGroup->AddChild(pChild);
    }
    return pGroup;
}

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
        map.SetGroupMargin(r.m_Root.m_szMargin);
        map.SetBorderBrush(r.m_Root.m_brFill);
        for (int i = 0; i < r.m_Root.m_arNodes.GetSize(); ++i) {
            CZaraBaseTreeMapNode* pNode = CreateTreeMapNode(r.m_Root.m_arNodes[i]);
            if (CZaraTreeMapGroup* pGroup = DYNAMIC_DOWNCAST(CZaraTreeMapGroup, pNode))
                map.AddGroup(pGroup);
            else
                delete pNode;  // the root holds groups only
        }
        return;
    }

    if (strName != CZaraVisualInfo::XElementWinUITiles::s_szTypeName) {
        CZaraGaugeImpl* pGauge = DYNAMIC_DOWNCAST(CZaraGaugeImpl, &object);
        const auto* pGaugeRecord = dynamic_cast<const CZaraVisualInfo::XGaugeElement*>(&record);
        if (pGauge != NULL && pGaugeRecord != NULL)
            ApplyGaugeInfo(*pGauge, *pGaugeRecord);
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
    CZaraImage imageBadges;
    ApplyImageInfo(imageBadges, r.m_BadgeCustomImage);
    tiles.SetCustomBadgeGlyphs(imageBadges);
    tiles.EnableDragAndDrop(r.m_bTilesDnD);
    tiles.EnableNavigationBackButton(r.m_bNavigationButton, r.m_pNavigationButtonClass);

    for (int i = 0; i < r.m_arGroupCaptions.GetSize(); ++i) {
        const CZaraVisualInfo::XWinUIGroupCaption* p = r.m_arGroupCaptions[i];
        CZaraWinUITilesGroupCaption* pCaption =
            tiles.SetGroupCaption(p->m_nGroup, p->m_strName, p->m_clrText, p->m_bIsClickable, p->m_brFill,
                                  p->m_brOutline);
        if (pCaption == NULL)
            continue;
        ApplyWinUIBaseInfo(*pCaption, *p);
        if (!p->m_strCustomProps.IsEmpty())
            pCaption->LoadCustomProps(p->m_strCustomProps);
        pCaption->OnAfterLoad();
    }

    for (int i = 0; i < r.m_arCaptionButtons.GetSize(); ++i) {
        const CZaraVisualInfo::XWinUICaptionButton* p = r.m_arCaptionButtons[i];
        CObject* pObject = CreateNamedObject(p->m_strRTCName, RUNTIME_CLASS(CZaraWinUITilesCaptionButton));
        CZaraWinUITilesCaptionButton* pButton =
            pObject != NULL ? static_cast<CZaraWinUITilesCaptionButton*>(pObject) : new CZaraWinUITilesCaptionButton(0);
        ApplyWinUIBaseInfo(*pButton, *p);
        pButton->SetCommandID(p->m_nCmdID);
        pButton->SetDescriptionText(p->m_strDescription);
        CZaraImage image;
        ApplyImageInfo(image, p->m_Image);
        pButton->SetImage(image);
        tiles.AddCaptionButton(pButton);
        if (!p->m_strCustomProps.IsEmpty())
            pButton->LoadCustomProps(p->m_strCustomProps);
        pButton->OnAfterLoad();
    }

    for (int i = 0; i < r.m_arTiles.GetSize(); ++i) {
        const CZaraVisualInfo::XWinUITile* p = r.m_arTiles[i];
        CObject* pObject = CreateNamedObject(p->m_strRTCName, RUNTIME_CLASS(CZaraWinUITile));
        CZaraWinUITile* pTile = NULL;
        if (pObject != NULL) {
            pTile = static_cast<CZaraWinUITile*>(pObject);
            pTile->SetName(p->m_strName);
            pTile->SetTextColor(p->m_clrText);
            pTile->SetType(p->m_nType);
            pTile->SetBorderColor(p->m_clrBorder);
            pTile->SetFillBrush(p->m_brFill);
            pTile->SetHighlightedBrush(CZaraBrush());
        } else {
            pTile = new CZaraWinUITile(p->m_strName, p->m_nType, p->m_clrText, p->m_brFill, p->m_clrBorder);
        }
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
        tiles.AddTile(pTile, p->m_nGroup);
        if (!p->m_strCustomProps.IsEmpty())
            pTile->LoadCustomProps(p->m_strCustomProps);
        pTile->OnAfterLoad();
    }
}
