#pragma once
// The model's private notification interface: a listener hears of changes of the model's items through records
// the model fills in. Only the members its listeners read are given.
#include "generation/Generation.h"

#include "platform/com/IUnknown.h"

namespace ZQ {

class GeometricItem;

inline constexpr IID IID_INotify = platform::MakeGUID("35037F50-390E-4804-803E-F903DB3145D4");

// What changed, and where.
struct NotifyRecord {
    int m_nKind = 0;
    int m_nChange = 0;
    int m_nSelector1 = 0;
    int m_nSelector2 = 0;
    GeometricItem* m_pItem = nullptr;
};

struct INotify : IUnknown {
    // A null record means that everything may have changed.
    virtual HRESULT Notify(NotifyRecord* pRecord) = 0;

protected:
    ~INotify() = default;
};

}  // namespace ZQ
