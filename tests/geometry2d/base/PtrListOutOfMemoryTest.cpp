// Freeing a list's elements when memory has run out: Clear notes what it freed in a table (a short list looks back
// along itself instead), and without the memory for the table it must still free each element once, however often
// and in whatever order it is listed.
#include "generation/Generation.h"

#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/base/QVPtrList.h"
#include "tests/support/AllocationFailure.h"

namespace ZQ::test {
namespace {

// Counts its destructions in the slot given.
struct Counted {
    explicit Counted(int& nFreed) : m_pFreed(&nFreed) {}
    ~Counted() { ++*m_pFreed; }
    int* m_pFreed;
};

TEST(PtrList_OutOfMemory, ClearFreesEachElementOnceWithoutItsTable)
{
    // Lengths about the runs the sort merges (powers of two and one off them), each element listed three times
    // and nulls between.
    for (const int nElements : {1, 2, 3, 7, 8, 9, 31, 64, 100}) {
        for (const bool bFail : {false, true}) {
            SCOPED_TRACE(std::to_string(nElements) + " elements" + (bFail ? ", no memory" : ""));
            std::vector<int> freed(nElements, 0);
            std::vector<Counted*> elements;
            for (int i = 0; i < nElements; ++i)
                elements.push_back(new Counted(freed[i]));
            QVPtrList<Counted> list;
            for (int i = 0; i < 3 * nElements; ++i) {
                // n - 1 is prime to n: each element is met three times, descending.
                list.AddTail(elements[(i * (nElements - 1)) % nElements]);
                if (i % 5 == 4)
                    list.AddTail(static_cast<Counted*>(nullptr));
            }
            // A short list needs no table: it frees its elements without asking for memory.
            const bool bTable = list.GetCount() > QVPtrList<Counted>::kShortListCount;
            AllocationFailure::Arm(bFail ? 1 : 0);
            list.Clear();
            AllocationFailure::Disarm();
            EXPECT_EQ(AllocationFailure::HasFailed(), bFail && bTable);
            EXPECT_TRUE(list.IsEmpty());
            EXPECT_EQ(freed, std::vector<int>(nElements, 1));
        }
    }
}

}  // namespace
}  // namespace ZQ::test
