#pragma once
// One data value of an element (a gauge pointer, a diagram text), typed by
// its data name.

#include "CZaraVisualInfo.h"

class CZaraVisualInfo::XData {
public:
    explicit XData(const CString& strDataName) : m_dblValue(0.0), m_strDataName(strDataName) {}
    virtual ~XData() {}

    XData(const XData&) = delete;
    XData& operator=(const XData&) = delete;

    // The data name is the factory's; only the value is read here.
    virtual BOOL ReadFromTag(const CString& strTag);
    virtual void WriteToTag(CString& strTag) const;

    const CString& GetDataName() const { return m_strDataName; }

    // A record of the kind named by the text's "DATA_NAME", read from the
    // text; NULL for an empty or unknown name. The caller owns it.
    static XData* CreateFromTag(const CString& strTag);
    static XData* CreateFromName(const CString& strDataName);

    double m_dblValue;

protected:
    const CString m_strDataName;
};
