/*
 * Keeps the shared number of decimals that edits copy when they initialise, so a change reaches
 * only later initialisations.
 */
#include "generation/Generation.h"

#include "dialogs/edit/AIBaseState.h"

#include <cmath>

ZQ_UI_GLOBAL_BEGIN

AIBaseState aibaseState;

void AIBaseState::SetPrecision(short nPrecision)
{
    if (nPrecision >= kMinPrecision && nPrecision <= kMaxPrecision)
        m_nPrecision = nPrecision;
}

double AIBaseState::GetSencetivity() const { return std::pow(10.0, -m_nPrecision); }

ZQ_UI_GLOBAL_END
