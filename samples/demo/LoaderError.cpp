/*
 * Both functions work on the one ZQ::theState, so the order is clear, load, then take the reason.
 */
#include "generation/Generation.h"

#include "samples/demo/LoaderError.h"

#include "siblings/wqmodel32/StateGeom.h"

namespace zqdemo {

void ClearLoaderErrors() { ZQ::theState.ClearErrors(); }

std::string TakeLoaderError(const std::string& pathInSystemForm)
{
    return ZQ::theState.TakeLastError(pathInSystemForm.c_str()).GetString();
}

}  // namespace zqdemo
