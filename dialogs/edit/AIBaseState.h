#pragma once
// The library-wide settings of its numeric edits: the number of decimals they show (each edit copies it when
// it initialises) and the sensitivity that follows from it.
#include "generation/Generation.h"

#include "dialogs/UiNamespace.h"
#include "platform/win/WinTypes.h"

ZQ_UI_GLOBAL_BEGIN

class AFX_EXT_CLASS AIBaseState {
public:
    static constexpr short kDefaultPrecision = 4;
    static constexpr short kMinPrecision = 1;
    static constexpr short kMaxPrecision = 10;

    AIBaseState() = default;
    AIBaseState(const AIBaseState&) = default;
    AIBaseState& operator=(const AIBaseState&) = default;
    virtual ~AIBaseState() = default;

    short GetPrecision() const { return m_nPrecision; }
    // Accepts kMinPrecision to kMaxPrecision; ignores any other value.
    void SetPrecision(short nPrecision);
    // 10^-precision.
    double GetSencetivity() const;

private:
    short m_nPrecision = kDefaultPrecision;
};

// The library's one instance.
extern AFX_EXT_API AIBaseState aibaseState;

ZQ_UI_GLOBAL_END
