#pragma once
// The data words of elements that an operation borrows, for marks or to map elements to their copies, given back
// when the operation ends, by return or by exception. Words go back the last borrowed first, so an element
// borrowed twice ends with the word it had before the first borrowing. The elements must outlive the guard.
#include "generation/Generation.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "geometry2d/primitives/Elemt.h"

namespace ZQ {

class BorrowedDataWords {
public:
    BorrowedDataWords() = default;
    BorrowedDataWords(const BorrowedDataWords&) = delete;
    BorrowedDataWords& operator=(const BorrowedDataWords&) = delete;
    ~BorrowedDataWords() { GiveBack(); }

    void Reserve(std::size_t nMore) { m_words.reserve(m_words.size() + nMore); }
    // Keeps the element's word, then clears it when bClear; nothing for null.
    void Borrow(Elemt* pElem, bool bClear = false)
    {
        if (!pElem)
            return;
        m_words.emplace_back(pElem, pElem->GetData());
        if (bClear)
            pElem->SetData(0);
    }
    // Gives every word back now; the guard then holds none.
    void GiveBack() noexcept
    {
        for (auto it = m_words.rbegin(); it != m_words.rend(); ++it)
            it->first->SetData(it->second);
        m_words.clear();
    }

private:
    std::vector<std::pair<Elemt*, uintptr_t>> m_words;
};

}  // namespace ZQ
