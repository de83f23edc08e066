#pragma once
// Base of the library's own windows: answers accessibility queries for
// itself and numbered children through SetAccessibleData, follows the two
// look switches sent by its parent (visual-manager drawing, glass), keeps
// the font it was given and decodes touch gestures.
//
// The IAccessible answers (CHILDID_SELF = VT_I4 0; a positive VT_I4 id is
// a child filled by SetAccessibleData): no answer writes through a NULL
// out pointer (E_INVALIDARG instead); absent texts answer S_FALSE.

#include "afxwin.h"
#include "CZaraAccessibilityData.h"
#include "CZaraGestureBase.h"

// Registered messages: wParam is the new value of the switch.
extern const UINT ZARA_ONSETCONTROLVMMODE;
extern const UINT ZARA_ONSETCONTROLAERO;

#ifndef WM_TABLET_QUERYSYSTEMGESTURESTATUS
#define WM_TABLET_QUERYSYSTEMGESTURESTATUS 0x02CC
#endif

class CZaraWnd : public CWnd, public CZaraGestureBase {
    DECLARE_DYNCREATE(CZaraWnd)
public:
    CZaraWnd();
    ~CZaraWnd() override;

    // Fills m_AccData for a child (or, for accHitTest, for the screen point
    // MAKELONG(x, y), setting m_nHit when a child is there).
    virtual BOOL SetAccessibleData(long lVal);
    virtual BOOL IsAccessibilityCompatible() { return TRUE; }
    virtual void OnChangeVisualManager(WPARAM) {}
    virtual void OnRTLChanged(BOOL bIsRTL) {}

    // Takes the parent's visual-manager switch when the parent is a dialog,
    // property page or dialog bar of the library (through the query those
    // classes register); other parents leave it unchanged.
    void GetBackgroundColorFromParent(CWnd* pParent);

    // How the dialogs and frames subsystems read their windows' switch: TRUE
    // (with the switch) when pParent is one of their classes. Each registrar
    // keeps the query it found and passes other parents on to it.
    typedef BOOL (*PARENTSTYLEQUERY)(CWnd* pParent, BOOL& bVisualManagerStyle);
    static void SetParentStyleQuery(PARENTSTYLEQUERY pfn);
    static PARENTSTYLEQUERY GetParentStyleQuery();

    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    BOOL IsOnGlass() const { return m_bOnGlass; }

    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
    HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
    HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    HRESULT get_accFocus(VARIANT* pvarChild) override;
    HRESULT get_accSelection(VARIANT* pvarChildren) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                        VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    HRESULT put_accName(VARIANT varChild, BSTR szName) override;
    HRESULT put_accValue(VARIANT varChild, BSTR szValue) override;

    CZaraAccessibilityData m_AccData;

protected:
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGesture(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabletQuerySystemGestureStatus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Refills m_AccData for a positive child id.
    void FillChildData(long lChild);

    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass;
    HFONT m_hFont;
};
