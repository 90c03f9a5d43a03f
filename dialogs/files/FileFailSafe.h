#pragma once
// The file classes answer failures by result; this runs a file operation and turns an exception of the
// framework (a file error) into the operation's failure answer.
#include "generation/Generation.h"

#include "platform/afx/CException.h"

namespace ZQ {

template <class Fn, class R>
R FailSafe(Fn fn, R fail)
{
    try {
        return fn();
    }
    catch (CException* e) {
        e->Delete();
        return fail;
    }
}

}  // namespace ZQ
