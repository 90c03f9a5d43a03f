#pragma once
#include "generation/Generation.h"

#include "geometry2d/base/QVPtrListCore.h"
#include "platform/afx/collections/CPtrList.h"

namespace ZQ {

// The typed pointer list every chain of the library stands on: strips, pair lists, sets, selections. The
// instances the library exports for its elements are made in primitives/QVPtrListBase2_elements.cpp.
template <class T>
class QVPtrListBase2 : public QVPtrListCore<T, CPtrList> {
    using Core = QVPtrListCore<T, CPtrList>;

public:
    using Core::Core;
    ~QVPtrListBase2() override = default;

    // Releases every item that can be released, then empties the list.
    virtual void ReleaseAll();
};

template <class T>
void QVPtrListBase2<T>::ReleaseAll()
{
    if constexpr (requires(T* x) { x->Release(); }) {
        for (POSITION pos = this->GetHeadPosition(); pos;)
            this->GetNext(pos)->Release();
    }
    this->RemoveAll();
}

}  // namespace ZQ
