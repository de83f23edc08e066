/*
 * Turns note items into plain text and sorts notes by their form name. IsContactDocument reads the
 * Form item through ItemValueText, which picks the text or the number reader by the item's type,
 * and hands the joined text to ClassifyForm. Null folders, notes and items give an empty text.
 */
#include "NotesItems.h"

#include "NotesText.h"

namespace engine {

const wchar_t* const kItemValueSeparator = L"<<TAG_SEP>>";

namespace {

// An empty element after a non-empty one still adds a separator; empty
// elements before the first non-empty one add nothing.
void AppendItemValue(CString& result, const CString& element)
{
    // The values "", "a", "" and "b" give a, two separators, then b: the leading blank leaves the
    // result empty, the inner one does not.
    if (result.IsEmpty()) {
        result = element;
    } else {
        result += kItemValueSeparator;
        result += element;
    }
}

}  // namespace

CString GetFolderName(const LNViewFolder& folder)
{
    if (folder.IsNull())
        return CString();
    return LNStringToCString(folder.GetName());
}

CString ItemValueText(const LNNote& note, const LNString& itemName)
{
    if (note.IsNull())
        return CString();
    if (!note.HasItem(itemName))
        return CString();
    LNItem item;
    // A thrown status or text is dropped; if item is still null afterwards, the test below returns
    // an empty text.
    try {
        note.GetItem(itemName, &item);
    } catch (LNSTATUS) {
    } catch (const char*) {
    }
    if (item.IsNull())
        return CString();
    LNITEMTYPE type = 0;
    try {
        type = item.GetType();
    } catch (LNSTATUS) {
        return CString();
    } catch (const char*) {
        return CString();
    }
    if (type == LNITEMTYPE_TEXT)
        return TextItemText(LNText(item));
    if (type == LNITEMTYPE_NUMBERS)
        return NumbersItemText(item);
    return CString();
}

CString TextItemText(const LNText& text)
{
    CString result;
    if (text.IsNull())
        return result;
    const LNINT count = text.GetCount();
    for (LNINT i = 0; i < count; ++i)
        AppendItemValue(result, LNStringToCString(text[i]));
    return result;
}

CString NumbersItemText(const LNItem& item)
{
    CString result;
    if (item.IsNull())
        return result;
    LNNumbers numbers(item);
    // A null list counts as zero values and gives an empty text.
    const LNINT count = numbers.IsNull() ? 0 : numbers.GetCount();
    for (LNINT i = 0; i < count; ++i)
        AppendItemValue(result, LNStringToCString(LNNumber(numbers[i]).GetText()));
    return result;
}

int ClassifyForm(CString formName)
{
    struct FormRule {
        const wchar_t* name;
        int formClass;
    };
    static const FormRule kRules[] = {
        {L"MEMO", kFormClassMail},         {L"REPLY", kFormClassMail},
        {L"PERSON", kFormClassContact},    {L"CONTACTS", kFormClassContact},
        {L"TASK", kFormClassTask},         {L"APPOINTMENT", kFormClassAppointment},
    };
    // The upper-case copy makes the match ignore case: Person becomes PERSON and gives
    // kFormClassContact. Two non-empty form values arrive joined by the separator and match no
    // rule.
    formName.MakeUpper();
    for (const FormRule& rule : kRules)
        if (formName == rule.name)
            return rule.formClass;
    return kFormClassOther;
}

BOOL IsContactDocument(const LNNote& note)
{
    if (note.IsNull())
        return FALSE;
    return ClassifyForm(ItemValueText(note, LNString("Form"))) == kFormClassContact ? TRUE : FALSE;
}

}  // namespace engine
