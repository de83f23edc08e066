#pragma once
// Base of every item a diagram container holds: an identifier, connection
// ports on its rectangle, the connector ends attached to it, outline, fill
// and shadow brushes, texts and in-place editing of one text at a time.

#include <afxtempl.h>
#include <afxwin.h>

#include "CZaraBaseVisualObject.h"
#include "CZaraDiagramAnchorPoint.h"
#include "CZaraDiagramItemID.h"
#include "CZaraStrokeStyle.h"

class CZaraDiagramTextDataObject;
class CZaraDiagramVisualContainer;

typedef CList<CZaraDiagramItemID, const CZaraDiagramItemID&> CZaraDiagramItemIDList;

class CZaraDiagramVisualObject : public CZaraBaseVisualObject {
    DECLARE_DYNCREATE(CZaraDiagramVisualObject)

public:
    // Connection ports; the same numbers are the handle hit codes there.
    enum ConnectionPort {
        PortCenter = 1,
        PortLeft = 10,
        PortRight = 11,
        PortTop = 12,
        PortTopLeft = 13,
        PortTopRight = 14,
        PortBottom = 15,
        PortBottomLeft = 16,
        PortBottomRight = 17,
    };
    // Text parts: 32 + i names the i-th data object.
    enum TextPart { TextPartNone = 0, TextPartInside = 1, TextPartCaption = 2, TextPartData = 32 };

    // One edge per port and connector; m_nEnds counts the connector's ends
    // at the port (a loop can bring both).
    struct IncidentEdge {
        UINT m_nConnectionPort;
        CZaraDiagramItemID m_idConnector;
        int m_nEnds = 1;
        bool operator==(const IncidentEdge& o) const
        {
            return m_nConnectionPort == o.m_nConnectionPort && m_idConnector == o.m_idConnector;
        }
    };

    explicit CZaraDiagramVisualObject(CZaraVisualContainer* pContainer = NULL);
    ~CZaraDiagramVisualObject() override;

    void SetRect(const CZaraRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    CZaraBaseVisualObject* CreateCopy() const override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    void OnMouseMove(const CZaraPoint& pt) override;
    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;

    virtual void UpdateConnectionPorts();
    virtual UINT HitTestConnectionPort(const CZaraPoint& pt);
    virtual void DrawConnectionPorts(CZaraGraphicsManager* pGM, const CZaraBrush& brOutline, const CZaraBrush& brFill);
    virtual void AddIncidentEdge(UINT nPort, CZaraDiagramItemID idConnector, CZaraDiagramItemID idReserved);
    virtual void RemoveIncidentEdge(UINT nPort, CZaraDiagramItemID idConnector, CZaraDiagramItemID idReserved);
    virtual void UpdateIncidentEdges(BOOL bRedraw);
    virtual int OnAttach(CZaraDiagramVisualContainer* pContainer);
    virtual void OnDetach(CZaraDiagramVisualContainer* pContainer);
    virtual BOOL BeginEdit(const CZaraPoint& pt);
    virtual BOOL CancelEdit();
    virtual CWnd* CreateInPlaceEdit(const CRect& rect, CZaraDiagramTextDataObject* pText, BOOL& bSetText);
    virtual void DestroyInPlaceEdit();
    virtual void AdjustInPlaceEditRect(CZaraRect& rect);
    virtual void UpdateInPlaceEditFont();
    virtual BOOL ValidateEdit();
    virtual BOOL EndEdit();
    virtual int HitTestTextPart(const CZaraPoint& pt);
    virtual BOOL GetTextPartRect(int nPart, CZaraRect& rect);
    virtual CZaraDiagramTextDataObject* GetTextPart(int nPart);
    virtual BOOL SetCustomProps(const CString& strProps);
    virtual void GetCustomProps(CString& strName, CString& strProps);

    const CZaraDiagramItemID& GetItemID() const { return m_idItem; }
    void SetItemID(const CZaraDiagramItemID& id) { m_idItem = id; }
    void SetOutlineBrush(const CZaraBrush& brush);
    void SetFillBrush(const CZaraBrush& brush);
    const CZaraBrush& GetOutlineBrush() const { return m_brOutline; }
    const CZaraBrush& GetFillBrush() const { return m_brFill; }
    CZaraDiagramTextDataObject* GetTextData(int nIndex) const;

    BOOL GetConnectionPortPoint(UINT nPort, CZaraPoint& pt) const;
    UINT ConnectionPortFromPoint(const CZaraPoint& pt) const;
    CZaraDiagramAnchorPoint MakeAnchorPoint(UINT nPort, const CZaraPoint* pPt) const;
    int GetConnectionPortCount() const { return static_cast<int>(m_mapConnectionPorts.GetCount()); }

    BOOL HasIncidentEdges(UINT nPort) const;
    BOOL GetIncidentEdges(UINT nPort, CZaraDiagramItemIDList& ids) const;
    void GetAllIncidentEdges(CZaraDiagramItemIDList& ids) const;

    CWnd* GetInPlaceEdit() const { return m_pInPlaceEdit; }
    int GetEditedPart() const { return m_nEditedPart; }

    // The mean of the two scale ratios when they differ: line widths.
    double GetScaleFactor() const;
    CZaraDiagramVisualContainer* GetDiagramContainer() const;

    // Properties the visual-info reader and writer copy directly.
    CZaraBrush m_brOutline;
    CZaraBrush m_brFill;
    CZaraBrush m_brShadow;
    double m_dblThickness;
    CZaraStrokeStyle m_strokeStyle;

protected:
    friend class CZaraDiagramVisualContainer;

    // The container lets an item go without deleting it.
    void ReleaseFromContainer();
    // The rectangle minus the drawing offset: where ports lie.
    BOOL IsBelowDefaultSize(const CZaraRect& rect);
    void SetPortsOfRect(const CZaraRect& rect);

    CZaraDiagramItemID m_idItem;
    CMap<UINT, UINT, CZaraPoint, const CZaraPoint&> m_mapConnectionPorts;
    CList<IncidentEdge, const IncidentEdge&> m_lstIncidentEdges;
    int m_nEditedPart;
    CWnd* m_pInPlaceEdit;
    CFont m_fontEdit;
};
