#pragma once
// The outline of a text editor: collapsible blocks as a tree sorted by
// start offset, kept consistent when text is deleted or inserted, and the
// record of the nodes one operation inserted and removed.

#include "afx.h"
#include "afxwin.h"

class CZaraOutlineNode;

// The editor object that owns an outline: nodes set its flag after changes.
class CZaraOutlineOwner {
public:
    virtual ~CZaraOutlineOwner() = default;
    BOOL m_bOutlineModified = FALSE;
};

// Nodes one operation inserted and removed. Removed nodes are deleted with
// the record by default, inserted ones kept.
class DARO_EDIT_OUTLINE_CHANGES {
public:
    DARO_EDIT_OUTLINE_CHANGES();
    virtual ~DARO_EDIT_OUTLINE_CHANGES();
    DARO_EDIT_OUTLINE_CHANGES(const DARO_EDIT_OUTLINE_CHANGES&) = delete;
    DARO_EDIT_OUTLINE_CHANGES& operator=(const DARO_EDIT_OUTLINE_CHANGES&) = delete;

    CObList m_lstRemoved;
    CObList m_lstInserted;
    int m_nStart;
    int m_nEnd;
    BOOL m_bDeleteRemoved;
    BOOL m_bDeleteInserted;
};

class CZaraOutlineBaseNode : public CObject {
    DECLARE_SERIAL(CZaraOutlineBaseNode)
public:
    CZaraOutlineBaseNode();
    ~CZaraOutlineBaseNode() override;
    void Serialize(CArchive& ar) override;

    virtual CZaraOutlineBaseNode& Assign(const CZaraOutlineBaseNode& src);
    virtual void CopyFrom(const CZaraOutlineBaseNode& src);
    // The data is the client's: the model does not copy it.
    virtual void CopyData(DWORD /*dwData*/) {}
    virtual void DestroyData() { m_dwData = 0; }
    virtual void SerializeData(CArchive& ar);
    virtual void Offset(int nDelta);
    virtual int IsInRange(int nStart, int nEnd) const;
    virtual void OnDeleteText(int nStart, int nEnd);
    virtual void OnInsertText(int nOffset, int nLength);
    virtual void SetCollapsed(BOOL bCollapsed);

    BOOL HasPosition() const { return m_nStart != -1 || m_nEnd != -1; }

    int m_nStart;
    int m_nEnd;
    int m_nNameOffset;
    BOOL m_bCollapsed;
    CString m_strReplace;
    CRect m_rectTool;
    int m_nBlockType;
    DWORD m_dwFlags;
    DWORD m_dwData;
};

class CZaraOutlineNode : public CZaraOutlineBaseNode {
    DECLARE_SERIAL(CZaraOutlineNode)
public:
    // Stored outlines nested deeper are refused (badSchema).
    static constexpr int kMaxArchiveDepth = 128;

    CZaraOutlineNode();
    // A copy without children, parent or owner.
    explicit CZaraOutlineNode(const CZaraOutlineBaseNode& src);
    ~CZaraOutlineNode() override;
    void Serialize(CArchive& ar) override;

    void OnDeleteText(int nStart, int nEnd) override;
    void OnInsertText(int nOffset, int nLength) override;
    void SetCollapsed(BOOL bCollapsed) override;

    virtual CZaraOutlineNode* AddNodeCopy(const CZaraOutlineBaseNode& node, DARO_EDIT_OUTLINE_CHANGES& changes);
    virtual void SerializeNodes(CArchive& ar);
    virtual CZaraOutlineNode* AddNode(CZaraOutlineNode* pNewNode, DARO_EDIT_OUTLINE_CHANGES& changes);
    virtual CZaraOutlineNode* RemoveNode(POSITION pos, DARO_EDIT_OUTLINE_CHANGES& changes,
                                         BOOL bRemoveSubNodes = FALSE);

    CObList& GetNodes() { return m_lstNodes; }
    CZaraOutlineNode* GetParentNode() const { return m_pParentNode; }
    void SetOwner(CZaraOutlineOwner* pOwner) { m_pOwner = pOwner; }
    CZaraOutlineOwner* GetOwner() const { return m_pOwner; }

protected:
    void MarkModified();

    CObList m_lstNodes;
    CZaraOutlineNode* m_pParentNode;
    CZaraOutlineOwner* m_pOwner;
};
