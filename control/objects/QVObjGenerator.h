#pragma once
// The system's generic object constructor for hosts and for the system's modules: given an object type code
// (EObjectType) or a type name it makes a new object of the control, of the 2D geometry library or of the
// sibling libraries and hands out one of its interfaces. Every object it makes is new and the caller holds the
// only reference to it; the generator keeps nothing.
//
// Two faces over one count and one identity: IQVObjGenerator (by code, by code into a variant, by name) and
// IObjectGenerator_ZQ (by name, with an optional parameter object or dictionary). IUnknown is the
// IQVObjGenerator part.
//
// Rows of the tables whose class no library of this build provides answer kHrNotImplemented and make
// nothing (see QVObjGenerator_tables.cpp); names that the solid modeller would take first reach the tables
// directly, since the modeller's stand-in has no generator of its own.
#include "generation/Generation.h"

#include "control/objects/ComTarget.h"
#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"

namespace ZQ {

class QVObjGenerator : public ComTarget {
    DECLARE_DYNCREATE(QVObjGenerator)
public:
    static constexpr const char* kProgID = "SOLVIX.QVObjGenerator.1";  // class CLSID_QVObjGenerator

    QVObjGenerator() = default;

    // A new object of the code's row, asked for the row's interface into *ppOut. DISP_E_PARAMNOTOPTIONAL for a
    // null ppOut, E_NOINTERFACE for a code without a row, else the new object's answer (a failed answer frees it).
    static HRESULT CreateByType(int nType, IUnknown** ppOut);
    // A new object for the name (a key it contains, the word "Text", or a type name), with an optional parameter
    // object and parameter dictionary. A null ppOut: S_OK, nothing made; a null name: DISP_E_PARAMNOTOPTIONAL;
    // a name that matches nothing: E_NOINTERFACE.
    static HRESULT CreateByName(LPCSTR pszName, IUnknown* pParam, IDictionary_ZQ* pParams, IUnknown** ppOut);
    // The type code of a whole type name (case-sensitive); 0 for any other name.
    static int TypeCodeFromName(LPCSTR pszName);

    // The name that asks CreateByName for a 3D label's text face.
    static constexpr const char* kTextName = "Text";
    // The entry of a map's parameter dictionary that names its item type.
    static constexpr const char* kItemTypeEntry = "ItemType";

protected:
    // IQVObjGenerator and IUnknown, IObjectGenerator_ZQ: the part; anything else E_NOINTERFACE.
    HRESULT InternalQueryInterface(REFIID riid, void** ppvObject) override;

private:
    ~QVObjGenerator() override = default;

    struct XQVObjGenerator : platform::ComPart<QVObjGenerator, IQVObjGenerator> {
        using ComPart::ComPart;
        HRESULT Create(EObjectType eType, IUnknown** ppIUnknown) override;
        // On success the variant (cleared first) holds the object as VT_UNKNOWN; on failure kHrCreateFailed and
        // the variant as it was.
        HRESULT Create2(int eType, VARIANT* item) override;
        HRESULT Create3(LPSTR type, IUnknown** iUnknown) override;
        // The fourth creation operation, which the type library does not list: the solid modeller's alone.
        virtual HRESULT Create4(LPSTR type, IUnknown* param, IUnknown** out);
    };
    struct XObjectGenerator_ZQ : platform::ComPart<QVObjGenerator, IObjectGenerator_ZQ> {
        using ComPart::ComPart;
        HRESULT Create(LPSTR type, IUnknown** iResult) override;
        HRESULT Create1(LPSTR type, IUnknown* iParam, IUnknown** iResult) override;
        HRESULT Create2(LPSTR type, IDictionary_ZQ* params, IUnknown** iResult) override;
    };
    XQVObjGenerator m_xQVObjGenerator{this};
    XObjectGenerator_ZQ m_xObjectGenerator_ZQ{this};
};

}  // namespace ZQ
