#pragma once
// The software 3D engine of the charts: every drawing call goes to the
// graphics manager current between BeginDraw and EndDraw, so depth order is
// the caller's business. CreateInstance makes the OpenGL engine when asked
// and falls back to this one when OpenGL cannot be set up.

#include "afx.h"

#include "CZaraBrush.h"
#include "CZaraColor.h"
#include "CZaraPoint.h"
#include "CZaraPointsArray.h"
#include "CZaraRect.h"

class CZaraGeometry;
class CZaraGraphicsManager;
class CZaraStrokeStyle;

class CZaraEngine3D : public CObject {
    DECLARE_DYNAMIC(CZaraEngine3D)

public:
    enum { ENGINE_SOFTWARE = 0, ENGINE_OPENGL = 1 };

    CZaraEngine3D();
    ~CZaraEngine3D() override;

    CZaraEngine3D(const CZaraEngine3D&) = delete;
    CZaraEngine3D& operator=(const CZaraEngine3D&) = delete;

    // Type 1 an OpenGL engine, any other a software engine; an OpenGL
    // engine that cannot be initialised gives way to a software one. The
    // result is initialised; the caller deletes it.
    static CZaraEngine3D* CreateInstance(int nType, BOOL bHardwareMode = TRUE);

    virtual void Shutdown();
    virtual int GetEngineType() const { return ENGINE_SOFTWARE; }
    virtual BOOL IsSoftwareRendering() const { return TRUE; }
    virtual BOOL Initialize(BOOL bHardwareMode);
    virtual void SetHardwareMode(BOOL /*bHardwareMode*/) {}
    virtual BOOL IsHardwareMode() const { return FALSE; }
    virtual void SetRect(const CZaraRect& rect, double dDepth1, double dDepth2);
    virtual void SetClearColor(const CZaraColor& color);
    virtual void BeginDraw(CZaraGraphicsManager* pManager);
    virtual void EndDraw(const CZaraRect& rectTarget, CZaraGraphicsManager* pManager);
    // Lets go of the manager BeginDraw gave without painting a picture of
    // its own, for a caller that drew nothing through the engine; the
    // manager may be deleted after that.
    void ReleaseManager();
    // The previous state; FALSE without a manager.
    virtual BOOL EnableAntialiasing(BOOL bEnable);
    virtual void SetNormal(double /*x*/, double /*y*/, double /*z*/) {}
    virtual void DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush, double dWidth = 1.0,
                          const CZaraStrokeStyle* pStyle = NULL);
    virtual void FillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush);
    // On the GDI back end a polygon geometry; elsewhere the polygon's pixel
    // rows as rectangles, so that neighbouring polygons meet on whole pixels.
    virtual void FillPolygon(const CZaraPointsArray& arPoints, const CZaraBrush& brush);
    // The same fill of nCount points in a row (held elsewhere than in a
    // points array): they are copied into an array kept for the next call.
    void FillPolygon(const CZaraPoint* pPoints, INT_PTR nCount, const CZaraBrush& brush);
    // An open polyline here; the OpenGL engine closes it.
    virtual void DrawLines(const CZaraPointsArray& arPoints, const CZaraBrush& brush, double dWidth = 1.0);
    // The flags are for the OpenGL engine; here both parts are drawn.
    virtual void DrawQuadrangle(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& pt3,
                                const CZaraPoint& pt4, const CZaraBrush& brFill, const CZaraBrush& brLine,
                                double dWidth = 1.0, BOOL bDrawFill = TRUE, BOOL bDrawLine = TRUE);

    BOOL IsInitialized() const { return m_bInitialized; }
    const CZaraRect& GetRect() const { return m_rect; }
    const CZaraColor& GetClearColor() const { return m_clrClear; }
    CZaraGraphicsManager* GetManager() const { return m_pManager; }
    // The opacity handed to the manager by BeginDraw; -1 for none.
    double GetOpacity() const { return m_dblOpacity; }
    void SetOpacity(double dblOpacity) { m_dblOpacity = dblOpacity; }
    // While set, fills do not take part in the depth test (walls drawn over the box).
    BOOL IsNoDepthTest() const { return m_bNoDepthTest; }
    void SetNoDepthTest(BOOL bSet) { m_bNoDepthTest = bSet; }
    // While set, translucent fills keep the depth test (surfaces drawn in one pass).
    BOOL IsKeepDepthTest() const { return m_bKeepDepthTest; }
    void SetKeepDepthTest(BOOL bSet) { m_bKeepDepthTest = bSet; }

protected:
    BOOL m_bInitialized;
    CZaraRect m_rect;
    CZaraColor m_clrClear;
    CZaraGraphicsManager* m_pManager;
    double m_dblOpacity;
    BOOL m_bNoDepthTest;
    BOOL m_bKeepDepthTest = FALSE;

private:
    CZaraPointsArray m_arPolygon;
};
