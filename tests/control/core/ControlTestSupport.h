#pragma once
// A control made as its factory makes it, held by the test through its IDispatch, and the models the tests put
// in it.
#include <gtest/gtest.h>

#include <string>

#include "control/core/SolvixCtrl.h"
#include "platform/com/CComPtr.h"
#include "platform/com/PropertyBagStore.h"
#include "tests/control/core/ControlTestEnvironment.h"
#include "tests/control/core/DispatchHelpers.h"

namespace controltest {

struct TestControl {
    TestControl() : pCtrl(new ZQ::SolvixCtrl)
    {
        spDispatch = pCtrl->GetIDispatch();
        pCtrl->InternalRelease();  // the test's reference is the only one
        spDispatch->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(spPersist.Receive()));
    }
    ZQ::SolvixCtrl* pCtrl;
    CComPtr<IDispatch> spDispatch;
    CComPtr<IPersistPropertyBag> spPersist;
};

// Gives the model one view point of that name (and nothing else).
inline void SetModelContent(ZQ::Model& model, const char* pszViewPoint)
{
    model.Clear();
    ZQ::ViewPoint viewPoint;
    viewPoint.strName = pszViewPoint;
    viewPoint.eye[2] = 10.0;
    model.AddViewPoint(viewPoint);
}

// The name of the model's only view point; "" for a model that holds another count.
inline std::string ModelContent(const ZQ::Model& model)
{
    return model.GetViewPointCount() == 1 ? std::string(model.GetViewPoint(0).strName.GetString()) : "";
}

// A model file of the machine folder holding one view point of that name, written by the model library itself;
// answers its path in the system's form.
inline std::string WriteModelFile(const std::string& name, const char* pszContent)
{
    ZQ::Model model;
    SetModelContent(model, pszContent);
    const std::string path = SystemPath(name);
    EXPECT_TRUE(model.Persist(path.c_str(), true, nullptr));
    return path;
}

}  // namespace controltest
