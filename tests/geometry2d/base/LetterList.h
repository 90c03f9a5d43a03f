#pragma once
// Lists of named items for the pointer-list tests: the items 'a' to 'z' live at increasing addresses, a list is
// written as the string of its items' names, and reading a list back also checks its backward links.
#include <string>
#include <string_view>
#include <vector>

#include "geometry2d/base/QVPtrListBase.h"
#include "geometry2d/base/QVPtrListBase2.h"

// With ZQ_TEST_OBJECT_LIST the list tests run on the object list (QVPtrListBase) instead: the vocabulary they
// share is one source; what the object list lacks or does its own way is left to its own tests.
#ifndef ZQ_TEST_OBJECT_LIST
#define ZQ_TEST_OBJECT_LIST 0
#endif

namespace ZQ::test {

struct Letter : CObject {
    char m_cName = '?';
};

#if ZQ_TEST_OBJECT_LIST
using LetterList = QVPtrListBase<Letter>;
// The framework list under LetterList, for the members that take one.
using PlainList = CObList;
#else
using LetterList = QVPtrListBase2<Letter>;
using PlainList = CPtrList;
#endif

class Letters {
public:
    Letters()
    {
        for (int i = 0; i < kCount; ++i)
            m_aItems[i].m_cName = static_cast<char>('a' + i);
    }

    Letter* operator()(char name) { return &m_aItems[name - 'a']; }

    // Appends the named items; a '0' appends a null pointer.
    template <class List>
    List& Fill(List& list, std::string_view names)
    {
        for (char name : names)
            list.AddTail(name == '0' ? nullptr : (*this)(name));
        return list;
    }

    // The names from head to tail; a list whose backward walk or count disagrees reads as "corrupt".
    template <class List>
    static std::string Text(const List& list)
    {
        std::string forward, backward;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            forward += Name(list.GetNext(pos));
        for (POSITION pos = list.GetTailPosition(); pos;)
            backward.insert(backward.begin(), Name(list.GetPrev(pos)));
        if (forward != backward || static_cast<INT_PTR>(forward.size()) != list.GetCount())
            return "corrupt: " + forward + " / " + backward;
        return forward;
    }

    // Every node's position, head to tail.
    template <class List>
    static std::vector<POSITION> Positions(const List& list)
    {
        std::vector<POSITION> positions;
        for (POSITION pos = list.GetHeadPosition(); pos; list.GetNext(pos))
            positions.push_back(pos);
        return positions;
    }

private:
    static constexpr int kCount = 26;
    static char Name(const Letter* item) { return item ? item->m_cName : '0'; }

    Letter m_aItems[kCount];
};

}  // namespace ZQ::test
