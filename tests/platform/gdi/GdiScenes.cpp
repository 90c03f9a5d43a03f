#include "tests/platform/gdi/GdiScenes.h"

namespace gditest {

void DrawLinesScene(CDC& dc)
{
    CBrush sky(RGB(200, 220, 255));
    const CRect band(0, 48, 64, 64);
    dc.FillRect(&band, &sky);
    CBrush sun(RGB(255, 200, 0));
    const CRect square(50, 2, 62, 14);
    dc.FillRect(&square, &sun);

    CPen red(PS_SOLID, 1, RGB(220, 0, 0));
    CPen* pOld = dc.SelectObject(&red);
    // A star from (24, 24): each ray stops one pixel short of its end point.
    const POINT aEnds[] = {{40, 24}, {40, 40}, {24, 40}, {8, 40}, {8, 24}, {8, 8}, {24, 8}, {40, 8},
                           {44, 30}, {30, 44}, {4, 18}, {18, 4}};
    for (const POINT& end : aEnds) {
        dc.MoveTo(24, 24);
        dc.LineTo(end);
    }
    CPen blue(PS_SOLID, 0, RGB(0, 0, 200));
    dc.SelectObject(&blue);
    dc.MoveTo(2, 46);
    dc.LineTo(61, 46);
    dc.LineTo(61, 61);
    dc.LineTo(2, 61);
    dc.LineTo(2, 46);
    dc.SelectObject(pOld);
}

void DrawStylesScene(CDC& dc)
{
    const int aStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL};
    dc.SetBkColor(RGB(255, 255, 0));
    int y = 4;
    for (const int nMode : {TRANSPARENT, OPAQUE}) {
        dc.SetBkMode(nMode);
        for (const int nStyle : aStyles) {
            CPen pen(nStyle, 1, RGB(0, 0, 160));
            CPen* pOld = dc.SelectObject(&pen);
            dc.MoveTo(4, y);
            dc.LineTo(124, y);
            dc.SelectObject(pOld);
            y += 4;
        }
    }
    dc.SetBkMode(TRANSPARENT);

    // A dashed diagonal continues its dashes from one LineTo to the next.
    CPen dash(PS_DASH, 1, RGB(160, 0, 160));
    CPen* pOld = dc.SelectObject(&dash);
    dc.MoveTo(4, 56);
    dc.LineTo(30, 90);
    dc.LineTo(60, 56);

    CPen wide(PS_SOLID, 5, RGB(0, 150, 0));
    dc.SelectObject(&wide);
    const POINT aZigzag[] = {{68, 60}, {80, 86}, {92, 60}, {104, 86}};
    dc.Polyline(aZigzag, 4);
    CPen wideDash(PS_DASH, 3, RGB(200, 100, 0));  // dashed styles of wide pens draw solid
    dc.SelectObject(&wideDash);
    dc.MoveTo(68, 52);
    dc.LineTo(122, 52);

    // Logical (0, 0) lands on pixel (110, 60); then 0.1 mm units, y up, from pixel (110, 92).
    dc.SetViewportOrg(110, 60);
    CBrush grey(RGB(128, 128, 128));
    const CRect cell(0, 0, 12, 12);
    dc.FillRect(&cell, &grey);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(110, 92);
    CPen thin(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(&thin);
    dc.MoveTo(0, 0);
    dc.LineTo(40, 40);  // 1.6 mm: 15 pixels right and up
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    dc.SelectObject(pOld);
}

}  // namespace gditest
