#pragma once
// The render property page: the axes, solid rendering, the background colour with its swatch, and transparency.
// "Transparent on start" is the page's own: it sets the colour to black (which the control takes for a
// transparent background) and, cleared, gives back the last colour that was not.
#include "generation/Generation.h"

#include "platform/afx/ole/COlePropertyPage.h"

namespace ZQ {

class SolvixPropPageRender : public COlePropertyPage {
    DECLARE_DYNCREATE(SolvixPropPageRender)
public:
    static constexpr CLSID kClassId = platform::MakeGUID("7ADF34BD-8B02-41D8-A52C-7EBA3A0E7FE1");

    SolvixPropPageRender();

    COLORREF GetBackColor() const { return static_cast<COLORREF>(m_nBackColor); }
    COLORREF GetRememberedColor() const { return m_clrRemembered; }

    class SolvixPropPageRenderFactory : public COlePropertyPageFactory {
    public:
        SolvixPropPageRenderFactory();
    };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnModify();
    void OnAxes();
    void OnTransparent();
    void OnTransparentOnStart();
    void OnColorKillFocus();
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    // The colour into edit box 211 as an unsigned number.
    void ShowBackColor();
    void RepaintNow();

    int m_bShowGlobalAxes = 0;
    int m_bShowLocalAxes = 0;
    int m_nBackColor = 0;  // a COLORREF, exchanged as a number
    int m_bRenderSolid = 0;
    int m_bEmbed = 0;
    int m_bTransparent = 0;
    int m_bTransparentOnStart = 0;
    COLORREF m_clrRemembered = 0;
};

}  // namespace ZQ
