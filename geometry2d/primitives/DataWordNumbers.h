#pragma once
// Elements numbered in the order they are first added, each number kept in the element's data word, borrowed
// while the numbering lives (BorrowedDataWords), so that an element's number is found without a table. Any other
// element's word, whatever it holds, names a numbered element other than it, or none. The elements must outlive
// the numbering.
#include "generation/Generation.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry2d/primitives/BorrowedDataWords.h"

namespace ZQ {

template <class T>
class DataWordNumbers {
public:
    static constexpr std::size_t kNone = SIZE_MAX;

    void Reserve(std::size_t n)
    {
        m_elems.reserve(n);
        m_words.Reserve(n);
    }
    // The element's number, or kNone when it has none.
    std::size_t Find(const T* pElem) const
    {
        const uintptr_t i = pElem->GetData();
        return i < m_elems.size() && m_elems[i] == pElem ? i : kNone;
    }
    // The element's number, given at its first adding.
    std::size_t Add(T* pElem)
    {
        if (const std::size_t i = Find(pElem); i != kNone)
            return i;
        m_words.Borrow(pElem);
        pElem->SetData(m_elems.size());
        m_elems.push_back(pElem);
        return m_elems.size() - 1;
    }
    std::size_t size() const { return m_elems.size(); }
    T* operator[](std::size_t i) const { return m_elems[i]; }
    auto begin() const { return m_elems.begin(); }
    auto end() const { return m_elems.end(); }

private:
    std::vector<T*> m_elems;
    // Declared after the elements: the words go back first.
    BorrowedDataWords m_words;
};

}  // namespace ZQ
