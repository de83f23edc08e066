/*
 * Makes diagram item records by type name and carries the settings they share to and from tag
 * text. Reading lifts nested blocks out one after another, so that later reads see only what
 * remains, and ends by handing the rest to XElement. The identifier is the one required part:
 * without it the read stops and returns FALSE. The data records belong to the item and are limited
 * to diagram texts.
 */
#include "CZaraVisualInfoXDiagramElement.h"

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXDiagramTextData.h"
#include "CZaraVisualInfoXElementDiagramConnector.h"
#include "CZaraVisualInfoXElementDiagramConnectorElbow.h"
#include "CZaraVisualInfoXElementDiagramConnectorShelf.h"
#include "CZaraVisualInfoXElementDiagramCustom.h"
#include "CZaraVisualInfoXElementDiagramImage.h"
#include "CZaraVisualInfoXElementDiagramTable.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

namespace {

// Only text data belong to a diagram item.
CZaraVisualInfo::XData* CreateDiagramData(const CString& strTag)
{
    // CreateFromTag can also make gauge pointers: a "PointerCircular" entry yields a record that
    // fails the cast and has to be deleted here, since nothing else takes it over. An empty or
    // unknown name arrives as null and is passed on.
    CZaraVisualInfo::XData* pData = CZaraVisualInfo::XData::CreateFromTag(strTag);
    if (pData != nullptr && dynamic_cast<CZaraVisualInfo::XDiagramTextData*>(pData) == nullptr) {
        delete pData;
        return nullptr;
    }
    return pData;
}

}  // namespace

CZaraVisualInfo::XDiagramElement::XDiagramElement(const CString& strElementName)
    : XElement(strElementName), m_dblThickness(1.0)
{
}

CZaraVisualInfo::XDiagramElement::~XDiagramElement() { zara::visualinfo::DeleteArray(m_arDataObjects); }

// XElement::CreateFromName tries this between the gauge and the control kinds, where nullptr lets
// the search go on to the controls.
CZaraVisualInfo::XDiagramElement* CZaraVisualInfo::XDiagramElement::CreateFromName(const CString& strName)
{
    // Three kinds also answer to a short name; each writes its full one.
    if (strName == XElementDiagramConnector::s_szTypeName || strName == L"Connector")
        return new XElementDiagramConnector;
    if (strName == XElementDiagramConnectorShelf::s_szTypeName)
        return new XElementDiagramConnectorShelf;
    if (strName == XElementDiagramConnectorElbow::s_szTypeName)
        return new XElementDiagramConnectorElbow;
    if (strName == XElementDiagramShape::s_szTypeName || strName == L"Shape")
        return new XElementDiagramShape;
    if (strName == XElementDiagramTable::s_szTypeName || strName == L"Table")
        return new XElementDiagramTable;
    if (strName == XElementDiagramImage::s_szTypeName)
        return new XElementDiagramImage;
    if (strName == XElementDiagramCustom::s_szTypeName)
        return new XElementDiagramCustom;
    return nullptr;
}

BOOL CZaraVisualInfo::XDiagramElement::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // The custom properties first: a "CUSTOM_NAME" among them is not the item's.
    tm.ExcludeTag(kCustomProps, m_strCustomProps);
    tm.ReadString(kCustomName, m_strCustomName);
    CString strID;
    // At this point only the custom properties and name have been set; texts, brushes and the
    // XElement settings keep their earlier values when the item is refused.
    if (!tm.ExcludeTag(kItemID, strID))
        return FALSE;
    m_idItem.ReadFromTag(strID);
    // The texts are lifted out before the brushes are read, so that a tag inside one of them is
    // not taken for the item's.
    zara::visualinfo::ReadArray(tm, kDataObjects, kDataObject, &CreateDiagramData, m_arDataObjects);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadBrush(kFillOutline, m_brOutline);
    tm.ReadBrush(kShadowBrush, m_brShadow);
    tm.ReadDouble(kThickness, m_dblThickness);
    tm.ReadStrokeStyle(kStrokeStyle, m_StrokeStyle);
    return XElement::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XDiagramElement::WriteToTag(CString& strTag) const
{
    XElement::WriteToTag(strTag);
    CString strID;
    m_idItem.WriteToTag(strID);
    CZaraTagManager::WriteItem(strTag, kItemID, strID);
    zara::visualinfo::WriteForcedBrush(strTag, kFillBrush, m_brFill);
    zara::visualinfo::WriteForcedBrush(strTag, kFillOutline, m_brOutline);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(kShadowBrush, m_brShadow));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kThickness, m_dblThickness, 1.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteStrokeStyle(kStrokeStyle, m_StrokeStyle));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteTag(kCustomName, m_strCustomName));
    CZaraTagManager::WriteItem(strTag, kCustomProps, m_strCustomProps);
    zara::visualinfo::WriteArray(strTag, kDataObjects, kDataObject, m_arDataObjects);
}
