#pragma once
// The suggestion list of a CZaraEdit: a drop-down list whose chosen or
// highlighted-on-leaving string goes into the edit.

#include "CZaraDropDownList.h"

class CZaraEdit;
class CZaraToolbarButton;

class CZaraEditDropDownList : public CZaraDropDownList {
    DECLARE_DYNAMIC(CZaraEditDropDownList)
public:
    explicit CZaraEditDropDownList(CZaraEdit* pEdit);

    // The chosen item's text goes into the edit, caret at the end.
    void OnChooseItem(UINT uiID) override;
    // Exactly these strings in this order (case-sensitive).
    virtual BOOL HasSameItems(const CStringList& lstItems);
    BOOL IsSameContent(const CStringList& lstItems) const override
    {
        return const_cast<CZaraEditDropDownList*>(this)->HasSameItems(lstItems);
    }
    // The index-th string's row; null past the end.
    CZaraToolbarButton* GetItem(int nIndex);
    // The index-th string; the text is left alone when there is none.
    void GetText(int nIndex, CString& strText);
    // A key the list sends on to its edit that the edit acts on at once
    // (the caret keys, Insert): the window that routes the keys to the list
    // must not pass it to the edit a second time.
    BOOL HandsKeyToEdit(UINT nKey) const;

protected:
    // The edit forgets the list before it deletes itself.
    void PostNcDestroy() override;

    CZaraEdit* m_pEdit;
};
