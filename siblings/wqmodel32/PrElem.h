#pragma once
// What profile points and profile lines share: the axis they are swept along (not owned).
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"

namespace ZQ {

class AxiBase;

class AFX_EXT_CLASS PrElem {
public:
    PrElem() = default;
    PrElem(const PrElem&) = default;
    PrElem& operator=(const PrElem&) = default;
    virtual ~PrElem() = default;

    AxiBase* GetAxiBase() const { return m_pAxis; }
    void AttachAxiBase(AxiBase* pAxis) { m_pAxis = pAxis; }

private:
    AxiBase* m_pAxis = nullptr;
};

}  // namespace ZQ
