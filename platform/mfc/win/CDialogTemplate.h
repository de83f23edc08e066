#pragma once
// An editable copy of a dialog template (DLGTEMPLATE or DLGTEMPLATEEX) in
// global memory: load it, read or change its font, measure it, create a
// dialog from it (CDialog::CreateIndirect / InitModalIndirect with
// m_hTemplate).

#include "afx.h"

class CDialogTemplate {
public:
    explicit CDialogTemplate(const DLGTEMPLATE* pTemplate = nullptr);
    explicit CDialogTemplate(HGLOBAL hGlobal);
    virtual ~CDialogTemplate();

    // FALSE when the template is missing or damaged (the old one is kept).
    BOOL Load(LPCTSTR lpDialogTemplateID);
    BOOL SetTemplate(const DLGTEMPLATE* pTemplate, UINT cb);
    BOOL SetFont(LPCTSTR lpFaceName, WORD nFontSize);
    BOOL GetFont(CString& strFaceName, WORD& nFontSize) const;
    void GetSizeInDialogUnits(SIZE* pSize) const;
    // Size in pixels for the template's font (the system font without one).
    void GetSizeInPixels(SIZE* pSize) const;
    HGLOBAL Detach();

    static BOOL AFX_CDECL GetFont(const DLGTEMPLATE* pTemplate, CString& strFaceName, WORD& nFontSize);
    static BOOL PASCAL IsDialogEx(const DLGTEMPLATE* pTemplate);
    static BOOL PASCAL HasFont(const DLGTEMPLATE* pTemplate);
    // Size of a well-formed template in bytes, or 0 when it runs past
    // cbLimit (0: no limit known).
    static UINT PASCAL GetTemplateSize(const DLGTEMPLATE* pTemplate, UINT cbLimit = 0);

    HGLOBAL m_hTemplate;
    DWORD m_dwTemplateSize;

private:
    CDialogTemplate(const CDialogTemplate&) = delete;
    CDialogTemplate& operator=(const CDialogTemplate&) = delete;
};
