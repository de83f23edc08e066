#pragma once
// Binds the touch-gesture and panning-feedback functions of the system at
// run time and applies gesture configurations to windows. Every wrapper
// answers 0 (FALSE) when its entry point is missing, so the library runs
// without touch support on systems that lack it. One instance,
// g_gestureManager; tests may replace the bound pointers.

#include "afxwin.h"

class CZaraGestureConfig;

typedef BOOL(WINAPI* ZARA_GETGESTUREINFO)(HGESTUREINFO, PGESTUREINFO);
typedef BOOL(WINAPI* ZARA_CLOSEGESTUREINFOHANDLE)(HGESTUREINFO);
typedef BOOL(WINAPI* ZARA_SETGESTURECONFIG)(HWND, DWORD, UINT, PGESTURECONFIG, UINT);
typedef BOOL(WINAPI* ZARA_GETGESTURECONFIG)(HWND, DWORD, DWORD, PUINT, PGESTURECONFIG, UINT);
typedef BOOL(WINAPI* ZARA_BEGINPANNINGFEEDBACK)(HWND);
typedef BOOL(WINAPI* ZARA_ENDPANNINGFEEDBACK)(HWND, BOOL);
typedef BOOL(WINAPI* ZARA_UPDATEPANNINGFEEDBACK)(HWND, LONG, LONG, BOOL);

// Window property: non-zero leaves the window's gestures to default
// processing.
#define ZARA_GESTURE_LEGACY_PROP _T("ZaraGestureLegacy")

class CZaraGestureManager {
public:
    CZaraGestureManager();
    virtual ~CZaraGestureManager();
    CZaraGestureManager(const CZaraGestureManager&) = delete;
    CZaraGestureManager& operator=(const CZaraGestureManager&) = delete;

    // Also run after a power resume.
    void BindGestureFunctions();
    void BindPanningFeedbackFunctions();

    BOOL SetGestureConfig(HWND hWnd, CZaraGestureConfig& config, BOOL bLegacy = FALSE);
    BOOL IsLegacyGestures(HWND hWnd) const;

    BOOL GetGestureInfo(HGESTUREINFO hGestureInfo, PGESTUREINFO pGestureInfo);
    BOOL CloseGestureInfoHandle(HGESTUREINFO hGestureInfo);
    BOOL BeginPanningFeedback(HWND hWnd);
    BOOL EndPanningFeedback(HWND hWnd, BOOL bAnimateBack);
    BOOL UpdatePanningFeedback(HWND hWnd, LONG lTotalOverpanOffsetX, LONG lTotalOverpanOffsetY,
                               BOOL fInInertia);

    HMODULE m_hUser32;
    HMODULE m_hUxTheme;
    ZARA_GETGESTUREINFO m_pfGetGestureInfo;
    ZARA_CLOSEGESTUREINFOHANDLE m_pfCloseGestureInfoHandle;
    ZARA_SETGESTURECONFIG m_pfSetGestureConfig;
    ZARA_GETGESTURECONFIG m_pfGetGestureConfig;
    ZARA_BEGINPANNINGFEEDBACK m_pfBeginPanningFeedback;
    ZARA_ENDPANNINGFEEDBACK m_pfEndPanningFeedback;
    ZARA_UPDATEPANNINGFEEDBACK m_pfUpdatePanningFeedback;
};

extern CZaraGestureManager g_gestureManager;
