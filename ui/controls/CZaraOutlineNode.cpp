// The outline tree of the editor model.

#include "CZaraOutlineNode.h"

#include <algorithm>

#include "CZaraEditMarker.h"
#include "ZaraArchiveObjects.h"

DARO_EDIT_OUTLINE_CHANGES::DARO_EDIT_OUTLINE_CHANGES()
    : m_nStart(0), m_nEnd(0), m_bDeleteRemoved(TRUE), m_bDeleteInserted(FALSE)
{
}

DARO_EDIT_OUTLINE_CHANGES::~DARO_EDIT_OUTLINE_CHANGES()
{
    if (m_bDeleteInserted)
        for (POSITION pos = m_lstInserted.GetHeadPosition(); pos != nullptr;)
            delete m_lstInserted.GetNext(pos);
    if (m_bDeleteRemoved)
        for (POSITION pos = m_lstRemoved.GetHeadPosition(); pos != nullptr;)
            delete m_lstRemoved.GetNext(pos);
}

// ---- base node

IMPLEMENT_SERIAL(CZaraOutlineBaseNode, CObject, 1)

CZaraOutlineBaseNode::CZaraOutlineBaseNode()
    : m_nStart(-1), m_nEnd(-1), m_nNameOffset(0), m_bCollapsed(FALSE), m_strReplace(L"..."),
      m_rectTool(0, 0, 0, 0), m_nBlockType(-2), m_dwFlags(1), m_dwData(0)
{
}

CZaraOutlineBaseNode::~CZaraOutlineBaseNode() = default;

CZaraOutlineBaseNode& CZaraOutlineBaseNode::Assign(const CZaraOutlineBaseNode& src)
{
    CopyFrom(src);
    return *this;
}

void CZaraOutlineBaseNode::CopyFrom(const CZaraOutlineBaseNode& src)
{
    m_nStart = src.m_nStart;
    m_nEnd = src.m_nEnd;
    m_nNameOffset = src.m_nNameOffset;
    m_bCollapsed = src.m_bCollapsed;
    m_strReplace = src.m_strReplace;
    m_nBlockType = src.m_nBlockType;
    m_dwFlags = src.m_dwFlags;
    m_rectTool.SetRectEmpty();
    CopyData(src.m_dwData);
}

void CZaraOutlineBaseNode::SerializeData(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_dwData;
    else
        ar >> m_dwData;
}

void CZaraOutlineBaseNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nStart << m_nEnd << m_nNameOffset << m_bCollapsed << m_strReplace << m_nBlockType << m_dwFlags;
    } else {
        ar >> m_nStart >> m_nEnd >> m_nNameOffset >> m_bCollapsed >> m_strReplace >> m_nBlockType >> m_dwFlags;
        m_rectTool.SetRectEmpty();
    }
    SerializeData(ar);
}

void CZaraOutlineBaseNode::Offset(int nDelta)
{
    // Held within the int range: a block near its end would wrap round.
    m_nStart = zara::ClampToInt((LONGLONG)m_nStart + nDelta);
    m_nEnd = zara::ClampToInt((LONGLONG)m_nEnd + nDelta);
}

int CZaraOutlineBaseNode::IsInRange(int nStart, int nEnd) const
{
    return zara::RangeOverlap(m_nStart, m_nEnd, nStart, nEnd);
}

void CZaraOutlineBaseNode::OnDeleteText(int a, int b)
{
    if (!HasPosition())
        return;
    const int s = m_nStart;
    const int e = m_nEnd;
    if (e < a)
        return;
    if (b < s) {
        // The deletion may reach into the header before the block. The name
        // offset comes unchecked from archives: worked out in 64 bits.
        const LONGLONG h = (LONGLONG)s - m_nNameOffset;
        if (b >= h)
            m_nNameOffset = a < h ? zara::ClampToInt((LONGLONG)s - b)
                                  : zara::ClampToInt(std::max(0LL, m_nNameOffset - ((LONGLONG)b - a)));
        // A deletion given back to front or across most of the int range
        // moves the block further than an int delta reaches.
        const LONGLONG nDelta = (LONGLONG)a - b;
        if (nDelta == zara::ClampToInt(nDelta))
            Offset(static_cast<int>(nDelta));
        else {
            m_nStart = zara::ClampToInt(s + nDelta);
            m_nEnd = zara::ClampToInt(e + nDelta);
        }
    } else if (a <= s && e <= b) {
        // The block is deleted: its owner removes it.
    } else if (s < a && e <= b)
        m_nEnd = a - 1;
    else if (a <= s) {
        m_nStart = a;
        m_nEnd = zara::ClampToInt((LONGLONG)e - ((LONGLONG)b - a));
    } else
        m_nEnd = zara::ClampToInt((LONGLONG)e - ((LONGLONG)b - a));
}

void CZaraOutlineBaseNode::OnInsertText(int nOffset, int nLength)
{
    if (!HasPosition() || m_nEnd < nOffset)
        return;
    if (m_nStart >= nOffset) {
        if ((LONGLONG)m_nStart - m_nNameOffset < nOffset)
            m_nNameOffset = zara::ClampToInt((LONGLONG)m_nNameOffset + nLength);
        Offset(nLength);
    } else
        m_nEnd = zara::ClampToInt((LONGLONG)m_nEnd + nLength);
}

void CZaraOutlineBaseNode::SetCollapsed(BOOL bCollapsed)
{
    if ((m_dwFlags & 1) != 0)
        m_bCollapsed = bCollapsed;
}

// ---- node with children

IMPLEMENT_SERIAL(CZaraOutlineNode, CZaraOutlineBaseNode, 1)

CZaraOutlineNode::CZaraOutlineNode() : m_lstNodes(10), m_pParentNode(nullptr), m_pOwner(nullptr) {}

CZaraOutlineNode::CZaraOutlineNode(const CZaraOutlineBaseNode& src) : CZaraOutlineNode()
{
    CopyFrom(src);
}

CZaraOutlineNode::~CZaraOutlineNode()
{
    // Level by level, not by recursion: a tree may be deeper than the stack.
    CObList pending;
    pending.AddTail(&m_lstNodes);
    m_lstNodes.RemoveAll();
    while (!pending.IsEmpty()) {
        CZaraOutlineNode* pNode = static_cast<CZaraOutlineNode*>(pending.RemoveHead());
        pending.AddTail(&pNode->m_lstNodes);
        pNode->m_lstNodes.RemoveAll();
        delete pNode;
    }
}

void CZaraOutlineNode::Serialize(CArchive& ar)
{
    CZaraOutlineBaseNode::Serialize(ar);
    SerializeNodes(ar);
}

namespace {

// Levels of nodes being read on this thread.
thread_local int t_nReadDepth = 0;

struct ReadLevel {
    ReadLevel()
    {
        // A stored outline nested deeper than any source text is damage, and
        // reading it would recurse until the stack ran out.
        if (t_nReadDepth >= CZaraOutlineNode::kMaxArchiveDepth)
            AfxThrowArchiveException(CArchiveException::badSchema);
        ++t_nReadDepth;
    }
    ~ReadLevel() { --t_nReadDepth; }
    ReadLevel(const ReadLevel&) = delete;
    ReadLevel& operator=(const ReadLevel&) = delete;
};

}  // namespace

void CZaraOutlineNode::SerializeNodes(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_lstNodes.Serialize(ar);
        return;
    }
    const ReadLevel level;
    // Each child is a node of its own, owned by this list alone: a stored
    // reference back to an earlier object, an object of another class or a
    // null entry is damage, and what was read before it stays owned here.
    const DWORD_PTR nCount = ar.ReadCount();
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        CObject* pRead = zara::ReadOwnedObject(ar, RUNTIME_CLASS(CZaraOutlineNode));
        if (pRead == nullptr)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        CZaraOutlineNode* pNode = static_cast<CZaraOutlineNode*>(pRead);
        pNode->m_pParentNode = this;
        m_lstNodes.AddTail(pNode);
    }
}

void CZaraOutlineNode::MarkModified()
{
    if (m_pOwner != nullptr)
        m_pOwner->m_bOutlineModified = TRUE;
}

void CZaraOutlineNode::OnDeleteText(int nStart, int nEnd)
{
    CZaraOutlineBaseNode::OnDeleteText(nStart, nEnd);
    for (POSITION pos = m_lstNodes.GetHeadPosition(); pos != nullptr;)
        static_cast<CZaraOutlineNode*>(m_lstNodes.GetNext(pos))->OnDeleteText(nStart, nEnd);
}

void CZaraOutlineNode::OnInsertText(int nOffset, int nLength)
{
    CZaraOutlineBaseNode::OnInsertText(nOffset, nLength);
    for (POSITION pos = m_lstNodes.GetHeadPosition(); pos != nullptr;)
        static_cast<CZaraOutlineNode*>(m_lstNodes.GetNext(pos))->OnInsertText(nOffset, nLength);
}

void CZaraOutlineNode::SetCollapsed(BOOL bCollapsed)
{
    CZaraOutlineBaseNode::SetCollapsed(bCollapsed);
    MarkModified();
}

CZaraOutlineNode* CZaraOutlineNode::AddNodeCopy(const CZaraOutlineBaseNode& node, DARO_EDIT_OUTLINE_CHANGES& changes)
{
    return AddNode(new CZaraOutlineNode(node), changes);
}

CZaraOutlineNode* CZaraOutlineNode::AddNode(CZaraOutlineNode* pNewNode, DARO_EDIT_OUTLINE_CHANGES& changes)
{
    pNewNode->m_pOwner = m_pOwner;
    for (POSITION pos = m_lstNodes.GetHeadPosition(); pos != nullptr;) {
        const POSITION posChild = pos;
        CZaraOutlineNode* pChild = static_cast<CZaraOutlineNode*>(m_lstNodes.GetNext(pos));
        if (pNewNode->m_nEnd < pChild->m_nStart) {
            m_lstNodes.InsertBefore(posChild, pNewNode);
            pNewNode->m_pParentNode = this;
            changes.m_lstInserted.AddTail(pNewNode);
            break;
        }
        if (pChild->IsInRange(pNewNode->m_nStart, pNewNode->m_nEnd) == 1) {
            // The new node encloses the child: the child moves under it.
            m_lstNodes.RemoveAt(posChild);
            pChild->m_pParentNode = nullptr;
            if (POSITION posListed = changes.m_lstInserted.Find(pChild))
                changes.m_lstInserted.RemoveAt(posListed);
            DARO_EDIT_OUTLINE_CHANGES changesChild;
            changesChild.m_bDeleteRemoved = FALSE;
            changesChild.m_bDeleteInserted = FALSE;
            pNewNode->AddNode(pChild, changesChild);
            changes.m_lstRemoved.AddTail(&changesChild.m_lstRemoved);
            continue;
        }
        if (pNewNode->IsInRange(pChild->m_nStart, pChild->m_nEnd) == 1) {
            pChild->AddNode(pNewNode, changes);
            break;
        }
        if (pChild->IsInRange(pNewNode->m_nStart, pNewNode->m_nEnd) == 2) {
            // Partly overlapping blocks cannot both stand: the old one goes.
            RemoveNode(posChild, changes, FALSE);
            pos = m_lstNodes.GetHeadPosition();
            continue;
        }
    }
    if (pNewNode->m_pParentNode == nullptr) {
        m_lstNodes.AddTail(pNewNode);
        pNewNode->m_pParentNode = this;
        changes.m_lstInserted.AddTail(pNewNode);
    }
    MarkModified();
    return pNewNode;
}

CZaraOutlineNode* CZaraOutlineNode::RemoveNode(POSITION pos, DARO_EDIT_OUTLINE_CHANGES& changes,
                                               BOOL bRemoveSubNodes)
{
    if (pos == nullptr)
        return nullptr;
    CZaraOutlineNode* pRemoved = static_cast<CZaraOutlineNode*>(m_lstNodes.GetAt(pos));
    m_lstNodes.RemoveAt(pos);
    changes.m_lstRemoved.AddTail(pRemoved);
    if (!bRemoveSubNodes) {
        while (!pRemoved->m_lstNodes.IsEmpty()) {
            CZaraOutlineNode* pChild = static_cast<CZaraOutlineNode*>(pRemoved->m_lstNodes.RemoveHead());
            pChild->m_pParentNode = nullptr;
            AddNode(pChild, changes);
        }
    }
    pRemoved->m_pParentNode = nullptr;
    MarkModified();
    return pRemoved;
}
