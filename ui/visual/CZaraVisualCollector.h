#pragma once
// Turns live visual objects into visual-info element records, field by
// field, for the writer to save and the constructor to rebuild. Flag 1
// collects tag-cloud entries, 2 tree-map nodes and images, 4 the group
// captions and tiles of WinUI tiles.

#include "CZaraVisualInfo.h"

class CZaraBaseTreeMapNode;
class CZaraBaseVisualObject;
class CZaraDiagramVisualObject;
class CZaraWndHostVisualObject;
class CZaraGaugeImpl;
class CZaraImage;
class CZaraVisualContainer;
class CZaraWinUIBaseObject;

class CZaraVisualCollector {
public:
    enum { COLLECT_TAG_CLOUD_DATA = 0x1, COLLECT_TREE_MAP_NODES = 0x2, COLLECT_TILES = 0x4, COLLECT_ALL = 0xF };

    CZaraVisualCollector(CZaraVisualInfo& info, DWORD dwFlags = COLLECT_ALL);
    virtual ~CZaraVisualCollector();

    CZaraVisualCollector(const CZaraVisualCollector&) = delete;
    CZaraVisualCollector& operator=(const CZaraVisualCollector&) = delete;

    // Fills the document's container record, at scale 1 whatever the
    // container is shown at.
    virtual void Collect(CZaraVisualContainer& container);
    virtual void CollectContainer(CZaraVisualContainer& container, CZaraVisualInfo::XContainer& record);
    // A new record the caller owns; NULL for an object of no known kind.
    virtual CZaraVisualInfo::XElement* CollectElement(const CZaraBaseVisualObject& object);
    virtual void CollectBaseElement(const CZaraBaseVisualObject& object, CZaraVisualInfo::XElement& record);
    virtual void CollectWinUIBaseElement(CZaraWinUIBaseObject& item, CZaraVisualInfo::XWinUIBaseElement& record);
    // A new gauge record; NULL for a gauge of a kind without one here.
    virtual CZaraVisualInfo::XGaugeElement* CollectGauge(const CZaraGaugeImpl& gauge);
    virtual void CollectGaugeBase(const CZaraGaugeImpl& gauge, CZaraVisualInfo::XGaugeElement& record);
    // Diagram items through the diagram library's table (NULL without it).
    virtual CZaraVisualInfo::XDiagramElement* CollectDiagramElement(CZaraDiagramVisualObject& item);
    virtual void CollectDiagramBase(CZaraDiagramVisualObject& item, CZaraVisualInfo::XDiagramElement& record);
    // A new record of the hosted control's kind; NULL for none.
    virtual CZaraVisualInfo::XControlElement* CollectControl(const CZaraWndHostVisualObject& host);
    virtual void CollectControlBase(const CZaraWndHostVisualObject& host, CZaraVisualInfo::XControlElement& record);
    virtual void CollectImage(const CZaraImage& image, CZaraVisualInfo::XImage& record);

    // A node or group record, groups with their children; NULL for NULL.
    CZaraVisualInfo::XTreeMapData* CollectTreeMapNode(const CZaraBaseTreeMapNode* pNode);

    DWORD GetFlags() const { return m_dwFlags; }

protected:
    CZaraVisualInfo& m_info;
    DWORD m_dwFlags;
};
