#pragma once
// Base of the light objects a tiles view holds: tiles, group captions,
// caption buttons and the Back button. Not windows: each has a rectangle
// the view lays out and draws with the view's colours and formats.

#include <afxwin.h>

#include "CZaraColor.h"
#include "CZaraRect.h"

class CZaraGraphicsManager;
class CZaraWinUITiles;

class CZaraWinUIBaseObject : public CObject {
    DECLARE_DYNAMIC(CZaraWinUIBaseObject)

public:
    CZaraWinUIBaseObject();
    ~CZaraWinUIBaseObject() override;

    CZaraWinUIBaseObject(const CZaraWinUIBaseObject&) = delete;
    CZaraWinUIBaseObject& operator=(const CZaraWinUIBaseObject&) = delete;

    // Tiles get (focused, hot); captions and buttons (pressed, hot).
    virtual void OnDraw(CZaraWinUITiles* pOwner, CZaraGraphicsManager* pGM, BOOL bState1, BOOL bState2) = 0;
    virtual void OnChangeRect(const CZaraRect& rectOld);
    // The window of the view class over the owner's tile area; NULL when
    // there is no class or it makes no window.
    virtual CWnd* CreateView();
    virtual BOOL IsWide() const { return FALSE; }
    virtual BOOL IsLarge() const { return FALSE; }
    virtual CString GetAccName() const;
    virtual LPCTSTR GetAccValue() const { return NULL; }
    virtual LPCTSTR GetAccDescription() const { return NULL; }
    virtual int GetAccRole() const { return ROLE_SYSTEM_PUSHBUTTON; }
    virtual LPCTSTR GetAccDefaultAction() const { return _T("Open"); }
    virtual int GetAccState() const;
    virtual void SaveCustomProps(CString& strText);
    virtual void LoadCustomProps(const CString& strText);
    virtual void OnAfterLoad();

    CZaraWinUITiles* GetOwner() const { return m_pOwner; }
    void SetOwner(CZaraWinUITiles* pOwner) { m_pOwner = pOwner; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& strName) { m_strName = strName; }
    BOOL IsVisible() const { return m_bIsVisible; }
    // Hidden objects have no rectangle; the owner lays out again.
    void SetVisible(BOOL bVisible);
    const CZaraRect& GetRect() const { return m_rect; }
    void SetRect(const CZaraRect& rect) { m_rect = rect; }
    const CZaraColor& GetTextColor() const { return m_clrText; }
    void SetTextColor(const CZaraColor& clr) { m_clrText = clr; }
    const CString& GetToolTip() const { return m_strToolTip; }
    void SetToolTip(const CString& str) { m_strToolTip = str; }
    const CString& GetDescription() const { return m_strDescription; }
    void SetDescription(const CString& str) { m_strDescription = str; }
    void SetView(CRuntimeClass* pViewClass, UINT nViewID = 0, LPCTSTR lpszViewTitle = NULL);
    CRuntimeClass* GetViewClass() const { return m_pViewClass; }
    UINT GetViewID() const { return m_nViewID; }
    const CString& GetViewTitle() const { return m_strViewTitle; }

    // All four components 0: no colour of its own.
    static BOOL IsNoColor(const CZaraColor& clr) { return clr.r == 0.0 && clr.g == 0.0 && clr.b == 0.0 && clr.a == 0.0; }

protected:
    // The own text colour, else the colour of the owner's caption brush;
    // lighter when pressed or hot.
    CZaraColor GetCaptionTextColor(BOOL bHighlighted) const;
    // The owner's focus frame on the rectangle inset by the value, while
    // this object has the owner's focus.
    void DrawFocusFrame(CZaraGraphicsManager* pGM, const CZaraRect& rect, double dblInset) const;

    CZaraWinUITiles* m_pOwner;
    CString m_strName;
    BOOL m_bIsVisible;
    CZaraRect m_rect;
    CZaraColor m_clrText;
    CString m_strToolTip;
    CString m_strDescription;
    CRuntimeClass* m_pViewClass;
    UINT m_nViewID;
    CString m_strViewTitle;
};
