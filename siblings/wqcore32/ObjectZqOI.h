#pragma once
// IObject_ZQ over an ObjectZQ's operations. Made in two ways: as an object's companion (ObjectZQ::QueryObjectZq),
// when it counts on that object and answers other identifiers through it; or on its own on an object, when it
// holds one reference on the object for its life.
//
// Besides IObject_ZQ (and IUnknown on its own), it answers IID_ObjectZQ with the object behind it, without a
// reference: how the operations find the object behind another IObject_ZQ.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class Dictionary;
class ObjectZQ;

inline constexpr IID IID_ObjectZQ = platform::MakeGUID("0B9E3F5A-7D21-4C8E-A6B4-52E1C9D07F13");

class AFX_EXT_CLASS ObjectZqOI : public RefObj {
    DECLARE_DYNAMIC(ObjectZqOI)
public:
    // On its own: one reference held on the object.
    explicit ObjectZqOI(ObjectZQ* pObject);
    // The companion of pObject: counts on it and holds none.
    static ObjectZqOI* CreateCompanion(ObjectZQ* pObject);
    ObjectZqOI(const ObjectZqOI&) = delete;
    ObjectZqOI& operator=(const ObjectZqOI&) = delete;
    ~ObjectZqOI() override;

    // DISP_E_PARAMNOTOPTIONAL for a null output; IObject_ZQ (and IUnknown when on its own) with a reference;
    // IID_ObjectZQ the object. A companion passes every other identifier to its object.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    ObjectZQ* GetObject() const { return m_pObject; }

private:
    ObjectZqOI(ObjectZQ* pObject, bool bCompanion);

    struct XObject_ZQ : platform::ComPart<ObjectZqOI, IObject_ZQ> {
        using ComPart::ComPart;
        HRESULT IsSame(IObject_ZQ* other, IDictionary_ZQ* filter, ThreeState_ZQ* same) override;
        HRESULT Copy(IObject_ZQ* other, IDictionary_ZQ* filter) override;
        HRESULT Clone(IObject_ZQ** copy) override;
        HRESULT execute(LPSTR operation, IDictionary_ZQ* context, VARIANT_BOOL* success) override;
    };
    XObject_ZQ m_xObject_ZQ{this};

    ObjectZQ* m_pObject;
    bool m_bCompanion;
};

// The object behind another IObject_ZQ; null when there is none.
AFX_EXT_API ObjectZQ* GetObjectZQ(IUnknown* pInterface);
// The dictionary behind an IDictionary_ZQ; null when there is none.
AFX_EXT_API Dictionary* GetDictionary(IUnknown* pInterface);

}  // namespace ZQ
