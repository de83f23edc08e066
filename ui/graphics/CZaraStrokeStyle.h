#pragma once
// Stroke style resource: caps, line join, miter limit and dash pattern,
// numbered as Direct2D's stroke-style properties.
//
// Caps: 0 flat, 1 square, 2 round, 3 triangle. Joins: 0 miter, 1 bevel,
// 2 round, 3 miter or bevel. Dash styles: 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 5 custom (the custom dashes, in line widths).

#include "afx.h"
#include "afxtempl.h"

#include "CZaraGraphicsResource.h"

typedef CArray<float, float> CZaraDashArray;

class CZaraStrokeStyle : public CZaraGraphicsResource {
public:
    enum { CAP_FLAT = 0, CAP_SQUARE = 1, CAP_ROUND = 2, CAP_TRIANGLE = 3, CAP_MAX = 3 };
    enum { JOIN_MITER = 0, JOIN_BEVEL = 1, JOIN_ROUND = 2, JOIN_MITER_OR_BEVEL = 3, JOIN_MAX = 3 };
    enum {
        DASH_SOLID = 0,
        DASH_DASH = 1,
        DASH_DOT = 2,
        DASH_DASH_DOT = 3,
        DASH_DASH_DOT_DOT = 4,
        DASH_CUSTOM = 5,
        DASH_MAX = 5
    };

    // Whether a number names a cap, join or dash style: one that does not
    // is drawn as the default (flat, miter, solid).
    static BOOL IsCap(int n) { return n >= 0 && n <= CAP_MAX; }
    static BOOL IsJoin(int n) { return n >= 0 && n <= JOIN_MAX; }
    static BOOL IsDashStyle(int n) { return n >= 0 && n <= DASH_MAX; }
    static int CapOrFlat(int n) { return IsCap(n) ? n : CAP_FLAT; }
    static int JoinOrMiter(int n) { return IsJoin(n) ? n : JOIN_MITER; }
    static int DashStyleOrSolid(int n) { return IsDashStyle(n) ? n : DASH_SOLID; }

    CZaraStrokeStyle(int nStartCap = 0, int nEndCap = 0, int nDashCap = 0, int nLineJoin = 0,
                     float fMiterLimit = 10.0f, int nDashStyle = 0, float fDashOffset = 0.0f);
    CZaraStrokeStyle(const CZaraStrokeStyle& src);
    ~CZaraStrokeStyle() override;

    // Nothing when equal; else frees the native style and copies.
    CZaraStrokeStyle& operator=(const CZaraStrokeStyle& src);
    // The seven properties and the custom dashes.
    bool operator==(const CZaraStrokeStyle& other) const;
    bool operator!=(const CZaraStrokeStyle& other) const { return !(*this == other); }
    // A plain solid stroke: equal to a style made with no arguments.
    BOOL IsDefault() const { return *this == CZaraStrokeStyle(); }

    void Destroy(BOOL bDetach = TRUE) override;

    void SetStartCap(int nCap);
    void SetEndCap(int nCap);
    void SetDashCap(int nCap);
    void SetLineJoin(int nJoin);
    void SetDashStyle(int nStyle, float fOffset = 0.0f);
    void SetDashOffset(float fOffset);
    // Dash style becomes custom.
    void SetCustomDashes(const CZaraDashArray& arDashes);
    // Thin dotted lines with flat dash caps would vanish: their dash cap
    // becomes square.
    void AdjustDashCap(double dWidth);

    int GetStartCap() const { return m_nStartCap; }
    int GetEndCap() const { return m_nEndCap; }
    int GetDashCap() const { return m_nDashCap; }
    int GetLineJoin() const { return m_nLineJoin; }
    float GetMiterLimit() const { return m_fMiterLimit; }
    int GetDashStyle() const { return m_nDashStyle; }
    float GetDashOffset() const { return m_fDashOffset; }
    const CZaraDashArray& GetCustomDashes() const { return m_arCustomDashes; }

private:
    int m_nStartCap;
    int m_nEndCap;
    int m_nDashCap;
    int m_nLineJoin;
    float m_fMiterLimit;
    int m_nDashStyle;
    float m_fDashOffset;
    CZaraDashArray m_arCustomDashes;
};
