/*
 * Turns diagram items into visual-info records and records back into items, through seven
 * functions gathered in one table that is registered at start-up. Saving picks a record by the
 * item's class, fills the common part, then the fields of that kind, and asks the item for its
 * custom name and properties. Loading picks a class by the record's element name or custom name
 * and copies the settings back, leaving out fields the record's kind lacks. Adding to the
 * container is a separate step with its own order: items, connectors, then shelf and elbow points.
 */
#include "ZaraDiagramVisualInfo.h"

#include <memory>
#include <vector>

#include "CZaraAliveCheck.h"
#include "CZaraDiagramConnector.h"
#include "CZaraDiagramElbowConnector.h"
#include "CZaraDiagramImageObject.h"
#include "CZaraDiagramShape.h"
#include "CZaraDiagramShelfConnector.h"
#include "CZaraDiagramTableShape.h"
#include "CZaraDiagramTextDataObject.h"
#include "CZaraDiagramVisualContainer.h"
#include "CZaraDiagramVisualObject.h"
#include "CZaraVisualCollector.h"
#include "CZaraVisualConstructor.h"
#include "CZaraVisualInfoXDiagramAnchorPoint.h"
#include "CZaraVisualInfoXDiagramElement.h"
#include "CZaraVisualInfoXDiagramElementConnector.h"
#include "CZaraVisualInfoXDiagramTextData.h"
#include "CZaraVisualInfoXElementDiagramConnector.h"
#include "CZaraVisualInfoXElementDiagramConnectorElbow.h"
#include "CZaraVisualInfoXElementDiagramConnectorShelf.h"
#include "CZaraVisualInfoXElementDiagramCustom.h"
#include "CZaraVisualInfoXElementDiagramImage.h"
#include "CZaraVisualInfoXElementDiagramShape.h"
#include "CZaraVisualInfoXElementDiagramTable.h"
#include "ZaraVisualInfoKinds.h"

namespace {

typedef CZaraVisualInfo VI;

// Gives NULL for an object of another class, so the result serves as a test as well as a cast.
CZaraDiagramVisualObject* AsItem(CZaraBaseVisualObject* pObject)
{
    return DYNAMIC_DOWNCAST(CZaraDiagramVisualObject, pObject);
}

CZaraDiagramVisualContainer* AsContainer(CZaraVisualContainer* pContainer)
{
    return DYNAMIC_DOWNCAST(CZaraDiagramVisualContainer, pContainer);
}

void CollectText(const CZaraDiagramTextDataObject& text, VI::XDiagramTextData& record)
{
    record.m_strText = text.GetText();
    record.m_brText = text.GetTextBrush();
    record.m_TextFormat = text.GetTextFormat();
}

void CollectArrow(const CZaraDiagramConnector::Arrow& arrow, VI::XDiagramArrow& record)
{
    record.m_nType = arrow.m_nStyle;
    record.m_dblLength = arrow.m_dblLength;
    record.m_dblWidth = arrow.m_dblWidth;
    record.m_brFill = arrow.m_brFill;
    record.m_brOutline = arrow.m_brOutline;
}

// Fills the part of a record that is the same for connectors, tables, shapes, images and custom
// items. ApplyInfo reads the same fields back, so a field added here needs its counterpart there.
void CollectBase(CZaraVisualCollector& collector, CZaraDiagramVisualObject& item, VI::XDiagramElement& record)
{
    collector.CollectBaseElement(item, record);
    for (int i = 0; i < item.GetDataCount(); ++i) {
        const CZaraDiagramTextDataObject* pText = DYNAMIC_DOWNCAST(CZaraDiagramTextDataObject, item.GetData(i));
        // Data objects that are not texts are left out, so indexes can shift: for text, other,
        // text the record gets entries 0 and 1, while the item has its texts at 0 and 2.
        if (pText == NULL)
            continue;
        VI::XDiagramTextData* pData = new VI::XDiagramTextData;
        CollectText(*pText, *pData);
        record.m_arDataObjects.Add(pData);
    }
    record.m_idItem.m_nID = item.GetItemID().m_nId;
    record.m_idItem.m_bIsConnector = item.GetItemID().m_bConnector;
    record.m_brFill = item.GetFillBrush();
    record.m_brOutline = item.GetOutlineBrush();
    record.m_brShadow = item.m_brShadow;
    record.m_dblThickness = item.m_dblThickness;
    record.m_StrokeStyle = item.m_strokeStyle;
}

// Tests the classes from special to general: the table comes before the shape, so an item that is
// both is saved as a table. The caller gets a new record.
VI::XDiagramElement* CollectElement(CZaraVisualCollector& collector, CZaraDiagramVisualObject& item)
{
    VI::XDiagramElement* pResult = NULL;
    if (CZaraDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CZaraDiagramConnector, &item)) {
        VI::XDiagramElementConnector* pRecord = NULL;
        CZaraDiagramShelfConnector* pShelf = DYNAMIC_DOWNCAST(CZaraDiagramShelfConnector, &item);
        CZaraDiagramElbowConnector* pElbow = DYNAMIC_DOWNCAST(CZaraDiagramElbowConnector, &item);
        // The record's class decides which element name is saved, and CreateItem later chooses the
        // connector class by that name. The static casts further down rely on the choice made here
        // from the same two pointers.
        if (pShelf != NULL)
            pRecord = new VI::XElementDiagramConnectorShelf;
        else if (pElbow != NULL)
            pRecord = new VI::XElementDiagramConnectorElbow;
        else
            pRecord = new VI::XElementDiagramConnector;
        collector.CollectDiagramBase(item, *pRecord);
        pRecord->m_nCurveType = pConnector->GetCurveType();
        CollectArrow(pConnector->GetBeginArrowInfo(), pRecord->m_StartArrow);
        CollectArrow(pConnector->GetEndArrowInfo(), pRecord->m_FinishArrow);
        for (int i = 0; i < pConnector->GetPointCount(); ++i) {
            const CZaraDiagramAnchorPoint& point = pConnector->m_arPoints[i];
            VI::XDiagramAnchorPoint* pAnchor = new VI::XDiagramAnchorPoint;
            pAnchor->m_idObject.m_nID = point.m_idObject.m_nId;
            pAnchor->m_idObject.m_bIsConnector = point.m_idObject.m_bConnector;
            pAnchor->m_nConnectionID = point.m_nConnectionPort;
            // The record keeps whole numbers and no z: the casts cut towards zero, so 12.7 becomes
            // 12 and -3.5 becomes -3. ApplyConnector puts z back as 0.
            pAnchor->m_pt = CPoint(static_cast<int>(point.m_ptNullAnchor.x), static_cast<int>(point.m_ptNullAnchor.y));
            pRecord->m_arPoints.Add(pAnchor);
        }
        if (pShelf != NULL)
            static_cast<VI::XElementDiagramConnectorShelf*>(pRecord)->m_dblOffsetShelf = pShelf->GetShelfSize();
        if (pElbow != NULL) {
            auto* pElbowRecord = static_cast<VI::XElementDiagramConnectorElbow*>(pRecord);
            pElbowRecord->m_nOrientation = pElbow->GetOrientation();
            pElbowRecord->m_ptResizeHandle = pElbow->GetElbowPoint();
        }
        pResult = pRecord;
    } else if (CZaraDiagramTableShape* pTable = DYNAMIC_DOWNCAST(CZaraDiagramTableShape, &item)) {
        VI::XElementDiagramTable* pRecord = new VI::XElementDiagramTable;
        collector.CollectDiagramBase(item, *pRecord);
        pRecord->m_nShapeType = pTable->m_shapeType;
        pRecord->m_bCaption = pTable->HasCaption();
        pRecord->m_brCaption = pTable->GetCaptionBrush();
        CollectText(pTable->GetCaptionData(), pRecord->m_DataCaption);
        pResult = pRecord;
    } else if (CZaraDiagramShape* pShape = DYNAMIC_DOWNCAST(CZaraDiagramShape, &item)) {
        VI::XElementDiagramShape* pRecord = new VI::XElementDiagramShape;
        collector.CollectDiagramBase(item, *pRecord);
        pRecord->m_nShapeType = pShape->m_shapeType;
        pResult = pRecord;
    } else if (CZaraDiagramImageObject* pImage = DYNAMIC_DOWNCAST(CZaraDiagramImageObject, &item)) {
        VI::XElementDiagramImage* pRecord = new VI::XElementDiagramImage;
        collector.CollectDiagramBase(item, *pRecord);
        pRecord->m_nHorzAlign = pImage->GetHorzAlign();
        pRecord->m_nVertAlign = pImage->GetVertAlign();
        pRecord->m_bAspectRatio = pImage->IsLockAspectRatio();
        collector.CollectImage(pImage->GetImage(), pRecord->m_Image);
        pResult = pRecord;
    } else {
        // An item of a class not tested above still keeps its common part. Its own settings
        // survive only through the custom name and properties asked for below.
        pResult = new VI::XElementDiagramCustom;
        collector.CollectDiagramBase(item, *pResult);
    }
    // Asked of every item, not only of custom ones: a connector or shape that gives a custom name
    // here is made by CreateCustomItem on loading, whatever its element name is.
    item.GetCustomProps(pResult->m_strCustomName, pResult->m_strCustomProps);
    return pResult;
}

CZaraBaseVisualObject* CreateItem(CZaraVisualConstructor& constructor, const VI::XDiagramElement& record,
                                  CZaraVisualContainer* pParent)
{
    // Returns NULL for an element name that is not in the chain, and for a custom item when the
    // parent is not a diagram container or its CreateCustomItem makes nothing.
    const CString& strName = record.GetElementName();
    CZaraDiagramVisualObject* pItem = NULL;
    // The custom name is tested before the built-in kinds, so it wins: a shape record with a
    // custom name does not reach the shape branch. Only the diagram container can turn such a name
    // into an object.
    if (strName == VI::XElementDiagramCustom::s_szTypeName || !record.m_strCustomName.IsEmpty()) {
        CZaraDiagramVisualContainer* pDiagram = AsContainer(pParent);
        pItem = pDiagram != NULL ? pDiagram->CreateCustomItem(record.m_strCustomName) : NULL;
    } else if (strName == VI::XElementDiagramConnector::s_szTypeName) {
        pItem = new CZaraDiagramConnector(NULL);
    } else if (strName == VI::XElementDiagramConnectorShelf::s_szTypeName) {
        // The 10.0 here and the 0 for the elbow are only starting values; ApplyConnector
        // overwrites them when the record is of the matching kind.
        pItem = new CZaraDiagramShelfConnector(10.0);
    } else if (strName == VI::XElementDiagramConnectorElbow::s_szTypeName) {
        pItem = new CZaraDiagramElbowConnector(0);
    } else if (strName == VI::XElementDiagramTable::s_szTypeName) {
        pItem = new CZaraDiagramTableShape;
    } else if (strName == VI::XElementDiagramShape::s_szTypeName) {
        pItem = new CZaraDiagramShape;
    } else if (strName == VI::XElementDiagramImage::s_szTypeName) {
        pItem = new CZaraDiagramImageObject;
    }
    if (pItem != NULL)
        constructor.ApplyDiagramInfo(*pItem, record);
    return pItem;
}

void ApplyText(CZaraDiagramTextDataObject& text, const VI::XDiagramTextData& record)
{
    text.SetText(record.m_strText, record.m_brText, FALSE);
    text.SetTextFormat(record.m_TextFormat);
}

void ApplyArrow(CZaraDiagramConnector& connector, const VI::XDiagramArrow& record, BOOL bBegin)
{
    if (bBegin) {
        connector.SetBeginArrow(record.m_nType, record.m_dblLength, record.m_dblWidth);
        connector.SetBeginArrowFillBrush(record.m_brFill);
        connector.SetBeginArrowOutlineBrush(record.m_brOutline);
    } else {
        connector.SetEndArrow(record.m_nType, record.m_dblLength, record.m_dblWidth);
        connector.SetEndArrowFillBrush(record.m_brFill);
        connector.SetEndArrowOutlineBrush(record.m_brOutline);
    }
}

// Takes the fields that all connector records share, then those of the shelf or elbow. No point is
// computed here: AddObjects has shelves and elbows do that once the objects they may end on are in
// the diagram.
void ApplyConnector(CZaraDiagramConnector& connector, const VI::XDiagramElementConnector& r)
{
    connector.SetCurveType(r.m_nCurveType);
    ApplyArrow(connector, r.m_StartArrow, TRUE);
    ApplyArrow(connector, r.m_FinishArrow, FALSE);
    // Points are added behind those already in the list, so the connector has to arrive with an
    // empty list; otherwise old and loaded points would be joined into one line.
    for (INT_PTR i = 0; i < r.m_arPoints.GetSize(); ++i) {
        const VI::XDiagramAnchorPoint& a = *r.m_arPoints[i];
        CZaraDiagramAnchorPoint point(CZaraDiagramItemID(a.m_idObject.m_nID, a.m_idObject.m_bIsConnector),
                                      a.m_nConnectionID);
        point.m_ptNullAnchor = CZaraPoint(a.m_pt.x, a.m_pt.y, 0.0);
        connector.m_arPoints.Add(point);
    }
    CZaraDiagramShelfConnector* pShelf = DYNAMIC_DOWNCAST(CZaraDiagramShelfConnector, &connector);
    const auto* pShelfRecord = dynamic_cast<const VI::XElementDiagramConnectorShelf*>(&r);
    // Both the item and the record must be of the kind. A shelf connector given a plain connector
    // record keeps the shelf size it was made with.
    if (pShelf != NULL && pShelfRecord != NULL)
        pShelf->SetShelfSize(pShelfRecord->m_dblOffsetShelf);
    CZaraDiagramElbowConnector* pElbow = DYNAMIC_DOWNCAST(CZaraDiagramElbowConnector, &connector);
    const auto* pElbowRecord = dynamic_cast<const VI::XElementDiagramConnectorElbow*>(&r);
    if (pElbow != NULL && pElbowRecord != NULL) {
        pElbow->SetOrientation(pElbowRecord->m_nOrientation);
        pElbow->SetElbowPoint(pElbowRecord->m_ptResizeHandle);
    }
}

// The common fields are set first, then the texts, then what belongs to the item's class, and the
// custom properties at the end.
void ApplyInfo(CZaraVisualConstructor& constructor, CZaraDiagramVisualObject& item, const VI::XDiagramElement& record)
{
    constructor.ApplyBaseInfo(item, record);
    item.SetItemID(CZaraDiagramItemID(record.m_idItem.m_nID, record.m_idItem.m_bIsConnector));
    item.m_brFill = record.m_brFill;
    item.m_brOutline = record.m_brOutline;
    item.m_brShadow = record.m_brShadow;
    item.m_dblThickness = record.m_dblThickness;
    item.m_strokeStyle = record.m_StrokeStyle;
    for (INT_PTR i = 0; i < record.m_arDataObjects.GetSize(); ++i) {
        const VI::XData* pData = record.m_arDataObjects[i];
        // The name test is what makes the static cast below valid, since the array can hold other
        // kinds of data. Entries that are missing or of another kind are passed over without
        // stopping the load.
        if (pData == NULL || pData->GetDataName() != VI::XDiagramTextData::s_szDataName)
            continue;
        const VI::XDiagramTextData& text = static_cast<const VI::XDiagramTextData&>(*pData);
        CZaraDiagramTextDataObject* pText = new CZaraDiagramTextDataObject(text.m_strText, text.m_brText);
        pText->SetTextFormat(text.m_TextFormat);
        item.AddData(pText);
    }

    // The record's own kind says which of its fields exist: a custom record
    // may be applied to an item of any class, and a record of another kind
    // than the item's class leaves the item's own settings alone.
    if (CZaraDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CZaraDiagramConnector, &item)) {
        if (const auto* pConnectorRecord = dynamic_cast<const VI::XDiagramElementConnector*>(&record))
            ApplyConnector(*pConnector, *pConnectorRecord);
    } else if (CZaraDiagramTableShape* pTable = DYNAMIC_DOWNCAST(CZaraDiagramTableShape, &item)) {
        // A table takes either of two records: its own, with shape type and caption, or a plain
        // shape's, which sets the shape type and leaves the caption as it is.
        if (const auto* pTableRecord = dynamic_cast<const VI::XElementDiagramTable*>(&record)) {
            pTable->m_shapeType = pTableRecord->m_nShapeType;
            pTable->SetCaption(pTableRecord->m_bCaption);
            pTable->SetCaptionBrush(pTableRecord->m_brCaption);
            ApplyText(pTable->GetCaptionData(), pTableRecord->m_DataCaption);
        } else if (const auto* pShapeRecord = dynamic_cast<const VI::XElementDiagramShape*>(&record)) {
            pTable->m_shapeType = pShapeRecord->m_nShapeType;
        }
    } else if (CZaraDiagramShape* pShape = DYNAMIC_DOWNCAST(CZaraDiagramShape, &item)) {
        if (const auto* pShapeRecord = dynamic_cast<const VI::XElementDiagramShape*>(&record))
            pShape->m_shapeType = pShapeRecord->m_nShapeType;
    } else if (CZaraDiagramImageObject* pImage = DYNAMIC_DOWNCAST(CZaraDiagramImageObject, &item)) {
        if (const auto* pImageRecord = dynamic_cast<const VI::XElementDiagramImage*>(&record)) {
            pImage->SetImageAlign(pImageRecord->m_nHorzAlign, pImageRecord->m_nVertAlign, pImageRecord->m_bAspectRatio,
                                  FALSE);
            // The record is applied to a copy of the item's image, and the copy is then set as the
            // item's new image.
            CZaraImage image(pImage->GetImage());
            constructor.ApplyImageInfo(image, pImageRecord->m_Image);
            pImage->SetImage(image, FALSE);
        }
    }
    // Applied after all other fields, so the item can let its custom properties override them.
    // Empty properties cause no call at all.
    if (!record.m_strCustomProps.IsEmpty())
        item.SetCustomProps(record.m_strCustomProps);
}

// Works in three passes: everything that is not a connector, the connectors from last to first,
// then the points of shelves and elbows. For shape A, connector C1, shape B, connector C2 the
// calls are A, B, C2, C1, which leaves C1 under C2 as in the document.
void AddObjects(CZaraDiagramVisualContainer& container, CZaraBaseVisualObject* const* ppObjects, int nCount)
{
    // Each add may tell the owner an object moved, and the owner may remove
    // what is in or close the diagram: every object is watched, and one that
    // is gone or not in the diagram is not read again. The objects are the
    // load's until added: one that was never taken is deleted here when it
    // destroys itself.
    CZaraAliveCheck alive(container.GetLifeline());
    std::vector<std::unique_ptr<CZaraAliveCheck>> objectsAlive;
    objectsAlive.reserve(static_cast<size_t>(nCount));
    // All watches are set up before the first add, because that add may already destroy an object
    // whose turn is still to come.
    for (int i = 0; i < nCount; ++i)
        objectsAlive.push_back(std::make_unique<CZaraAliveCheck>(ppObjects[i]->GetLifeline()));
    // Marks what has been handed to the container. The clean-up after a closed diagram deletes
    // only unmarked objects.
    std::vector<bool> tried(static_cast<size_t>(nCount), false);
    // The order of the tests matters: the container is asked for the index only when it and the
    // object both still exist.
    const auto isIn = [&](int i) {
        return alive.IsAlive() && objectsAlive[static_cast<size_t>(i)]->IsAlive() &&
               container.IndexOf(ppObjects[i]) >= 0;
    };
    const auto add = [&](int i) {
        CZaraBaseVisualObject* pObject = ppObjects[i];
        // Set before the call, not after it: if the diagram closes during the add, this object
        // must already count as handed over.
        tried[static_cast<size_t>(i)] = true;
        // Read before the add, since the object may be gone afterwards and could not be asked
        // then.
        const BOOL bAutoDestroy = pObject->IsAutoDestroy();
        if (CZaraDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CZaraDiagramConnector, pObject))
            container.AddConnector(pConnector, bAutoDestroy);
        else
            container.AddItem(pObject, bAutoDestroy);
        // Refused but still here and still the load's: not left to leak.
        if (alive.IsAlive() && objectsAlive[static_cast<size_t>(i)]->IsAlive() && container.IndexOf(pObject) < 0 &&
            bAutoDestroy && pObject->GetParentContainer() == &container)
            delete pObject;
    };
    // The classes are noted before anything is added. The loops below can then pass over an object
    // without reading it, even if an earlier add destroyed it.
    std::vector<bool> isConnector(static_cast<size_t>(nCount), false);
    for (int i = 0; i < nCount; ++i)
        isConnector[static_cast<size_t>(i)] = ppObjects[i]->IsKindOf(RUNTIME_CLASS(CZaraDiagramConnector)) != FALSE;
    for (int i = 0; i < nCount && alive.IsAlive(); ++i) {
        if (!isConnector[static_cast<size_t>(i)])
            add(i);
    }
    // Each connector goes under the others: taken last to first, they keep
    // the document's order. Shelf and elbow points are placed once all are
    // in, since a connector may end on another.
    for (int i = nCount - 1; i >= 0 && alive.IsAlive(); --i) {
        if (isConnector[static_cast<size_t>(i)])
            add(i);
    }
    if (alive.IsGone()) {
        // The diagram closed: what it never took is still the load's.
        for (int i = 0; i < nCount; ++i) {
            // If the diagram closes during the second of five adds, two objects are marked and the
            // other three are looked at here. Those without auto-destroy belong to someone else
            // and stay.
            if (!tried[static_cast<size_t>(i)] && ppObjects[i]->IsAutoDestroy())
                delete ppObjects[i];
        }
        return;
    }
    for (int i = 0; i < nCount; ++i) {
        // An object may have been refused, or taken out again by the owner during a later add, so
        // each one is checked anew before it is read.
        if (!isIn(i))
            continue;
        // Other connectors are not recalculated here. The cast below holds because both classes
        // tested are connectors.
        if (ppObjects[i]->IsKindOf(RUNTIME_CLASS(CZaraDiagramShelfConnector)) ||
            ppObjects[i]->IsKindOf(RUNTIME_CLASS(CZaraDiagramElbowConnector)))
            static_cast<CZaraDiagramConnector*>(ppObjects[i])->RecalcPoints();
    }
}

// The entries are matched by position, so their order must stay that of the fields in
// DiagramKinds. The table lives as long as the program, which lets others keep its address.
const zara::visualinfo::DiagramKinds s_kinds = {&AsItem,     &AsContainer, &CollectElement, &CollectBase,
                                                &CreateItem, &ApplyInfo,   &AddObjects};

// A program that links the diagram library (whole: nothing else names this
// object) loads diagram items from its start, into any container.
struct Registration {
    Registration() { zara::visualinfo::SetDiagramKinds(&s_kinds); }
} s_registration;

}  // namespace

namespace zara {

// Hands over the same table as the start-up object above, so it makes no difference which of the
// two comes first.
void RegisterDiagramVisualInfo()
{
    visualinfo::SetDiagramKinds(&s_kinds);
}

}  // namespace zara
