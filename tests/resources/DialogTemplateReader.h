#pragma once
// Reads an extended dialog template (DLGTEMPLATEEX and its items) from the
// resource bytes, so the tests compare what windres wrote with the layout.

#include <windows.h>

#include <string>
#include <vector>

namespace ardres {

struct DialogItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    // 0x80 button, 0x81 edit, 0x82 static, 0x85 combo box (also when the
    // template names them); 0 for other classes, given by className.
    WORD classAtom = 0;
    std::wstring className;
    std::wstring text;
};

struct DialogTemplate {
    bool valid = false;
    DWORD style = 0;
    short cx = 0, cy = 0;
    std::wstring caption;
    WORD pointSize = 0;
    std::wstring faceName;
    std::vector<DialogItem> items;

    // The item with this id, or nullptr (the first one for repeated ids).
    const DialogItem* Find(DWORD id) const;
};

// The template of dialog nId in hModule; valid is false when it is missing or
// not an extended template.
DialogTemplate ReadDialogTemplate(HMODULE hModule, UINT nId);

}  // namespace ardres
