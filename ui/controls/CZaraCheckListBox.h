#pragma once
// A list box whose items carry a check box, or a radio button for items
// marked as radio items, drawn by the current look. The check style is a
// button style: BS_AUTOCHECKBOX (the default) and BS_AUTO3STATE let the
// user change checks, BS_CHECKBOX and BS_3STATE leave them to the code.
// Every change by the user sends CLBN_CHKCHANGE to the parent.

#include "CZaraListBox.h"

#ifndef CLBN_CHKCHANGE
#define CLBN_CHKCHANGE 40
#endif

class CZaraCheckListBox : public CZaraListBox {
    DECLARE_DYNAMIC(CZaraCheckListBox)
public:
    CZaraCheckListBox();

    void SetCheckStyle(int nStyle) { m_nCheckStyle = nStyle; }
    int GetCheckStyle() const { return m_nCheckStyle; }

    int GetCheck(int nIndex) const override;
    BOOL IsCheckEnabled(int nIndex) const override;
    BOOL IsRadioItem(int nIndex) const override;
    // A radio item takes 0 or 1 and clears the other items of its run of
    // radio items. 0 when the item can have no record.
    virtual int SetCheck(int nIndex, int nCheck, BOOL bRedraw = TRUE);

    void EnableCheck(int nIndex, BOOL bEnable = TRUE, BOOL bRedraw = TRUE);
    // Marks an item as a radio item.
    void SetRadioItem(int nIndex, BOOL bRadio = TRUE);
    int GetCheckCount() const;
    void SetCheckForSelected(int nCheck);

    // The states a click and the Space key move an item to.
    int GetNextCheckByMouse(int nIndex) const;
    int GetNextCheckByKey(int nIndex) const;

    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

protected:
    class NoPins;
    BOOL IsUserCheckStyle() const { return m_nCheckStyle != BS_CHECKBOX && m_nCheckStyle != BS_3STATE; }
    int CheckCount() const { return m_nCheckStyle == BS_AUTO3STATE ? 3 : 2; }
    // The item of an accessibility child id, -1 outside the items.
    int AccItem(const VARIANT& varChild) const;
    // FALSE when the parent's handler destroyed the list.
    BOOL NotifyCheckChange();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    int m_nCheckStyle;
};
