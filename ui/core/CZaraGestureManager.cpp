/*
 * Looks up the gesture entry points in user32 and the panning ones in UxTheme, then forwards calls
 * through the stored pointers. The two groups bind independently, so a missing UxTheme leaves the
 * gesture calls working. Whether a window uses legacy gestures is stored as a property on the
 * window itself: SetGestureConfig writes it and IsLegacyGestures reads it back, so the manager
 * holds no per-window table.
 */
#include "CZaraGestureManager.h"

#include "CZaraGestureConfig.h"

CZaraGestureManager g_gestureManager;

CZaraGestureManager::CZaraGestureManager()
    : m_hUser32(nullptr), m_hUxTheme(nullptr), m_pfGetGestureInfo(nullptr),
      m_pfCloseGestureInfoHandle(nullptr), m_pfSetGestureConfig(nullptr),
      m_pfGetGestureConfig(nullptr), m_pfBeginPanningFeedback(nullptr),
      m_pfEndPanningFeedback(nullptr), m_pfUpdatePanningFeedback(nullptr)
{
    BindGestureFunctions();
    BindPanningFeedbackFunctions();
}

// The modules stay loaded for the process.
CZaraGestureManager::~CZaraGestureManager() {}

// May run again at any time: each pointer is either looked up afresh or cleared, so none keeps a
// value from an earlier bind.
void CZaraGestureManager::BindGestureFunctions()
{
    m_hUser32 = ::LoadLibraryW(L"USER32.DLL");
    if (m_hUser32 == nullptr) {
        m_pfGetGestureInfo = nullptr;
        m_pfCloseGestureInfoHandle = nullptr;
        m_pfSetGestureConfig = nullptr;
        m_pfGetGestureConfig = nullptr;
        return;
    }
    m_pfGetGestureInfo = (ZARA_GETGESTUREINFO)::GetProcAddress(m_hUser32, "GetGestureInfo");
    m_pfCloseGestureInfoHandle =
        (ZARA_CLOSEGESTUREINFOHANDLE)::GetProcAddress(m_hUser32, "CloseGestureInfoHandle");
    m_pfSetGestureConfig = (ZARA_SETGESTURECONFIG)::GetProcAddress(m_hUser32, "SetGestureConfig");
    m_pfGetGestureConfig = (ZARA_GETGESTURECONFIG)::GetProcAddress(m_hUser32, "GetGestureConfig");
}

void CZaraGestureManager::BindPanningFeedbackFunctions()
{
    m_hUxTheme = ::LoadLibraryW(L"UxTheme.dll");
    if (m_hUxTheme == nullptr) {
        m_pfBeginPanningFeedback = nullptr;
        m_pfEndPanningFeedback = nullptr;
        m_pfUpdatePanningFeedback = nullptr;
        return;
    }
    m_pfBeginPanningFeedback =
        (ZARA_BEGINPANNINGFEEDBACK)::GetProcAddress(m_hUxTheme, "BeginPanningFeedback");
    m_pfEndPanningFeedback = (ZARA_ENDPANNINGFEEDBACK)::GetProcAddress(m_hUxTheme, "EndPanningFeedback");
    m_pfUpdatePanningFeedback =
        (ZARA_UPDATEPANNINGFEEDBACK)::GetProcAddress(m_hUxTheme, "UpdatePanningFeedback");
}

BOOL CZaraGestureManager::SetGestureConfig(HWND hWnd, CZaraGestureConfig& config, BOOL bLegacy)
{
    if (m_pfSetGestureConfig == nullptr)
        return FALSE;
    // The property is written only after the system has accepted the configuration; a refused call
    // leaves the window's former legacy choice in place.
    if (!m_pfSetGestureConfig(hWnd, 0, config.GetCount(), config.GetConfigs(), sizeof(GESTURECONFIG)))
        return FALSE;
    ::SetProp(hWnd, ZARA_GESTURE_LEGACY_PROP, (HANDLE)(INT_PTR)(bLegacy ? 1 : 0));
    return TRUE;
}

BOOL CZaraGestureManager::IsLegacyGestures(HWND hWnd) const
{
    // A stored 0 reads back as a null handle, just like a property that was never set, so a window
    // that was never configured counts as not legacy.
    return ::GetProp(hWnd, ZARA_GESTURE_LEGACY_PROP) != nullptr;
}

BOOL CZaraGestureManager::GetGestureInfo(HGESTUREINFO hGestureInfo, PGESTUREINFO pGestureInfo)
{
    // The caller must fill in cbSize of the record beforehand, as the system function demands.
    return m_pfGetGestureInfo ? m_pfGetGestureInfo(hGestureInfo, pGestureInfo) : FALSE;
}

BOOL CZaraGestureManager::CloseGestureInfoHandle(HGESTUREINFO hGestureInfo)
{
    // A window procedure that handles WM_GESTURE itself must close the handle; DefWindowProc does
    // so for messages passed on to it.
    return m_pfCloseGestureInfoHandle ? m_pfCloseGestureInfoHandle(hGestureInfo) : FALSE;
}

BOOL CZaraGestureManager::BeginPanningFeedback(HWND hWnd)
{
    return m_pfBeginPanningFeedback ? m_pfBeginPanningFeedback(hWnd) : FALSE;
}

BOOL CZaraGestureManager::EndPanningFeedback(HWND hWnd, BOOL bAnimateBack)
{
    return m_pfEndPanningFeedback ? m_pfEndPanningFeedback(hWnd, bAnimateBack) : FALSE;
}

BOOL CZaraGestureManager::UpdatePanningFeedback(HWND hWnd, LONG lTotalOverpanOffsetX,
                                                LONG lTotalOverpanOffsetY, BOOL fInInertia)
{
    return m_pfUpdatePanningFeedback
               ? m_pfUpdatePanningFeedback(hWnd, lTotalOverpanOffsetX, lTotalOverpanOffsetY, fInInertia)
               : FALSE;
}
