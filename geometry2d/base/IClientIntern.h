#pragma once
// The listener interface of RefManager: a client hears, by a notice kind, what happens to the object it
// registered with.
#include "generation/Generation.h"

#include "platform/com/IUnknown.h"

namespace ZQ {

inline constexpr IID IID_IClientIntern = platform::MakeGUID("2D16181C-EFE1-4B18-8DDD-1F84FB2DA3E1");

struct IClientIntern : IUnknown {
    enum ENotice : int {
        eNoticeDeleting = 0,  // the object is being deleted
    };

    virtual HRESULT Notify(int nKind, void* pObject) = 0;

protected:
    ~IClientIntern() = default;
};

}  // namespace ZQ
