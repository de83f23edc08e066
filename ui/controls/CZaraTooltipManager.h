#pragma once
// The application's tooltip manager: for each tooltip type it keeps the
// class of control to create and its display parameters, and it knows the
// windows that own tooltips. Once installed, the tooltip factory creates
// tooltips through it and hands descriptions to the library's tooltips.
// UI thread only.

#include "afxwin.h"
#include "afxcmn.h"
#include "CZaraToolTipParams.h"
#include "TooltipFactory.h"

class CZaraTooltipManager : public TooltipFactory::Manager {
public:
    CZaraTooltipManager();
    ~CZaraTooltipManager() override;

    // Makes the one manager and registers it with the factory; TRUE when
    // it exists afterwards.
    static BOOL Install();
    // Unregisters and deletes the manager.
    static void Uninstall();
    static CZaraTooltipManager* GetInstance();

    // For every type bit in nTypes: the class to create (null: a plain
    // tooltip) and its parameters (null: the defaults); then every window
    // with tooltips is asked to rebuild them.
    void SetTooltipParams(UINT nTypes, CRuntimeClass* pRTC = nullptr, const CZaraToolTipParams* pParams = nullptr);
    const CZaraToolTipParams& GetParams(int nTypeIndex) const { return m_Params[nTypeIndex]; }

    BOOL CreateToolTipObject(CToolTipCtrl*& pToolTip, int nTypeIndex) override;
    BOOL IsBalloon(int nTypeIndex) override;
    void SetDescription(CToolTipCtrl* pToolTip, const CString& strDescription) override;
    CList<HWND, HWND>& GetOwners() override { return m_lstOwners; }

private:
    CZaraToolTipParams m_Params[TooltipFactory::TypeCount];
    CRuntimeClass* m_pClasses[TooltipFactory::TypeCount];
    CList<HWND, HWND> m_lstOwners;
};
