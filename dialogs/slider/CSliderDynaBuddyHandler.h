#pragma once
// The hook by which a dynamic slider watches its buddy, the window before it in the Z order: it lets every
// message through, and exchanges the slider's value with the buddy's text on request.
#include "generation/Generation.h"

#include "dialogs/base/CAIMsgHook.h"

namespace ZQ {

class CSliderDyna;

class CSliderDynaBuddyHandler : public CAIMsgHook {
public:
    static constexpr short kDefaultPrecision = 4;

    // bSave: the buddy's text becomes the slider's value, kept inside the shown range (the text rewritten when
    // it was not), and the thumb follows; a text that is no number prompts and goes on with what it converts
    // to. Else the slider's value is written into the buddy (and, with the flag, into a buddy edit's value).
    void UpdateData(bool bSave);

    bool m_bSetEditValue = false;
    CSliderDyna* m_pSlider = nullptr;
    CWnd* m_pBuddy = nullptr;
    short m_nPrecision = kDefaultPrecision;
};

}  // namespace ZQ
