#pragma once
// ITypeBasic_WQ: the object type of an object, for hosts that ask what they hold. Made on its own (its own
// count) or as an object's companion, when it counts on that object and answers every other identifier
// through it, so that the object keeps one identity.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class AFX_EXT_CLASS TypeBasicOI : public RefObj {
    DECLARE_DYNAMIC(TypeBasicOI)
public:
    explicit TypeBasicOI(int nObjectType, RefObj* pOuter = nullptr);
    TypeBasicOI(const TypeBasicOI&) = delete;
    TypeBasicOI& operator=(const TypeBasicOI&) = delete;
    ~TypeBasicOI() override = default;

    // DISP_E_PARAMNOTOPTIONAL for a null output; ITypeBasic_WQ (and IUnknown on its own) with a reference; a
    // companion passes every other identifier to its outer object.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    int GetObjectType() const { return m_nObjectType; }

private:
    struct XTypeBasic_WQ : platform::ComPart<TypeBasicOI, ITypeBasic_WQ> {
        using ComPart::ComPart;
        HRESULT GetType(EObjectType* type) override;
    };
    XTypeBasic_WQ m_xTypeBasic_WQ{this};

    int m_nObjectType;
    RefObj* m_pOuter;
};

}  // namespace ZQ
