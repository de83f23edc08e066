/*
 * Walks the raw bytes of a dialog resource from front to back and copies the fields the tests look
 * at into a DialogTemplate. ReadDialogTemplate finds the resource and drives one Cursor through
 * the header, the optional font fields and the items. The fields carry no offsets, so they must be
 * read in exactly this order, even those whose values are dropped. A read that would pass the end
 * sets a lasting flag in the Cursor, and that flag decides at the end whether the result is valid.
 */
#include "DialogTemplateReader.h"

namespace ardres {

namespace {

// A cursor over the template's WORD-aligned fields.
class Cursor {
public:
    Cursor(const BYTE* p, const BYTE* end) : m_p(p), m_end(end) {}

    bool Ok() const { return m_ok; }

    template <typename T>
    T Read()
    {
        T value{};
        if (m_p + sizeof(T) > m_end) {
            // Nothing sets this back to true, so one check after many reads is enough to notice a
            // failure among them.
            m_ok = false;
            return value;
        }
        memcpy(&value, m_p, sizeof(T));
        m_p += sizeof(T);
        return value;
    }

    std::wstring String()
    {
        std::wstring s;
        // The terminating zero is consumed but not added, which leaves the cursor on the field
        // after the string.
        for (WCHAR c = Read<WCHAR>(); m_ok && c != 0; c = Read<WCHAR>())
            s += c;
        return s;
    }

    // A name or an ordinal (0xFFFF, then the ordinal).
    void NameOrOrdinal(WORD& ordinal, std::wstring& name)
    {
        ordinal = 0;
        const WORD first = Read<WORD>();
        // The first WORD picks the form: 0xFFFF announces an ordinal, 0 means there is nothing,
        // and any other value is already the first character. The words 'O', 'K', 0 therefore give
        // "OK".
        if (first == 0xFFFF) {
            ordinal = Read<WORD>();
        } else if (first != 0) {
            name = std::wstring(1, (WCHAR)first) + String();
        }
    }

    void AlignDword()
    {
        // An address ending in 6 moves two bytes on to 8; one ending in 8 stays.
        while (((ULONG_PTR)m_p & 3) != 0)
            m_p++;
    }

    void Skip(size_t n) { m_p += n; }

private:
    const BYTE* m_p;
    const BYTE* m_end;
    bool m_ok = true;
};

// The predefined classes that a template may also name by their names.
WORD AtomOfClassName(const std::wstring& name)
{
    static const struct {
        const wchar_t* name;
        WORD atom;
    } classes[] = {{L"Button", 0x80}, {L"Edit", 0x81}, {L"Static", 0x82},
                   {L"ListBox", 0x83}, {L"ScrollBar", 0x84}, {L"ComboBox", 0x85}};
    for (const auto& c : classes) {
        if (_wcsicmp(c.name, name.c_str()) == 0)
            return c.atom;
    }
    return 0;
}

}  // namespace

// The pointer leads into items, so it holds only while the template lives and items is unchanged.
const DialogItem* DialogTemplate::Find(DWORD id) const
{
    for (const DialogItem& item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

DialogTemplate ReadDialogTemplate(HMODULE hModule, UINT nId)
{
    DialogTemplate dlg;
    HRSRC hRes = ::FindResourceW(hModule, MAKEINTRESOURCEW(nId), (LPCWSTR)RT_DIALOG);
    HGLOBAL hData = hRes ? ::LoadResource(hModule, hRes) : nullptr;
    const BYTE* p = hData ? (const BYTE*)::LockResource(hData) : nullptr;
    if (p == nullptr)
        return dlg;
    Cursor in(p, p + ::SizeofResource(hModule, hRes));
    // A plain, non-extended template starts with its style instead of these two words and is
    // turned away here.
    if (in.Read<WORD>() != 1 || in.Read<WORD>() != 0xFFFF)
        return dlg;
    in.Read<DWORD>();  // help id
    in.Read<DWORD>();  // extended style
    dlg.style = in.Read<DWORD>();
    const WORD count = in.Read<WORD>();
    in.Read<short>();
    in.Read<short>();
    dlg.cx = in.Read<short>();
    dlg.cy = in.Read<short>();
    // Menu and class share these throwaway variables; they are read just to move the cursor on.
    WORD ordinal = 0;
    std::wstring name;
    in.NameOrOrdinal(ordinal, name);  // menu
    in.NameOrOrdinal(ordinal, name);  // class
    dlg.caption = in.String();
    if (dlg.style & (DS_SETFONT | DS_SHELLFONT)) {
        dlg.pointSize = in.Read<WORD>();
        in.Read<WORD>();  // weight
        in.Read<BYTE>();  // italic
        in.Read<BYTE>();  // character set
        dlg.faceName = in.String();
    }
    for (WORD i = 0; i < count && in.Ok(); i++) {
        // The strings and creation data of the item before can end off a DWORD boundary, but each
        // item starts on one.
        in.AlignDword();
        DialogItem item;
        in.Read<DWORD>();  // help id
        item.exStyle = in.Read<DWORD>();
        item.style = in.Read<DWORD>();
        item.x = in.Read<short>();
        item.y = in.Read<short>();
        item.cx = in.Read<short>();
        item.cy = in.Read<short>();
        item.id = in.Read<DWORD>();
        in.NameOrOrdinal(item.classAtom, item.className);
        // An empty or unlisted name gives 0, which leaves an ordinal read from the template in
        // place.
        if (const WORD atom = AtomOfClassName(item.className)) {
            item.classAtom = atom;
            item.className.clear();
        }
        WORD textOrdinal = 0;
        in.NameOrOrdinal(textOrdinal, item.text);
        in.Skip(in.Read<WORD>());  // creation data
        dlg.items.push_back(item);
    }
    // An item cut off by the end of the data is still added, so the count alone would not show the
    // failure; Ok() does.
    dlg.valid = in.Ok() && dlg.items.size() == count;
    return dlg;
}

}  // namespace ardres
