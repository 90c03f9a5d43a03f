#pragma once
// How a recording device context writes the arguments of the calls it logs: colours as RGB(r,g,b), objects as
// the call that would make them (CPen(style,width,RGB(...)), CBrush(RGB(...)), CFont("face",height,weight,
// italic,underline)), texts in double quotes with \", \\ and \xNN for control bytes.
#include <string>
#include <string_view>

#include "platform/afx/CRect.h"
#include "platform/gdi/CGdiObject.h"

namespace platform {
std::string LogColor(COLORREF crColor);
std::string LogPoints(const POINT* pPoints, int nCount);  // (x,y),(x,y),...
std::string LogRect(const RECT& rect);                    // RECT(left,top,right,bottom)
std::string LogSize(SIZE size);                           // SIZE(cx,cy)
std::string LogObject(const CGdiObject* pObject);
std::string LogText(std::string_view text);
std::string LogBkMode(int nBkMode);
std::string LogMapMode(int nMapMode);
std::string LogDeviceCap(int nIndex);
}  // namespace platform
