#include "generation/Generation.h"

#include "samples/demo/LoaderError.h"

#include <vector>

#include "siblings/wqmodel32/StateGeom.h"

namespace zqdemo {

void ClearLoaderErrors() { ZQ::theState.ClearErrors(); }

std::string TakeLoaderError(const std::string& pathInSystemForm)
{
    const std::vector<CString>& errors = ZQ::theState.GetErrors();
    std::string why = errors.empty() ? std::string() : std::string(errors.back().GetString());
    ZQ::theState.ClearErrors();
    const std::string prefix = pathInSystemForm + ": ";
    if (why.rfind(prefix, 0) == 0)
        why.erase(0, prefix.size());
    return why;
}

}  // namespace zqdemo
