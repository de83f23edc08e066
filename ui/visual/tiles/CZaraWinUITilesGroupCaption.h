#pragma once
// The caption of a group of tiles, with the background of the group's
// tiles. Only a clickable caption is hit, focused or clicked.

#include "CZaraBrush.h"
#include "CZaraWinUIBaseObject.h"

class CZaraWinUITilesGroupCaption : public CZaraWinUIBaseObject {
    DECLARE_DYNCREATE(CZaraWinUITilesGroupCaption)

public:
    explicit CZaraWinUITilesGroupCaption(int nGroupID = -1);

    void OnDraw(CZaraWinUITiles* pOwner, CZaraGraphicsManager* pGM, BOOL bPressed, BOOL bHot) override;
    int GetAccRole() const override { return ROLE_SYSTEM_GROUPING; }

    int GetGroupID() const { return m_nGroupID; }
    BOOL IsClickable() const { return m_bIsClickable; }
    void SetClickable(BOOL bSet) { m_bIsClickable = bSet; }
    const CZaraRect& GetGroupRect() const { return m_rectGroup; }
    void SetGroupRect(const CZaraRect& rect) { m_rectGroup = rect; }
    const CZaraBrush& GetFillBrush() const { return m_brFill; }
    void SetFillBrush(const CZaraBrush& brush) { m_brFill = brush; }
    const CZaraBrush& GetOutlineBrush() const { return m_brOutline; }
    void SetOutlineBrush(const CZaraBrush& brush) { m_brOutline = brush; }

protected:
    int m_nGroupID;
    BOOL m_bIsClickable;
    CZaraRect m_rectGroup;
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
};
