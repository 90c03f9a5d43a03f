#pragma once
// Reference-counted display attributes that geometry, scene items and sibling libraries attach to what they
// draw. Appearance is the plain base without attributes and answers the hosts' IAppearance_ZQ; StyleBase adds a
// colour and a width, LineStyle the line attributes. Kinds are created by dimension (Create, CloneSetType) and
// copied across kinds through the double dispatch Copy / CopyTo: X.CopyTo(Y) is always Y.Copy(X).
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/ModifiableBasic.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

// What GetType answers.
enum EAppearanceType : int {
    eAppearanceTypePlain = 0,
    eAppearanceTypeLine = 1,  // LineStyle, RenderStyleSceneItem2D
    eAppearanceTypeStyle = 3,
};

class AFX_EXT_CLASS Appearance : public RefObj, public ModifiableBasic {
public:
    Appearance() = default;
    // Count, by-value mark and stamp as RefObj and ModifiableBasic copy them; a fresh interface part.
    Appearance(const Appearance& other);
    Appearance& operator=(const Appearance&) = delete;
    ~Appearance() override = default;

    // A new default StyleBase for e0D, LineStyle for e1D; null for every other dimension. Count 0.
    static Appearance* Create(EDim eDim);
    // Create, then Copy from pSource when there is one; null for a dimension Create refuses.
    static Appearance* CloneSetType(Appearance* pSource, EDim eDim);
    virtual Appearance* CloneSetType(EDim eDim);

    // IAppearance_ZQ and IUnknown (the same part) with a reference added; DISP_E_PARAMNOTOPTIONAL for a null
    // output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    virtual bool SetWidthF(float fWidth);
    virtual float GetWidth() const;
    // A plain appearance has no colour: the outputs stay as they are.
    virtual void GetColor(float& r, float& g, float& b, float& a) const;
    virtual bool SetColor(float r, float g, float b, float a);
    // Between two plain appearances nothing is copied.
    virtual bool Copy(Appearance& source);
    virtual bool CopyTo(Appearance& target);
    virtual EAppearanceType GetType() const;

private:
    struct XAppearance_ZQ : platform::ComPart<Appearance, IAppearance_ZQ> {
        using ComPart::ComPart;
        HRESULT SetColor(float red, float green, float blue) override;
        HRESULT GetColor(float* pRed, float* pGreen, float* pBlue) override;
        HRESULT GetPointWidth(float* pWidth) override;
        HRESULT SetPointWidth(float width) override;
    };
    XAppearance_ZQ m_xAppearance_ZQ{this};
};

}  // namespace ZQ
