#pragma once
// A printer's device mode: the page settings that a printer device context is made with, and that the print
// dialogs show and change. Only what the callers set is kept: orientation, paper (a standard size, or one of
// its own in tenths of a millimetre), copies and print quality; a field counts when its bit is in dmFields.
#include "platform/win/WinTypes.h"

#define CCHDEVICENAME 32

#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_PAPERLENGTH 0x00000004
#define DM_PAPERWIDTH 0x00000008
#define DM_COPIES 0x00000100
#define DM_PRINTQUALITY 0x00000400

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

// Standard paper sizes (portrait width by height).
#define DMPAPER_LETTER 1  // 215.9 x 279.4 mm
#define DMPAPER_LEGAL 5   // 215.9 x 355.6 mm
#define DMPAPER_A3 8      // 297 x 420 mm
#define DMPAPER_A4 9      // 210 x 297 mm
#define DMPAPER_A5 11     // 148 x 210 mm

#define DM_SPECVERSION 0x0401

struct DEVMODEA {
    BYTE dmDeviceName[CCHDEVICENAME];  // the printer's name, cut to 31 characters
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    SHORT dmOrientation;  // DMORIENT_*
    SHORT dmPaperSize;    // DMPAPER_*
    SHORT dmPaperLength;  // tenths of a millimetre, overriding the paper size's when DM_PAPERLENGTH is set
    SHORT dmPaperWidth;   // likewise with DM_PAPERWIDTH
    SHORT dmScale;
    SHORT dmCopies;
    SHORT dmDefaultSource;
    SHORT dmPrintQuality;  // dots per inch when positive
};
using DEVMODE = DEVMODEA;
using LPDEVMODEA = DEVMODEA*;
using LPDEVMODE = DEVMODE*;
