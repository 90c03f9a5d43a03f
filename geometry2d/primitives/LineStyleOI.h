#pragma once
// The COM wrapper of a line style (ILineStyle_WQ): colour and width of any StyleBase, and the stipple settings
// of a LineStyle (read as 0 or false, and not written, when the style is a StyleBase only). It refers to the
// style without owning it; changes made through it stamp the style.
//
// A LineStyle answers ILineStyle_WQ through one wrapper that it makes on the first query and keeps for its life
// (CreatePart): that wrapper counts on the style and answers every other identifier through it, so the style
// keeps one identity.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class LineStyle;
class StyleBase;

class AFX_EXT_CLASS LineStyleOI : public RefObj {
    DECLARE_DYNAMIC(LineStyleOI)
public:
    // No style; base only.
    LineStyleOI() = default;
    // bBaseOnly: the style is a StyleBase, not a LineStyle.
    LineStyleOI(StyleBase* pStyle, bool bBaseOnly) : m_pStyle(pStyle), m_bBaseOnly(bBaseOnly) {}
    // The part of a line style: counts on the style, passes other identifiers to it.
    static LineStyleOI* CreatePart(LineStyle* pStyle);
    LineStyleOI(const LineStyleOI&) = delete;
    LineStyleOI& operator=(const LineStyleOI&) = delete;
    ~LineStyleOI() override = default;

    // The style as a LineStyle; null when it is base only.
    LineStyle* GetLineStyleWQ() const;

    // ILineStyle_WQ (and IUnknown on its own) with a reference; a part passes anything else to its style.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

private:
    struct XLineStyle_WQ : platform::ComPart<LineStyleOI, ILineStyle_WQ> {
        using ComPart::ComPart;
        HRESULT SetColor(Color_WQ* color) override;
        HRESULT GetColor(Color_WQ* color) override;
        HRESULT GetLineWidth(float* width) override;
        HRESULT SetLineWidth(float width) override;
        HRESULT GetStippleFlag(VARIANT_BOOL* stipple) override;
        HRESULT SetStippleFlag(VARIANT_BOOL stipple) override;
        HRESULT GetStipplePattern(int* pattern) override;
        HRESULT SetStipplePattern(int pattern) override;
        HRESULT GetStippleFactor(int* factor) override;
        HRESULT SetStippleFactor(int factor) override;
    };
    XLineStyle_WQ m_xLineStyle_WQ{this};

    StyleBase* m_pStyle = nullptr;
    bool m_bBaseOnly = true;
    // Set for the part of a line style: the style whose count and identity it shares.
    RefObj* m_pOuter = nullptr;
};

}  // namespace ZQ
