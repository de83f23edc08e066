#pragma once
// The visual container of a diagram. It numbers its items, resolves the
// points of connectors to the ports of the items they join and keeps both
// sides in step as items move, arrive and leave; in edit mode connector
// ends are dragged onto ports, and a double-click edits an item's text in
// place when enabled.

#include "CZaraDiagramConnector.h"
#include "CZaraDiagramVisualObject.h"
#include "CZaraVisualContainer.h"
#include "ZaraDiagramMessages.h"

// The record that the item-changed message's lParam points to.
struct DiagramItemChangedInfo {
    CZaraDiagramVisualObject* pItem;
    CZaraDiagramItemID idItem;
    int nPart;
    int nReserved;
};

class CZaraDiagramVisualContainer : public CZaraVisualContainer {
    DECLARE_DYNCREATE(CZaraDiagramVisualContainer)

public:
    struct ConnectionTargetFilter {
        BOOL bSkipSelected;
        BOOL bSkipConnectors;
    };

    explicit CZaraDiagramVisualContainer(CWnd* pWndOwner = NULL);
    ~CZaraDiagramVisualContainer() override;

    BOOL OnMouseDown(int nButton, const CZaraPoint& pt) override;
    void OnMouseUp(int nButton, const CZaraPoint& pt) override;
    BOOL OnMouseDblClick(int nButton, const CZaraPoint& pt) override;
    void OnMouseMove(const CZaraPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnMouseWheel(const CZaraPoint& pt, short nDelta) override;
    void OnCancelMode() override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void RemoveAll() override;
    // An item leaves: its connections are freed and its number dropped.
    void OnRemove(CZaraBaseVisualObject* pObject) override;
    // An item enters: it is numbered and connected before the layout sees it.
    void OnAdd(CZaraBaseVisualObject* pObject) override;
    // Items of the custom kind; the base makes none.
    virtual CZaraDiagramVisualObject* CreateCustomItem(const CString& strCustomDescr);
    virtual void OnConnectAnchor(const CZaraDiagramAnchorPoint& point, CZaraDiagramItemID idConnector, BOOL bConnect);
    virtual void DetachConnector(CZaraDiagramItemID idObject, CZaraDiagramItemID idConnector);
    virtual BOOL BeginEditItem(CZaraDiagramVisualObject* pItem, const CZaraPoint& pt);
    virtual BOOL EndEditItem(BOOL bUpdate);
    virtual BOOL IsEndEditKey(UINT nChar, UINT nRepCnt, UINT nFlags);
    // For hosts: Enter in the edit control ends the edit.
    virtual BOOL PreTranslateEditMessage(MSG* pMsg);
    virtual void FireItemChanged(CZaraDiagramVisualObject* pItem, int nPart);
    virtual void FirePosSizeChanged(CZaraDiagramVisualObject* pItem, const CRect& rectOld);
    virtual void TrackConnection(const CZaraPoint& pt);

    CZaraDiagramItemID GenerateItemID(BOOL bConnector);
    CZaraBaseVisualObject* FindItem(const CZaraDiagramItemID& id) const;
    CZaraDiagramConnector* FindConnector(const CZaraDiagramItemID& id) const;
    CZaraDiagramItemID AddItem(CZaraBaseVisualObject* pObject, BOOL bAutoDestroy = TRUE);
    CZaraDiagramItemID AddConnector(CZaraDiagramConnector* pConnector, BOOL bAutoDestroy = TRUE);
    // Takes one diagram item out; deleted when it was added auto-destroy.
    BOOL RemoveItem(CZaraDiagramVisualObject* pItem);
    void RemoveAllConnectors(BOOL bCompact);

    CZaraPoint GetAnchorPointLocation(const CZaraDiagramAnchorPoint& point) const;
    // NULL filter: selected objects may be targets, connectors not.
    CZaraDiagramAnchorPoint FindConnectionTarget(const CZaraPoint& pt, const ConnectionTargetFilter* pFilter);
    // pnIndex, when given, receives the index of the end's point (-1 for none).
    int HitTestConnectorEnd(const CZaraPoint& pt, CZaraDiagramAnchorPoint& point, CZaraDiagramConnector*& pConnector,
                            int* pnIndex = NULL);
    void UpdateConnectors(const CZaraDiagramItemIDList& ids, BOOL bRedraw);

    void EnableInplaceEdit(BOOL bEnable) { m_bEnableInplaceEdit = bEnable; }
    BOOL IsInplaceEditEnabled() const { return m_bEnableInplaceEdit; }
    CZaraDiagramVisualObject* GetEditItem() const { return m_pEditItem; }
    BOOL IsTrackingConnection() const { return m_bTrackingConnection; }
    const DiagramItemChangedInfo& GetItemChangedInfo() const { return m_ItemChangedInfo; }

    // Seam for the Shift and Ctrl state read by IsEndEditKey; NULL restores
    // GetAsyncKeyState.
    static void SetEditKeyStateFunction(PFNKEYSTATE pfn);

    // Handles of connector points attached to an item.
    CZaraBrush m_brConnectedHandleFill;
    CZaraBrush m_brConnectedHandleOutline;

protected:
    void CompactObjects();
    // FALSE when the diagram was closed on the way.
    BOOL EndConnectorTracking(BOOL bCommit);
    // No item is edited any more (its edit ended, or it leaves the diagram
    // whether or not its edit agreed to end); the capture goes.
    void ForgetEditItem();
    // Forgets an item's edit that refused to end and closes its window;
    // FALSE when the diagram went meanwhile.
    BOOL DropEditOf(CZaraDiagramVisualObject* pItem);
    // FALSE when the paint closed the view, taking the diagram with it.
    BOOL RedrawItemOf(const CZaraDiagramAnchorPoint& point);

    CMap<int, int, CZaraBaseVisualObject*, CZaraBaseVisualObject*> m_mapObjects;
    CMap<int, int, CZaraDiagramConnector*, CZaraDiagramConnector*> m_mapConnectors;
    int m_nLastItemID;
    DiagramItemChangedInfo m_ItemChangedInfo;
    BOOL m_bTrackingConnection;
    BOOL m_bEnableInplaceEdit;
    CZaraDiagramVisualObject* m_pEditItem;
    BOOL m_bUpdatingConnectors;
};
