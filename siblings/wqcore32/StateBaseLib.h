#pragma once
// The base library's process-wide state: whether the host is the .NET client, which takes string results of
// the element interfaces as BSTR rather than in caller buffers.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS StateBaseLib {
public:
    // False until a host says otherwise.
    static bool IsNet();
    static void SetNet(bool bNet);
};

}  // namespace ZQ
