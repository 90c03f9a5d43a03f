#pragma once
// The display attributes of a line: the style's colour and width, a stipple pattern, a selection colour and the
// style of the line's points (whose width is the point size). Its users read the fields directly.
#include "generation/Generation.h"

#include <memory>

#include "geometry2d/primitives/StyleBase.h"

namespace ZQ {

class LineStyleOI;
class PCExBase;

class AFX_EXT_CLASS LineStyle : public StyleBase {
public:
    static constexpr WORD kDefaultStipplePattern = 0x00FF;

    LineStyle();
    // Default parts, then Copy.
    LineStyle(LineStyle& other);
#if ZQ_LEGACY
    // Colour, width, pattern, factor, stipple flag, selection flag and selection colour.
    LineStyle& operator=(const LineStyle& other);
    // The element "LnS": the line colour, "Wd", "Stl", "Ptn" and "Ftr". The selection flag and colour are not
    // stored.
    void PersistXML(PCExBase& context);
    static constexpr LPCSTR kXmlStyle = "LnS";
    static constexpr LPCSTR kXmlWidth = "Wd";
    static constexpr LPCSTR kXmlStipple = "Stl";
    static constexpr LPCSTR kXmlPattern = "Ptn";
    static constexpr LPCSTR kXmlFactor = "Ftr";
#else
    LineStyle& operator=(const LineStyle&) = delete;
#endif
    ~LineStyle() override;

    // ILineStyle_WQ through the style's one wrapper (LineStyleOI, made on the first query), with a reference
    // on the style; every other identifier as Appearance answers it.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    // The style parts, the stipple settings, the selection flag and (exactly) the selection colours; the point
    // style and the extra flag are not compared.
    bool operator==(const LineStyle& other) const;
    bool operator!=(const LineStyle& other) const { return !(*this == other); }

    // Each stamps and answers true when the value changes.
    bool SetStippleFlag(bool bStipple);
    bool SetSelectionFlag(bool bSelection);
    bool SetStippleFactor(int nFactor);
    bool SetStipplePattern(WORD nPattern);
    bool SetSelectionColor(float r, float g, float b, float a);
    // These stamp both the point style and the line style.
    bool SetPointColor(float r, float g, float b, float a);
    bool SetPointSize(int nSize);

    // The style part as StyleBase::Copy; from another LineStyle also the line attributes, the point style and
    // the extra flag, unless the line attributes are equal already. True when anything changed.
    bool Copy(Appearance& source) override;
    EAppearanceType GetType() const override { return eAppearanceTypeLine; }

    WORD m_nStipplePattern = kDefaultStipplePattern;
    int m_nStippleFactor = 1;
    bool m_bStipple = false;
    bool m_bSelection = false;
    Color m_colorSelection{1.0f, 1.0f, 0.0f};
    // Lives by value inside the line style: its count never deletes it.
    StyleBase m_pointStyle;
    // Carried over by Copy only.
    bool m_bExtra = false;

private:
    std::unique_ptr<LineStyleOI> m_pLineStyleOI;
};

}  // namespace ZQ
