/*
 * Keeps the data of one word, with owner, font index, rectangle and text height left without
 * public setters. The cloud is a friend and can write them directly; OnDraw reads the rectangle
 * and text height, so both must be current before it is called.
 */
#pragma once
// A word of a tag cloud with its weight and its own colours; empty
// colours fall back to the cloud's.

#include <afxwin.h>

#include "CZaraBrush.h"
#include "CZaraColor.h"
#include "CZaraRect.h"

class CZaraGraphicsManager;
class CZaraTagCloud;
class CZaraTextFormat;

class CZaraTagCloudElement : public CObject {
public:
    CZaraTagCloudElement(const CString& strLabel, double dblValue, const CZaraColor& clrText = CZaraColor(),
                         const CZaraBrush& brBackground = CZaraBrush(), const CZaraColor& clrBorder = CZaraColor());
    ~CZaraTagCloudElement() override;

    // The cloud knows a word by its address, as IsFocused shows, so a copy would be a different
    // word.
    CZaraTagCloudElement(const CZaraTagCloudElement&) = delete;
    CZaraTagCloudElement& operator=(const CZaraTagCloudElement&) = delete;

    virtual void OnDraw(const CZaraTagCloud& cloud, CZaraGraphicsManager* pGM, const CZaraTextFormat& format,
                        BOOL bPressed, BOOL bHovered);

    BOOL IsFocused() const;

    CZaraTagCloud* GetOwner() const { return m_pOwner; }
    double GetValue() const { return m_dblValue; }
    int GetFontIndex() const { return m_nFontIndex; }
    const CString& GetLabel() const { return m_strLabel; }
    const CZaraColor& GetTextColor() const { return m_clrText; }
    const CZaraColor& GetHighlightedTextColor() const { return m_clrTextHighlighted; }
    void SetHighlightedTextColor(const CZaraColor& clr) { m_clrTextHighlighted = clr; }
    const CZaraBrush& GetBackgroundBrush() const { return m_brBackground; }
    const CZaraColor& GetBorderColor() const { return m_clrBorder; }
    const CZaraRect& GetRect() const { return m_rect; }
    double GetTextHeight() const { return m_dblTextHeight; }

protected:
    friend class CZaraTagCloud;

    // Not owned; while it is NULL, IsFocused answers FALSE.
    CZaraTagCloud* m_pOwner;
    double m_dblValue;
    // Starts at -1, which is no valid index.
    int m_nFontIndex;
    CString m_strLabel;
    CZaraColor m_clrText;
    CZaraColor m_clrTextHighlighted;
    CZaraBrush m_brBackground;
    CZaraColor m_clrBorder;
    // Includes the margins; OnDraw deflates it by both to get the text area.
    CZaraRect m_rect;
    // Excludes the vertical margin, which OnDraw adds when it sizes the box.
    double m_dblTextHeight;
};
