#pragma once
// The start calls that stand-in modules received, one list for the whole process: both generations and every
// stand-in library append to it, so that a test can check the order in which a program started its modules.
// The list is a plain value, the same in both generations.
#include <string>
#include <vector>

namespace startrecord {

struct StartCall {
    std::string strModule;    // the module object's name, "dynaModuleGeomEx"
    std::string strCall;      // the member called, "StartGeomExDLL"
    bool bLegacy = false;     // made by the legacy generation's library
    int nConfiguration = 0;   // the configuration passed, 0 for calls without one
    std::string strArgument;  // a text passed, empty for calls without one
};

// One list for the process: an inline function's static is a single object across all shared libraries.
inline std::vector<StartCall>& Calls()
{
    static std::vector<StartCall> calls;
    return calls;
}

inline void Record(StartCall call) { Calls().push_back(std::move(call)); }

}  // namespace startrecord
