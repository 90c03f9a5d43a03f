#pragma once
// Numbers as the library's edits and labels show and read them: fixed decimals, and the real-number parse
// with its prompt. The formatting sizes its text by the result, so no value (up to the unlimited 1e307 and
// beyond) and no precision can overrun a buffer.
#include "generation/Generation.h"

#include "platform/afx/CString.h"

class CWnd;

namespace ZQ {

// Decimals beyond this carry no digit of a double; asked for more, the formatting uses this many.
inline constexpr int kMaxPrecision = 15;
// The characters of an edit's text that are read; the rest is ignored.
inline constexpr int kReadTextChars = 31;

// "%.*f" of the value with the precision clamped into [0, kMaxPrecision].
AFX_EXT_API CString FormatFixed(double value, int nPrecision);

// Whether the precision is one the library shows.
inline bool IsValidPrecision(int nPrecision) { return nPrecision >= 0 && nPrecision <= kMaxPrecision; }

// The edits' rule: blanks and tabs skipped, then a number and nothing but blanks and tabs after it. A text
// that does not start with a number fails (so an empty text fails), as does one with anything else behind the
// number ("-0" and ".0" are numbers). value is what the conversion gave (the leading numeric part, or 0); a number that does
// not fit a double, or that is not a number at all ("nan", "inf"), fails with 0.
AFX_EXT_API bool ParseReal(const char* pszText, double& value);
// The data exchange's rule: the same, except that an empty text (or blanks only) is 0 without failing.
AFX_EXT_API bool ParseRealOrEmpty(const char* pszText, double& value);

// At most kReadTextChars characters of the window's text; empty for a window that is gone.
AFX_EXT_API CString ReadWindowNumberText(const CWnd* pWnd);

// Tells the user that a real number is expected (the framework's prompt, an OK box).
AFX_EXT_API void PromptForReal();

}  // namespace ZQ
