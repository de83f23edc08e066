#pragma once
// Reading folder names and item values of Notes notes as text, and telling
// contact documents from the rest.

#include <afx.h>

#include "lcppn.h"

namespace engine {

// Joins the values of one item in its text form.
extern const wchar_t* const kItemValueSeparator;   // "<<TAG_SEP>>"

// Form classes of ClassifyForm; only the contact class matters to callers.
enum FormClass {
    kFormClassMail = 0,
    kFormClassOther = 1,
    kFormClassAppointment = 7,
    kFormClassTask = 14,
    kFormClassContact = 17,
};

// "" for a null folder; library errors reach the caller.
CString GetFolderName(const LNViewFolder& folder);
// The item's values as text, or "" (no such item, not a text or number list).
// Errors of the lookup are dropped; errors of reading the values reach the caller.
CString ItemValueText(const LNNote& note, const LNString& itemName);
CString TextItemText(const LNText& text);
CString NumbersItemText(const LNItem& item);
int ClassifyForm(CString formName);
// TRUE when the note's "Form" item classifies as a contact.
BOOL IsContactDocument(const LNNote& note);

}  // namespace engine
