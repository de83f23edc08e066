#pragma once
// The smart-docking central group: five markers (left, right, top, bottom,
// centre) around a diamond, in one popup window that the manager centres
// over the pane or client area under the cursor.

#include "CZaraCentralGroupWnd.h"
#include "CZaraSDCentralGroupMarker.h"
#include "CZaraToolBarImages.h"

#include <afxwin.h>

class CZaraSDCentralGroup : public CObject {
    DECLARE_DYNCREATE(CZaraSDCentralGroup)
public:
    CZaraSDCentralGroup();
    ~CZaraSDCentralGroup() override;
    CZaraSDCentralGroup(const CZaraSDCentralGroup&) = delete;
    CZaraSDCentralGroup& operator=(const CZaraSDCentralGroup&) = delete;

    virtual void Create(CWnd* pwndOwner);
    virtual void Destroy();
    virtual void Show(BOOL bShow);
    // Centres the group on rect (screen). nMiddleState: 0 disables the
    // centre marker, 1 enables it, -1 leaves it. FALSE: it stayed put.
    virtual BOOL MoveTo(CRect rect, int nMiddleState = -1);
    // Kinds 4..8; null otherwise.
    virtual CZaraSDCentralGroupMarker* GetMarker(int nKind);

    void DrawGroup(CDC& dc, CBrush& brBase, CBrush& brBorder, CRect rect);
    CZaraCentralGroupWnd& GetWnd() { return m_wnd; }
    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsLayered() const { return m_bLayered; }
    BOOL IsCentreEnabled() const { return m_bMiddleIsOn; }
    // The markers draw with per-pixel alpha.
    BOOL IsAlpha() const;

protected:
    static const int kMarkerCount = 5;
    CZaraCentralGroupWnd m_wnd;
    CZaraSDCentralGroupMarker m_arMarkers[kMarkerCount];
    CZaraToolBarImages m_Image;
    CRgn m_rgnDiamond;
    BOOL m_bCreated;
    BOOL m_bMiddleIsOn;
    BOOL m_bLayered;
    // The diamond's corners, in the window's client coordinates.
    POINT m_ptDiamond[4];
};
