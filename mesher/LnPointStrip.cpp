/*
 * Builds a chain of LnPoint elements in which neighbours share one AxiPoint3D as their common end.
 */
#include "generation/Generation.h"

#include "mesher/LnPointStrip.h"

namespace ZQ {

LnPointStrip::~LnPointStrip()
{
    Clear();
}

void LnPointStrip::Create(int n)
{
    if (n == GetCount())
        return;
    Clear();
    SetSize(n);
    for (int i = 0; i < n; ++i) {
        auto* e = new LnPoint();
        auto* c = new AxiPoint3D();
        SetAt(i, e);
        SetConnector(i, c);
        // For n = 2, connector 1 becomes Q of element 0 and P of element 1.
        e->SetP(c);
        if (i > 0)
            GetElem(i - 1)->SetQ(c);
    }
    auto* last = new AxiPoint3D();
    SetConnector(n, last);
    if (n > 0)
        GetElem(n - 1)->SetQ(last);
}

bool LnPointStrip::Reset()
{
    constexpr int kResetLevel = 3;
    // Reset stands left of || below, so no element is skipped once bAny is true.
    bool bAny = false;
    for (int i = 0; i < GetCount(); ++i)
        bAny = GetElem(i)->Reset(kResetLevel) || bAny;
    return bAny;
}

}  // namespace ZQ
