#pragma once
// The 3D engine rendering with OpenGL into an off-screen surface with a
// depth buffer, blending and line smoothing; EndDraw copies the picture
// into the graphics manager as an image. Hardware mode renders into the
// back buffer of a hidden window, bitmap mode into a DIB section. Until it
// is initialised it draws through the manager like the software engine.

#include <afxwin.h>

#include "CZaraEngine3D.h"

class CZaraEngine3DOpenGL : public CZaraEngine3D {
    DECLARE_DYNAMIC(CZaraEngine3DOpenGL)

public:
    CZaraEngine3DOpenGL();
    ~CZaraEngine3DOpenGL() override;

    void Shutdown() override;
    int GetEngineType() const override { return ENGINE_OPENGL; }
    BOOL IsSoftwareRendering() const override { return FALSE; }
    BOOL Initialize(BOOL bHardwareMode) override;
    void SetHardwareMode(BOOL bHardwareMode) override;
    BOOL IsHardwareMode() const override { return m_bHardwareMode; }
    void SetRect(const CZaraRect& rect, double dDepth1, double dDepth2) override;
    void SetClearColor(const CZaraColor& color) override;
    void BeginDraw(CZaraGraphicsManager* pManager) override;
    void EndDraw(const CZaraRect& rectTarget, CZaraGraphicsManager* pManager) override;
    BOOL EnableAntialiasing(BOOL bEnable) override;
    void SetNormal(double x, double y, double z) override;
    void DrawLine(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraBrush& brush, double dWidth = 1.0,
                  const CZaraStrokeStyle* pStyle = NULL) override;
    void FillGeometry(const CZaraGeometry& geometry, const CZaraBrush& brush) override;
    void FillPolygon(const CZaraPointsArray& arPoints, const CZaraBrush& brush) override;
    // A closed loop.
    void DrawLines(const CZaraPointsArray& arPoints, const CZaraBrush& brush, double dWidth = 1.0) override;
    void DrawQuadrangle(const CZaraPoint& pt1, const CZaraPoint& pt2, const CZaraPoint& pt3, const CZaraPoint& pt4,
                        const CZaraBrush& brFill, const CZaraBrush& brLine, double dWidth = 1.0, BOOL bDrawFill = TRUE,
                        BOOL bDrawLine = TRUE) override;

protected:
    virtual BOOL CreateRenderWindow();
    virtual BOOL CreateRenderingContext(HDC hDC);
    virtual void InitRenderingState();
    virtual BOOL SetupPixelFormat(HDC hDC, DWORD dwFlags);
    virtual BOOL CreateRenderBitmap(int nWidth, int nHeight);

    CWnd* m_pRenderWnd;
    HGLRC m_hRC;
    HDC m_hDC;
    BOOL m_bHardwareMode;
    HBITMAP m_hRenderBitmap;
    HGDIOBJ m_hPrevBitmap;
    double m_normal[3];

private:
    void SendColor(const CZaraBrush& brush);
    void SendPoints(const CZaraPoint* pPoints, INT_PTR nCount);
    void FillPoints(const CZaraPoint* pPoints, INT_PTR nCount, const CZaraBrush& brush);
    // The frame read back (hardware) or the render bitmap (bitmap mode)
    // drawn into the manager at the target.
    void DrawBitmap(HBITMAP hBitmap, const CZaraRect& rectTarget, CZaraGraphicsManager* pManager);
};
