#pragma once
// Keeps the children of a resizable host anchored: each registered child
// moves and/or grows by a percentage of the host's change of size.
// CZaraStaticLayout is the implementation hosts get by default.

#include "afxwin.h"

class CZaraControlsLayout : public CObject {
    DECLARE_DYNAMIC(CZaraControlsLayout)
public:
    enum MoveType { MoveNone = 0, MoveHorz = 1, MoveVert = 2, MoveBoth = 3 };
    enum SizeType { SizeNone = 0, SizeHorz = 1, SizeVert = 2, SizeBoth = 3 };

    CZaraControlsLayout();
    ~CZaraControlsLayout() override;

    virtual BOOL Create(CWnd* pHostWnd) = 0;
    virtual BOOL CreateFromHost(void* pData) = 0;
    virtual void AdjustLayout() = 0;
    virtual CRect GetHostWndRect() const;
    virtual CSize GetMinSize() const { return m_MinSize; }
    virtual void SetMinSize(const CSize& size) { m_MinSize = size; }

    // The scroll position of a scrolled host (the frames' dialog bars and
    // form views, which register the query); FALSE for any other host.
    typedef BOOL (*PFNHOSTSCROLLPOS)(CWnd* pHost, CPoint& ptScroll);
    static PFNHOSTSCROLLPOS SetHostScrollQuery(PFNHOSTSCROLLPOS pfn);  // answers the previous one

    BOOL AddAnchor(UINT nID, int nMoveType, int nSizeType, CPoint ptMoveRatio = CPoint(100, 100),
                   CPoint ptSizeRatio = CPoint(100, 100));
    BOOL AddAnchorWnd(HWND hWnd, int nMoveType, int nSizeType, CPoint ptMoveRatio = CPoint(100, 100),
                      CPoint ptSizeRatio = CPoint(100, 100));

protected:
    virtual BOOL AddItem(HWND hWnd, int nMoveType, int nSizeType, CPoint ptMoveRatio, CPoint ptSizeRatio) = 0;

    CWnd* m_pHostWnd;
    CSize m_MinSize;
};

class CZaraStaticLayout : public CZaraControlsLayout {
    DECLARE_DYNCREATE(CZaraStaticLayout)
public:
    struct XWndItem {
        HWND hWnd = nullptr;
        double dblX = 0, dblY = 0, dblCX = 0, dblCY = 0;
        int nMoveType = 0, nSizeType = 0;
        int nMoveRatioX = 100, nMoveRatioY = 100, nSizeRatioX = 100, nSizeRatioY = 100;
    };

    CZaraStaticLayout();
    ~CZaraStaticLayout() override;

    BOOL Create(CWnd* pHostWnd) override;
    BOOL CreateFromHost(void*) override { return FALSE; }
    void AdjustLayout() override;

    POSITION FindItem(HWND hWnd) const;
    BOOL GetItem(HWND hWnd, XWndItem& item) const;

protected:
    BOOL AddItem(HWND hWnd, int nMoveType, int nSizeType, CPoint ptMoveRatio, CPoint ptSizeRatio) override;
    virtual void CorrectItem(XWndItem& item) const;
    virtual BOOL CollectItem(XWndItem& item) const;
    virtual CRect GetItemRect(const XWndItem& item) const;
    virtual UINT CalculateItem(const XWndItem& item, CRect& rect) const;

    CList<XWndItem, const XWndItem&> m_lstWnd;
};
