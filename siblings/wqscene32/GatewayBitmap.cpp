/*
 * Answers interface requests for the bitmap from a one-entry table, after refusing a null output
 * pointer.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/GatewayBitmap.h"

namespace ZQ {

HRESULT GatewayBitmap::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IBitmap, &m_xBitmap}});
}

}  // namespace ZQ
