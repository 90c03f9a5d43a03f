/*
 * Presses and keys are recorded first and then answered from two preset flags, both true at the
 * start, so a mode goes on until SetAnswers makes it refuse.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/Mode.h"

#include "siblings/CallRecord.h"

namespace ZQ {

Mode::~Mode() { callrecord::Record("Mode", "~Mode"); }

bool Mode::OnLButtonDown(UINT nFlags, int x, int y)
{
    callrecord::Record("Mode", "OnLButtonDown", nFlags, x, y);
    return m_bPressAnswer;
}

void Mode::OnMouseMove(UINT nFlags, int x, int y) { callrecord::Record("Mode", "OnMouseMove", nFlags, x, y); }

bool Mode::OnChar(UINT nChar)
{
    callrecord::Record("Mode", "OnChar", nChar);
    return m_bKeyAnswer;
}

}  // namespace ZQ
