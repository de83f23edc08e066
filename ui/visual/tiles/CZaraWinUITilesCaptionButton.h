#pragma once
// A button on the caption row of a tiles view: an image, a name and a
// smaller second line; right-aligned unless it says otherwise.

#include "CZaraImage.h"
#include "CZaraWinUIBaseObject.h"

class CZaraWinUITilesCaptionButton : public CZaraWinUIBaseObject {
    DECLARE_DYNCREATE(CZaraWinUITilesCaptionButton)

public:
    explicit CZaraWinUITilesCaptionButton(UINT nCommandID = 0);

    void OnDraw(CZaraWinUITiles* pOwner, CZaraGraphicsManager* pGM, BOOL bPressed, BOOL bHot) override;
    // Also records the name and total text heights for drawing.
    virtual CZaraSize GetSize(CZaraGraphicsManager* pGM);
    virtual BOOL IsRightAligned() const { return TRUE; }

    UINT GetCommandID() const { return m_nCommandID; }
    void SetCommandID(UINT nID) { m_nCommandID = nID; }
    const CZaraImage& GetImage() const { return m_image; }
    void SetImage(const CZaraImage& image) { m_image = image; }
    const CString& GetDescriptionText() const { return m_strDescriptionText; }
    void SetDescriptionText(const CString& str) { m_strDescriptionText = str; }

protected:
    // The image's size, multiplied when the view scales images.
    CZaraSize GetImageSize(CZaraGraphicsManager* pGM, BOOL* pbScaled = NULL) const;

    UINT m_nCommandID;
    CZaraImage m_image;
    CString m_strDescriptionText;
    double m_dblNameHeight;
    double m_dblTextHeight;
};
