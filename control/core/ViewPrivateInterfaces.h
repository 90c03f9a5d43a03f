#pragma once
// The control's two private view interfaces, which the type library does not declare: the message sink the
// control attaches to its graphics gateway, and the way another component hands the control model items to
// select. Arguments that may carry an address are pointer-sized.
#include "generation/Generation.h"

#include "platform/com/IUnknown.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

inline constexpr IID IID_IViewIntern = platform::MakeGUID("505433F2-4BB6-44B6-9822-59932D3B8EA1");
inline constexpr IID IID_IViewAdaptorPriv_WQ = platform::MakeGUID("7E89D216-AEB0-4D4C-A3FD-969719DD86B2");

struct IViewIntern : IUnknown {
    // Always S_OK: a sink never refuses a message.
    virtual HRESULT OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~IViewIntern() = default;
};

struct IViewAdaptorPriv_WQ : IUnknown {
    // Selects the items of the list (an object of the suite holding IUnknown pointers) when flag is non-zero,
    // kind is 1 and count is 1; the last three arguments carry nothing. Always S_OK.
    virtual HRESULT SetItems(INT_PTR flag, INT_PTR kind, INT_PTR count, IUnknown* list, INT_PTR reserved1,
                             INT_PTR reserved2, INT_PTR reserved3) = 0;

protected:
    ~IViewAdaptorPriv_WQ() = default;
};

}  // namespace ZQ
