/*
 * Defines the run-time class record that the header's DECLARE_DYNAMIC declares.
 */
#include "generation/Generation.h"

#include "dialogs/base/CAIControlGroup.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(CAIControlGroup, CDialog)

}  // namespace ZQ
