/*
 * Turns drawing arguments into short texts for a call log. The functions keep no state and depend
 * only on their arguments; LogObject builds its answer from LogColor and LogText. A mode or index
 * without a name here comes out as its decimal number, so the log still tells such values apart.
 */
#include "platform/gdi/GdiLog.h"

#include <cstdio>
#include <cstring>

namespace platform {

std::string LogColor(COLORREF crColor)
{
    return "RGB(" + std::to_string(GetRValue(crColor)) + "," + std::to_string(GetGValue(crColor)) + "," +
           std::to_string(GetBValue(crColor)) + ")";
}

std::string LogPoints(const POINT* pPoints, int nCount)
{
    std::string out;
    // A null array or a count of zero or less gives an empty text; a comma goes before each point
    // but the first.
    for (int i = 0; pPoints && i < nCount; ++i)
        out += (i ? ",(" : "(") + std::to_string(pPoints[i].x) + "," + std::to_string(pPoints[i].y) + ")";
    return out;
}

std::string LogRect(const RECT& rect)
{
    return "RECT(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) +
           "," + std::to_string(rect.bottom) + ")";
}

std::string LogSize(SIZE size) { return "SIZE(" + std::to_string(size.cx) + "," + std::to_string(size.cy) + ")"; }

std::string LogObject(const CGdiObject* pObject)
{
    if (!pObject || !pObject->GetSafeHandle())
        return "null";
    // The kind decides which class the pointer is cast to, so GetKind must agree with the object's
    // real type.
    switch (pObject->GetKind()) {
    case CGdiObject::Kind::pen: {
        const auto* pPen = static_cast<const CPen*>(pObject);
        return "CPen(" + std::to_string(pPen->GetStyle()) + "," + std::to_string(pPen->GetWidth()) + "," +
               LogColor(pPen->GetColor()) + ")";
    }
    case CGdiObject::Kind::brush:
        return "CBrush(" + LogColor(static_cast<const CBrush*>(pObject)->GetColor()) + ")";
    case CGdiObject::Kind::font: {
        const LOGFONT& lf = static_cast<const CFont*>(pObject)->GetLogFontRef();
        // A face name that fills all 32 bytes has no terminator, so the search and the view both
        // stop at LF_FACESIZE.
        const char* pEnd = static_cast<const char*>(std::memchr(lf.lfFaceName, 0, LF_FACESIZE));
        const std::string_view face(lf.lfFaceName, pEnd ? pEnd - lf.lfFaceName : LF_FACESIZE);
        return "CFont(" + LogText(face) + "," + std::to_string(lf.lfHeight) + "," + std::to_string(lf.lfWeight) +
               "," + std::to_string(lf.lfItalic) + "," + std::to_string(lf.lfUnderline) + ")";
    }
    }
    return "?";
}

std::string LogText(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, the bytes of a UTF-8 character are negative and would pass the
        // test for control bytes below 0x20.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            // The text a"b is logged as "a\"b", so a quote inside it cannot be taken for its end.
            out += '\\';
            out += ch;
        } else if (byte < 0x20 || byte == 0x7F) {
            // An escape is four characters and a terminator: a tab becomes \x09.
            char aHex[8];
            std::snprintf(aHex, sizeof aHex, "\\x%02X", byte);
            out += aHex;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string LogBkMode(int nBkMode)
{
    return nBkMode == TRANSPARENT ? "TRANSPARENT" : nBkMode == OPAQUE ? "OPAQUE" : std::to_string(nBkMode);
}

std::string LogMapMode(int nMapMode)
{
    return nMapMode == MM_TEXT ? "MM_TEXT" : nMapMode == MM_LOMETRIC ? "MM_LOMETRIC" : std::to_string(nMapMode);
}

std::string LogDeviceCap(int nIndex)
{
    // Index 88 gives LOGPIXELSX, while an index not listed, such as 12, gives "12".
    switch (nIndex) {
    case HORZSIZE:
        return "HORZSIZE";
    case VERTSIZE:
        return "VERTSIZE";
    case HORZRES:
        return "HORZRES";
    case VERTRES:
        return "VERTRES";
    case LOGPIXELSX:
        return "LOGPIXELSX";
    case LOGPIXELSY:
        return "LOGPIXELSY";
    default:
        return std::to_string(nIndex);
    }
}

}  // namespace platform
