#pragma once
// The numbered-parameter parts (IWQContext, IWQContext2) of the control's parameter contexts, written once for
// every owner. Each method goes to the owner's method of the same name and arguments inside the COM method frame,
// so no exception crosses the interface; the owner answers every parameter kind, the ones it does not carry
// included. The owner's parameter methods may stay private: it befriends the part.
//
//     class Context : public RefObj {
//         friend class WQContextPart<Context>;
//         HRESULT GetParamCount(int type, int* count) const;
//         HRESULT GetIntParam(int id, int* val);
//         ...                                          // the other nine of IWQContext
//         WQContextPart<Context> m_xWQContext{this};
//     };
//
// The IWQContext part answers QueryInterface as its owner does (ComPart); an owner whose part answers otherwise
// derives from it and overrides QueryInterface. The IWQContext2 part answers IWQContext2 itself and the rest as
// its owner does.
#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/ComWrapper.h"
#include "platform/com/ComPart.h"

namespace ZQ {

template <class Owner>
class WQContextPart : public platform::ComPart<Owner, IWQContext> {
public:
    using platform::ComPart<Owner, IWQContext>::ComPart;

    HRESULT GetParamCount(EWQType type, int* count) override
    {
        return Call([&](Owner& o) { return o.GetParamCount(type, count); });
    }
    HRESULT GetIntParam(int id, int* val) override { return Call([&](Owner& o) { return o.GetIntParam(id, val); }); }
    HRESULT SetIntParam(int id, int val) override { return Call([&](Owner& o) { return o.SetIntParam(id, val); }); }
    HRESULT GetDoubleParam(int id, double* val) override
    {
        return Call([&](Owner& o) { return o.GetDoubleParam(id, val); });
    }
    HRESULT SetDoubleParam(int id, double val) override
    {
        return Call([&](Owner& o) { return o.SetDoubleParam(id, val); });
    }
    HRESULT GetBoolParam(int id, VARIANT_BOOL* val) override
    {
        return Call([&](Owner& o) { return o.GetBoolParam(id, val); });
    }
    HRESULT SetBoolParam(int id, VARIANT_BOOL val) override
    {
        return Call([&](Owner& o) { return o.SetBoolParam(id, val); });
    }
    HRESULT GetStringParam(int id, BSTR* val) override
    {
        return Call([&](Owner& o) { return o.GetStringParam(id, val); });
    }
    HRESULT SetStringParam(int id, LPSTR val) override
    {
        return Call([&](Owner& o) { return o.SetStringParam(id, val); });
    }
    HRESULT GetParam(int id, VARIANT* param) override { return Call([&](Owner& o) { return o.GetParam(id, param); }); }
    HRESULT SetParam(int id, VARIANT* param) override { return Call([&](Owner& o) { return o.SetParam(id, param); }); }

private:
    template <class Body>
    HRESULT Call(Body&& body)
    {
        return WrapperCall().Run([&] { return body(*this->GetOwner()); });
    }
};

template <class Owner>
class WQContext2Part : public platform::ComPart<Owner, IWQContext2> {
public:
    using platform::ComPart<Owner, IWQContext2>::ComPart;

    // IWQContext2 itself; anything else, IUnknown included, is the owner's, so that the parts show one identity.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override
    {
        return this->QueryOwn(IID_IWQContext2, riid, ppvObject);
    }
    HRESULT GetColorParam(int id, float* red, float* green, float* blue, float* alpha) override
    {
        return WrapperCall().Run([&] { return this->GetOwner()->GetColorParam(id, red, green, blue, alpha); });
    }
    HRESULT SetColorParam(int id, float red, float green, float blue, float alpha) override
    {
        return WrapperCall().Run([&] { return this->GetOwner()->SetColorParam(id, red, green, blue, alpha); });
    }
};

}  // namespace ZQ
