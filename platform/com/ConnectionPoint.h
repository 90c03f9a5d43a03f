#pragma once
// Outgoing interfaces: a client hands its sink to the object's connection point for an interface (Advise, which
// answers a cookie) and takes it back with Unadvise. The object finds its points through the container.
#include "platform/com/IUnknown.h"

inline constexpr IID IID_IConnectionPoint = platform::MakeGUID("B196B286-BAB4-101A-B69C-00AA00341D07");
inline constexpr IID IID_IConnectionPointContainer = platform::MakeGUID("B196B284-BAB4-101A-B69C-00AA00341D07");

#define CONNECT_E_NOCONNECTION ((HRESULT)0x80040200L)
#define CONNECT_E_CANNOTCONNECT ((HRESULT)0x80040202L)

struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(IID* pIID) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) = 0;
    // The sink is asked for the point's interface; CONNECT_E_CANNOTCONNECT when it does not give it.
    virtual HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
    // CONNECT_E_NOCONNECTION for a cookie that names no connection.
    virtual HRESULT Unadvise(DWORD dwCookie) = 0;

protected:
    ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown {
    // CONNECT_E_NOCONNECTION (and null) for an interface the object does not fire.
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;

protected:
    ~IConnectionPointContainer() = default;
};
