#include "generation/Generation.h"

#include "siblings/wqsolid32/WQCtrl.h"

#include "siblings/CallRecord.h"

namespace ZQ {

WQCtrl::WQCtrl() = default;

WQCtrl::~WQCtrl() = default;

void WQCtrl::InitOCC(CDC* pdc) { callrecord::Record("WQCtrl", "InitOCC", pdc ? "dc" : "null"); }

}  // namespace ZQ
