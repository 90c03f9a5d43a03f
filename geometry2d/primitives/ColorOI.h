#pragma once
// The COM wrapper of a colour (IColor) that its owning object keeps. While an owner is set the wrapper is a part
// of that owner: it counts on the owner and answers every other identifier (IUnknown among them) through it,
// holding no reference on it (the owner outlives its parts). A listener set on it hears of every change made
// through the interface (event kEventChanged, the colour, object type kObjectType).
#include "generation/Generation.h"

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class Color;

class AFX_EXT_CLASS ColorOI : public RefObj {
    DECLARE_DYNAMIC(ColorOI)
public:
    static constexpr int kEventChanged = 3;
    static constexpr int kObjectType = 17;

    ColorOI() = default;
    explicit ColorOI(Color* pColor) : m_pColor(pColor) {}
    ColorOI(const ColorOI&) = delete;
    ColorOI& operator=(const ColorOI&) = delete;
    // Releases the listener.
    ~ColorOI() override = default;

    // IColor (and IUnknown without an owner) with a reference; with an owner, anything else is the owner's.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    void SetOwner(IUnknown* pOwner) { m_pOwner = pOwner; }
    // Holds one reference on the listener (null: none), giving up the one held before.
    void SetListener(IMessageListener* pListener);

    IUnknown* m_pOwner = nullptr;
    CComPtr<IMessageListener> m_spListener;
    Color* m_pColor = nullptr;

private:
    struct XColor : platform::ComPart<ColorOI, IColor> {
        using ComPart::ComPart;
        HRESULT Get(float* red, float* green, float* blue, float* alpha) override;
        // Values outside what a colour holds are refused (DISP_E_PARAMNOTOPTIONAL), the colour unchanged.
        HRESULT Set(float red, float green, float blue, float alpha) override;
    };
    XColor m_xColor{this};
};

}  // namespace ZQ
