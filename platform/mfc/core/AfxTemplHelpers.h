#pragma once
// Element helpers of the template collections. They are templates in the
// global namespace, as in MFC, so that a program can specialise them for
// its own element types (SerializeElements, HashKey, CompareElements).
#include "AfxDefs.h"
#include "CArchive.h"
#include "CArchiveException.h"
#include "CString.h"

#include <climits>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <class TYPE>
inline void AFXAPI ConstructElements(TYPE* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements)
        ::new (static_cast<void*>(pElements)) TYPE();
}

template <class TYPE>
inline void AFXAPI DestructElements(TYPE* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements)
        pElements->~TYPE();
}

template <class TYPE>
inline void AFXAPI CopyElements(TYPE* pDest, const TYPE* pSrc, INT_PTR nCount)
{
    for (; nCount > 0; --nCount)
        *pDest++ = *pSrc++;
}

template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

namespace afx_detail {

template <class T, class = void> struct HasArchiveOps : std::false_type {};
template <class T>
struct HasArchiveOps<T, std::void_t<decltype(std::declval<CArchive&>() << std::declval<const T&>()),
                                    decltype(std::declval<CArchive&>() >> std::declval<T&>())>>
    : std::true_type {};

template <class T> struct DependentFalse : std::false_type {};

// Minimal-standard step over the key's (long) value, so integer keys spread
// over the buckets in the order the maps have always had.
inline UINT HashLong(long v)
{
    long quot = v / 127773;
    long rem = v % 127773;
    rem = 16807 * rem - 2836 * quot;
    if (rem < 0)
        rem += 2147483647;
    return static_cast<UINT>(rem);
}

template <class CH> inline UINT HashText(const CH* p)
{
    UINT nHash = 0;
    if (p != nullptr)
        while (*p)
            nHash = (nHash << 5) + nHash + static_cast<std::make_unsigned_t<CH>>(*p++);
    return nHash;
}

}  // namespace afx_detail

// Bitwise for plain data, per element for strings and for types with
// archive operators. Other class types need their own specialisation; the
// generic form refuses them instead of copying raw object bytes.
template <class TYPE>
void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if (nCount <= 0)
        return;
    if constexpr (std::is_trivially_copyable<TYPE>::value) {
        BYTE* p = reinterpret_cast<BYTE*>(pElements);
        UINT_PTR nLeft = static_cast<UINT_PTR>(nCount) * sizeof(TYPE);
        while (nLeft > 0) {
            UINT n = nLeft > 0x40000000u ? 0x40000000u : static_cast<UINT>(nLeft);
            if (ar.IsStoring())
                ar.Write(p, n);
            else if (ar.Read(p, n) != n)
                AfxThrowArchiveException(CArchiveException::endOfFile);
            p += n;
            nLeft -= n;
        }
    } else if constexpr (afx_detail::HasArchiveOps<TYPE>::value) {
        for (; nCount > 0; --nCount, ++pElements) {
            if (ar.IsStoring())
                ar << *pElements;
            else
                ar >> *pElements;
        }
    } else {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
}

// Hash of a map key. Strings hash their characters; integers, enums,
// pointers and floating values hash their (long) value.
template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key)
{
    typedef std::decay_t<ARG_KEY> K;
    if constexpr (std::is_same<K, CString>::value) {
        return afx_detail::HashText(key.GetString());
    } else if constexpr (std::is_convertible<K, const wchar_t*>::value) {
        return afx_detail::HashText(static_cast<const wchar_t*>(key));
    } else if constexpr (std::is_convertible<K, const char*>::value) {
        return afx_detail::HashText(static_cast<const char*>(key));
    } else if constexpr (std::is_pointer<K>::value) {
        return afx_detail::HashLong(static_cast<long>(reinterpret_cast<LONG_PTR>(key)));
    } else if constexpr (std::is_floating_point<K>::value) {
        // Out-of-range values and NaN would not convert to long.
        if (!(key >= static_cast<K>(LONG_MIN) && key <= static_cast<K>(LONG_MAX)))
            return 0;
        return afx_detail::HashLong(static_cast<long>(key));
    } else if constexpr (std::is_integral<K>::value || std::is_enum<K>::value) {
        return afx_detail::HashLong(static_cast<long>(key));
    } else {
        static_assert(afx_detail::DependentFalse<K>::value,
                      "specialise HashKey for this key type");
        return 0;
    }
}
