#pragma once
// The GDI vocabulary the system's drawing code is written in: handles, pen styles, background and mapping modes,
// device capabilities, and the font and text-metric records.
#include "platform/win/WinTypes.h"

class CDC;
class CGdiObject;

// A device context is reached by its handle in the Win32 calls; here the handle is the context itself.
using HDC = CDC*;
using HGDIOBJ = CGdiObject*;

#define CLR_INVALID ((COLORREF)0xFFFFFFFF)

// Pen styles. A dashed style counts its dashes in pixels along the line; it applies to pens one pixel wide
// only, as in GDI: a wider pen of a dashed style draws solid.
#define PS_SOLID 0
#define PS_DASH 1        // 18 on, 6 off
#define PS_DOT 2         // 3 on, 3 off
#define PS_DASHDOT 3     // 9 on, 6 off, 3 on, 6 off
#define PS_DASHDOTDOT 4  // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
#define PS_NULL 5
#define PS_INSIDEFRAME 6  // draws as PS_SOLID: no caller draws closed figures

// Background modes: whether text cells and the gaps of dashed lines are first filled with the background colour.
#define TRANSPARENT 1
#define OPAQUE 2

// Mapping modes: MM_TEXT maps a logical unit to a pixel, y down; MM_LOMETRIC maps 0.1 mm, y up.
#define MM_TEXT 1
#define MM_LOMETRIC 2

// GetDeviceCaps indexes.
#define HORZSIZE 4     // width in millimetres
#define VERTSIZE 6     // height in millimetres
#define HORZRES 8      // width in pixels
#define VERTRES 10     // height in pixels
#define LOGPIXELSX 88  // pixels per inch along x
#define LOGPIXELSY 90  // pixels per inch along y

// Font weights.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_BOLD 700
#define FW_HEAVY 900

#define LF_FACESIZE 32
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1

// A logical font. lfHeight < 0: the character height (em) in logical units; > 0: the cell height (ascent plus
// descent); 0: a default height. lfEscapement turns the text's baseline about its reference point, in tenths of a
// degree counter-clockwise on the screen (the glyphs turn with it; measurements are those of the unturned text).
// lfOrientation, lfWidth and the precision, quality and pitch fields are kept but not used for drawing.
struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTA;
using LPLOGFONTA = LOGFONTA*;
using LPLOGFONT = LOGFONT*;

// The metrics of the font selected into a device context, in logical units.
struct TEXTMETRICA {
    LONG tmHeight;  // tmAscent + tmDescent
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;  // tmHeight less the character height
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICA;
using LPTEXTMETRICA = TEXTMETRICA*;
using LPTEXTMETRIC = TEXTMETRIC*;

// Printing: a document's description for StartDoc, and the procedure that a printer context asks between pages
// whether to go on (FALSE: abort the job; the second argument is 0 or an SP_ code).
struct DOCINFOA {
    int cbSize;               // not checked: the system's callers give their platform's size
    LPCSTR lpszDocName;       // null or empty: "Document"
    LPCSTR lpszOutput;        // the file to print to (system path form) in place of the printer's folder; null: none
    LPCSTR lpszDatatype;      // not used
    DWORD fwType;             // not used
};
using DOCINFO = DOCINFOA;
using LPDOCINFOA = DOCINFOA*;
using LPDOCINFO = DOCINFO*;
using ABORTPROC = BOOL (*)(HDC, int);

// Failure answers of the document calls.
#define SP_ERROR (-1)
#define SP_APPABORT (-2)  // the abort procedure asked to stop; the job is gone
