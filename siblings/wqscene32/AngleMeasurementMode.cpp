/*
 * Starts the shared angle at 3π (about 9.42), above 2π (about 6.28), so it reads as unmeasured.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/AngleMeasurementMode.h"

namespace ZQ {

double AngleMeasurementMode::m_dLastMeasuredAngle = 3 * 3.141592653589793;

}  // namespace ZQ
