#pragma once
// A small painter on a device context that it does not own.
#include "dialogs/UiNamespace.h"

#include "platform/afx/CRect.h"
#include "platform/gdi/CDC.h"

ZQ_UI_GLOBAL_BEGIN

class AFX_EXT_CLASS QVDC {
public:
    explicit QVDC(CDC* pDC = nullptr) : m_pDC(pDC) {}

    // Every pixel (x, y) with 0 <= x < right and 0 <= y < bottom goes from crFrom at the left towards crTo at
    // the right: per channel from * (1 - x / right) + to * (x / right), truncated. Nothing without a context or
    // for an empty rectangle.
    void GradientFill(const CRect& rc, COLORREF crFrom, COLORREF crTo);

    CDC* m_pDC;
};

ZQ_UI_GLOBAL_END
