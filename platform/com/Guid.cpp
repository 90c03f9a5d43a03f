/*
 * Converts GUIDs to braced upper-case text and back. One formatter serves narrow and wide callers,
 * and both wide parsers share a helper, differing only in the status they give for malformed text.
 */
#include "platform/com/Guid.h"

#include <cstdio>
#include <string>

namespace platform {

std::string GUIDToString(REFGUID guid)
{
    char text[GUID_STRING_LENGTH + 1];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

}  // namespace platform

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax)
{
    constexpr int needed = static_cast<int>(platform::GUID_STRING_LENGTH) + 1;
    // The count includes the terminating zero, so 39 is the least accepted; with 38 the buffer
    // stays untouched.
    if (lpsz == nullptr || cchMax < needed) return 0;
    const std::string text = platform::GUIDToString(rguid);
    // The text is plain ASCII, so widening each character by a cast is exact.
    for (int i = 0; i < needed - 1; ++i)
        lpsz[i] = static_cast<OLECHAR>(text[i]);
    lpsz[needed - 1] = 0;
    return needed;
}

namespace {
HRESULT GUIDFromOleString(LPCOLESTR lpsz, GUID* pguid, HRESULT malformed)
{
    // Null pointers give E_INVALIDARG from both callers, whatever their malformed status.
    if (lpsz == nullptr || pguid == nullptr) return E_INVALIDARG;
    return platform::ParseGUID(std::u16string_view(lpsz), *pguid) ? S_OK : malformed;
}
}  // namespace

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid) { return GUIDFromOleString(lpsz, pclsid, CO_E_CLASSSTRING); }

HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid) { return GUIDFromOleString(lpsz, lpiid, E_INVALIDARG); }
