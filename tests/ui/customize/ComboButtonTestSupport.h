#pragma once
// What the hosted-control button tests build on: a hidden frame that
// records the commands it gets, a horizontal toolbar in it, archives read
// back as bytes, and a look that records the combo drawing it is asked for.

#include "ArchiveBytes.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"

#include <afxext.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

class CCommandFrame : public CFrameWnd {
public:
    CCommandFrame();
    ~CCommandFrame() override;
    void PostNcDestroy() override {}

    // Delivers the posted messages of this thread.
    static void Pump();

    std::vector<std::pair<WPARAM, LPARAM>> m_commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CHostBar : public CZaraToolBar {
public:
    BOOL CreateIn(CWnd* pParent, UINT nId = 0xE800)
    {
        return CreateEx(pParent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), nId);
    }
    // Sizes the client area and lays the buttons out.
    void LayOut(int cx, int cy);
};

// The shared state of all toolbars back to its start values.
void ResetToolbarStatics();

// The base button's archive part of the object.
std::vector<BYTE> BasePart(CZaraToolbarButton& button);
void AppendInt(std::vector<BYTE>& bytes, DWORD dw);
void AppendString(std::vector<BYTE>& bytes, const wchar_t* psz);

class CComboLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CComboLook)
public:
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                               CZaraToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                           CZaraToolbarComboBoxButton* pButton) override;
    void OnFillComboBoxEditArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                CZaraToolbarComboBoxButton* pButton) override;
    COLORREF GetComboboxTextColor(CZaraToolbarComboBoxButton* pButton, BOOL bDisabled, BOOL bIsHighlighted,
                                  BOOL bIsDropped) override;
    void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                          CZaraToolbarEditBoxButton* pButton) override;
    COLORREF GetEditPromptColor() override { return kPromptColor; }

    static const COLORREF kFillColor = RGB(0, 0, 255);
    static const COLORREF kTextColor = RGB(255, 0, 0);
    static const COLORREF kPromptColor = RGB(0, 160, 0);
    static std::vector<std::string> s_calls;
};

// Installs the recording look for its life.
class ScopedComboLook {
public:
    ScopedComboLook();
    ~ScopedComboLook();
};
