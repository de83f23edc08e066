/*
 * Declares a tile whose content is set through plain accessors and whose parts are measured and
 * drawn through pairs of virtual methods. OnDraw, called with the view, uses those pairs, so a
 * derived tile can replace one part and keep the rest of the layout. The setters mostly store
 * values without a repaint; the caller sees to that, except where a setter has a redraw option or
 * starts a fade.
 */
#pragma once
// A tile of a tiles view: name, header, body text, badge and picture on a
// background, regular (one cell), wide (two cells) or large (two by two
// cells when the view flows horizontally). The picture can fade in.

#include "CZaraAnimationManager.h"
#include "CZaraBrush.h"
#include "CZaraImage.h"
#include "CZaraWinUIBaseObject.h"

class CZaraTextFormat;

// The animation base drives the picture's fade: it reports each new value to
// OnAnimationValueChanged, which turns it into the opacity.
class CZaraWinUITile : public CZaraWinUIBaseObject, public CZaraAnimationManager {
    DECLARE_DYNCREATE(CZaraWinUITile)

public:
    enum { TYPE_REGULAR = 0, TYPE_WIDE = 1, TYPE_LARGE = 2 };
    // Image vertical alignment.
    enum { IMAGE_TOP = 0, IMAGE_BOTTOM = 1, IMAGE_CENTER = 2 };
    // Badge glyphs lie side by side in their strip, each this many pixels
    // wide; an index past the widest strip an image can be (65535 pixels)
    // names no glyph.
    static constexpr int kBadgeGlyphSize = 15;
    // 65535 / 15 is 4369 glyphs, so the last index is 4368, which covers pixels 65520 to 65535.
    static constexpr int kMaxCustomBadgeGlyph = 65535 / kBadgeGlyphSize - 1;

    // DECLARE_DYNCREATE needs this constructor to make a tile from its runtime class.
    CZaraWinUITile();
    CZaraWinUITile(const CString& strName, int nType, const CZaraColor& clrText = CZaraColor(),
                   const CZaraBrush& brFill = CZaraBrush(), const CZaraColor& clrBorder = CZaraColor());
    ~CZaraWinUITile() override;

    void OnDraw(CZaraWinUITiles* pOwner, CZaraGraphicsManager* pGM, BOOL bFocused, BOOL bHot) override;
    // True for large tiles as well, since they also span two cells across. Test IsLarge first to
    // tell the two apart.
    BOOL IsWide() const override { return m_nType == TYPE_WIDE || m_nType == TYPE_LARGE; }
    BOOL IsLarge() const override { return m_nType == TYPE_LARGE; }
    CString GetAccName() const override;
    // Points into the text member, so the pointer holds only until the text changes or the tile is
    // gone.
    LPCTSTR GetAccDescription() const override { return m_strText; }

    // Each draw method has a size method that OnDraw calls first. Override both together when a
    // part changes its extent, or the neighbouring parts are placed by the wrong size.
    virtual void DrawName(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraTextFormat& format,
                          const CZaraColor& clr);
    virtual void GetNameSize(CZaraSize& size, CZaraGraphicsManager* pGM, const CZaraTextFormat& format,
                             double dblMaxWidth);
    virtual void DrawBadge(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraTextFormat& format,
                           const CZaraColor& clr);
    // Returning (0, 0) means no badge: the name then keeps the full width and no patch is painted
    // behind the badge.
    virtual CZaraSize GetBadgeSize(CZaraGraphicsManager* pGM, const CZaraTextFormat& format);
    virtual void DrawHeader(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraTextFormat& format,
                            const CZaraColor& clr);
    virtual void GetHeaderSize(CZaraSize& size, CZaraGraphicsManager* pGM, const CZaraTextFormat& format,
                               double dblMaxWidth);
    virtual void DrawBodyText(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraTextFormat& format,
                              const CZaraColor& clr);
    virtual void GetBodyTextSize(CZaraSize& size, CZaraGraphicsManager* pGM, const CZaraTextFormat& format,
                                 double dblMaxWidth);
    virtual void DrawTileImage(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    // Besides returning the size, this updates the scaled flag and, for a stretched picture, the
    // picture's destination size. DrawTileImage calls it again while drawing.
    virtual CZaraSize GetTileImageSize(CZaraGraphicsManager* pGM);

    // The cell: (0, 0) without an owner.
    CZaraSize GetSize() const;
    int GetType() const { return m_nType; }
    // Stores the type without asking the view for a new layout, although the type decides the cell
    // size.
    void SetType(int nType) { m_nType = nType; }
    int GetGroup() const { return m_nGroup; }
    // A change with bRedraw marks the view dirty; setting the current group again does nothing.
    void SetGroup(int nGroup, BOOL bRedraw = FALSE);
    int GetImportance() const { return m_nImportance; }
    void SetImportance(int nImportance) { m_nImportance = nImportance; }
    int GetBadgeNumber() const { return m_nBadgeNumber; }
    void SetBadgeNumber(int nNumber);
    int GetBadgeGlyph() const { return m_nBadgeGlyph; }
    void SetBadgeGlyph(int nGlyph);
    int GetCustomBadgeGlyph() const { return m_nCustomBadgeGlyph; }
    void SetCustomBadgeGlyph(int nGlyph);
    const CString& GetHeader() const { return m_strHeader; }
    void SetHeader(const CString& str) { m_strHeader = str; }
    const CString& GetText() const { return m_strText; }
    void SetText(const CString& str) { m_strText = str; }
    const CZaraImage& GetImage() const { return m_image; }
    // Durations under 50 ms take 50; a fade-in needs an owner.
    void SetImage(const CZaraImage& image, BOOL bAnimate = FALSE, int nDurationMs = 1000, BOOL bStretch = FALSE);
    BOOL IsImageStretched() const { return m_bImageStretch; }
    int GetImageVertAlign() const { return m_nImageVertAlign; }
    void SetImageVertAlign(int nAlign) { m_nImageVertAlign = nAlign; }
    double GetImageOpacity() const { return m_dblImageOpacity; }
    const CZaraBrush& GetFillBrush() const { return m_brFill; }
    void SetFillBrush(const CZaraBrush& brush) { m_brFill = brush; }
    const CZaraBrush& GetHighlightedBrush() const { return m_brHighlighted; }
    void SetHighlightedBrush(const CZaraBrush& brush) { m_brHighlighted = brush; }
    const CZaraColor& GetBorderColor() const { return m_clrBorder; }
    // Also derives the focus border colour.
    void SetBorderColor(const CZaraColor& clr);
    const CZaraColor& GetFocusBorderColor() const { return m_clrFocusBorder; }
    double GetBorderWidth() const { return m_dblBorderWidth; }
    // Given before DPI scaling, which OnDraw applies. Zero or less turns off both the border and
    // the focus frame.
    void SetBorderWidth(double dblWidth) { m_dblBorderWidth = dblWidth; }
    double GetHorzInset() const { return m_dblInsetH; }
    double GetVertInset() const { return m_dblInsetV; }

protected:
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;

    double m_dblInsetH;
    double m_dblInsetV;
    // The three badge members start at -1, for none. The setters clear the other two when a real
    // value is set, so one is in effect at a time.
    int m_nBadgeNumber;
    int m_nBadgeGlyph;
    int m_nCustomBadgeGlyph;
    CString m_strHeader;
    CString m_strText;
    CZaraImage m_image;
    int m_nImageVertAlign;
    BOOL m_bImageStretch;
    // From 0.0 to 1.0; it starts opaque and is lowered when a fade begins.
    double m_dblImageOpacity;
    int m_nGroup;
    int m_nImportance;
    int m_nType;
    CZaraBrush m_brFill;
    // May be filled in by OnDraw as a darker copy of the fill brush when left empty.
    CZaraBrush m_brHighlighted;
    CZaraColor m_clrBorder;
    // Has no setter of its own: it follows from the border colour, and without one the view's
    // focus colour is used.
    CZaraColor m_clrFocusBorder;
    double m_dblBorderWidth;

private:
    // Whether the last image size was multiplied by the DPI factor.
    BOOL m_bImageScaled;
};
