#pragma once
// Which touch gestures a window wants: one GESTURECONFIG record for each of
// zoom, pan, rotate, two-finger tap and press-and-tap. The default wants
// zoom, both taps and vertical single-finger panning with gutter and
// inertia, and blocks rotation and horizontal single-finger panning.

#include "afxwin.h"

class CZaraGestureConfig : public CObject {
public:
    CZaraGestureConfig();
    ~CZaraGestureConfig() override;
    CZaraGestureConfig(const CZaraGestureConfig&) = delete;
    CZaraGestureConfig& operator=(const CZaraGestureConfig&) = delete;

    // Adds the bits to the entry of the gesture; the arguments win over
    // earlier bits. FALSE when no entry has the id.
    BOOL Modify(DWORD dwID, DWORD dwWant, DWORD dwBlock);

    void EnableZoom(BOOL bEnable = TRUE);
    void EnableRotate(BOOL bEnable = TRUE);
    void EnableTwoFingerTap(BOOL bEnable = TRUE);
    void EnablePressAndTap(BOOL bEnable = TRUE);
    // dwOptions: GC_PAN_* bits; GC_PAN asks for all four options.
    void EnablePan(BOOL bEnable = TRUE, DWORD dwOptions = GC_PAN);

    // The want and block bits of a gesture; FALSE when no entry has the id.
    BOOL Get(DWORD dwID, DWORD& dwWant, DWORD& dwBlock) const;

    GESTURECONFIG* GetConfigs() const { return m_pConfigs; }
    UINT GetCount() const { return m_nConfigs; }

protected:
    GESTURECONFIG* Find(DWORD dwID) const;

    GESTURECONFIG* m_pConfigs;
    UINT m_nConfigs;
};
