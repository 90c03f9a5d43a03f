/*
 * Starting consists of adding one entry to the start list.
 */
#include "generation/Generation.h"

#include "siblings/wqhost32/HostStart.h"

#include "siblings/StartRecord.h"

namespace ZQ {

void StartSolvixDll() { startrecord::Record({"wqhost32", "StartSolvixDll", false, 0, {}}); }

}  // namespace ZQ
