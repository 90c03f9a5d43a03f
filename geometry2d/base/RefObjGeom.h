#pragma once
// A base for geometry objects of other libraries: a reference-counted object with one data word and the two
// hooks such objects override. Nothing inside the 2D library derives from it.
#include "generation/Generation.h"

#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class AFX_EXT_CLASS RefObjGeom : public RefObj {
    DECLARE_DYNAMIC(RefObjGeom)
public:
    RefObjGeom() = default;
    // A new object (count 0) with the other's word.
    RefObjGeom(const RefObjGeom& other) : RefObj(other), m_nData(other.m_nData) {}
    RefObjGeom& operator=(const RefObjGeom&) = delete;
    ~RefObjGeom() override = default;

    // Nothing to save here.
    virtual void PushState();
    // Never modified here.
    virtual bool IsModified();

    DWORD m_nData = 0;
};

}  // namespace ZQ
