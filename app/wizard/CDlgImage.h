#pragma once
// A step picture above the wizard's pages: one bitmap, tiled.

#include "CZaraDialog.h"

class CDlgImage : public CZaraDialog {
    DECLARE_DYNAMIC(CDlgImage)
public:
    explicit CDlgImage(CWnd* pParent = nullptr);

    void SetBitmapId(UINT nBitmapId) { m_nBitmapId = nBitmapId; }
    UINT GetBitmapId() const { return m_nBitmapId; }

    BOOL OnInitDialog() override;

protected:
    void OnOK() override {}
    void OnCancel() override {}

    UINT m_nBitmapId;
};
