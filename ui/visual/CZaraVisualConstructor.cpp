#include "CZaraVisualConstructor.h"

#include "CZaraGlobalUtils.h"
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
    // Gauges, charts, diagram items and hosted controls are not made here yet.
    if (pObject != NULL)
        ApplyObjectInfo(*pObject, record);
    return pObject;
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

    if (strName != CZaraVisualInfo::XElementWinUITiles::s_szTypeName)
        return;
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
