#pragma once
// Storage a surface series hands out in runs (its triangles' pieces, their
// points): large blocks kept from build to build, so that a large surface's
// hundreds of thousands of runs cost no heap block each, and a rebuild writes
// over the memory the last one used instead of touching fresh pages.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

template <class TYPE, size_t BLOCK>
class CZaraChartSurfaceStore {
    // Runs are written over at the next build, never destroyed one by one.
    static_assert(std::is_trivially_destructible<TYPE>::value, "runs are dropped without destructors");

public:
    // nCount elements in a row (at most BLOCK), made anew; NULL for none.
    // They stay until Rewind or Release.
    TYPE* Take(size_t nCount)
    {
        if (nCount == 0 || nCount > BLOCK)
            return NULL;
        if (m_nBlock < m_blocks.size() && m_nUsed + nCount > BLOCK) {
            ++m_nBlock;
            m_nUsed = 0;
        }
        if (m_nBlock == m_blocks.size())
            m_blocks.emplace_back(static_cast<TYPE*>(::operator new(BLOCK * sizeof(TYPE))));
        TYPE* pRun = m_blocks[m_nBlock].get() + m_nUsed;
        m_nUsed += nCount;
        for (size_t i = 0; i < nCount; i++)
            ::new (static_cast<void*>(pRun + i)) TYPE();
        return pRun;
    }
    // Every run handed out is given up; the blocks are kept for the next.
    void Rewind()
    {
        m_nBlock = 0;
        m_nUsed = 0;
    }
    // Every run and block given up.
    void Release()
    {
        m_blocks.clear();
        Rewind();
    }
    size_t GetBlockCount() const { return m_blocks.size(); }

private:
    struct FreeBlock {
        void operator()(TYPE* p) const { ::operator delete(static_cast<void*>(p)); }
    };
    std::vector<std::unique_ptr<TYPE, FreeBlock>> m_blocks;
    size_t m_nBlock = 0;
    size_t m_nUsed = 0;
};
