#pragma once
// A property bag that a host keeps: properties in the order they were first written, each a VARIANT, and a text
// form to keep them in a file. The store is owned by its holder (on the stack or as a member): AddRef and Release
// only count, so a store outlives every call it is lent to.
//
// Text form (UTF-8, one line each, LF):
//   ; zq property bag 1
//   "ModelPath"=bstr:"C:\\models\\part.mzq"     text: \\, \", \n and \xHH escapes
//   "ShowGlobalAxes"=bool:-1                      VT_BOOL as 0 or -1
//   "QVBackColor"=i4:16775622                     VT_I2 i2, VT_I4 i4, VT_UI4 ui4, VT_R8 r8 (decimal)
//   "ModelWQ"=bytes:0a000000ff                    VT_ARRAY | VT_UI1 as hex pairs
//   "Nothing"=empty:
// A name uses the text escapes and holds no NUL; a name given twice is refused, as is any line not of this form.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/IPropertyBag.h"

namespace platform {
class PropertyBagStore final : public IPropertyBag {
public:
    static constexpr const char* kHeader = "; zq property bag 1";

    PropertyBagStore() = default;
    ~PropertyBagStore();
    PropertyBagStore(const PropertyBagStore& other);
    PropertyBagStore(PropertyBagStore&& other) noexcept;
    PropertyBagStore& operator=(const PropertyBagStore&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return m_nRefs > 0 ? --m_nRefs : 0; }
    HRESULT Read(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog* pErrorLog) override;
    // DISP_E_BADVARTYPE for a kind the text form cannot keep; a name already held keeps its place.
    HRESULT Write(LPCOLESTR pszPropName, VARIANT* pVar) override;

    // The names in order.
    std::vector<std::string> Names() const;
    // The value of a name, null when the bag does not hold it.
    const VARIANT* Find(const std::string& name) const;
    // Sets a value by UTF-8 name (a copy of it); the same rules as Write.
    HRESULT Set(const std::string& name, const VARIANT& value);
    bool Remove(const std::string& name);

    std::string ToText() const;
    // Nullopt for a text that is not a whole bag of this form.
    static std::optional<PropertyBagStore> FromText(const std::string& text);

    // The file (a path of the system's form) replaced as a whole; false when it cannot be written.
    bool SaveFile(const std::string& path) const;
    // Nullopt when the file cannot be read or is no bag.
    static std::optional<PropertyBagStore> LoadFile(const std::string& path);

private:
    std::vector<std::pair<std::string, VARIANT>> m_values;
    ULONG m_nRefs = 0;
};
}  // namespace platform
