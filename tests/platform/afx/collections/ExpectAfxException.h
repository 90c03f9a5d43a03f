#pragma once
// Checks that a call throws an MFC-style exception of a given class by pointer, and frees it.
#include <gtest/gtest.h>

#include "platform/afx/CException.h"

template <class F>
::testing::AssertionResult ThrowsAfx(const CRuntimeClass* pClass, F&& call)
{
    try {
        call();
    } catch (CException* e) {
        const bool bKind = e->IsKindOf(pClass);
        const char* pszName = e->GetRuntimeClass()->m_lpszClassName;
        e->Delete();
        if (bKind)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "threw " << pszName << ", not " << pClass->m_lpszClassName;
    }
    return ::testing::AssertionFailure() << "threw nothing";
}

template <class F>
::testing::AssertionResult ThrowsInvalidArg(F&& call)
{
    return ThrowsAfx(RUNTIME_CLASS(CInvalidArgException), std::forward<F>(call));
}
