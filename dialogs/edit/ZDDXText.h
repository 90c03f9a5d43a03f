#pragma once
// Dialog data exchange of float and double members with fixed decimals. Loading writes the member with the
// decimals; saving reads the text (an empty one is 0) and, for a text that is no number, tells the user and
// fails the exchange. A number beyond float's range fails the float form the same way.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

class CDataExchange;

AFX_EXT_API void Z_DDX_Text(CDataExchange* pDX, int nIDC, float& value, int nDecimals);
AFX_EXT_API void Z_DDX_Text(CDataExchange* pDX, int nIDC, double& value, int nDecimals);
