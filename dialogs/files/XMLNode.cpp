#include "generation/Generation.h"

#include "dialogs/files/XMLNode.h"

namespace ZQ {

void XMLNode::SetName(const char*) {}

CString XMLNode::GetName() { return CString(); }

CString XMLNode::GetStoreString(int) { return CString(); }

bool XMLNode::TransferData(bool, XMLNode*) { return false; }

bool XMLNode::ReadComponent(CString&, CString&) { return false; }

}  // namespace ZQ
