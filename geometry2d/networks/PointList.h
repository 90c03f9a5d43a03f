#pragma once
// A list of points that it does not own, with a stack of their data words, so that marks can be written into the
// words and the layers they hold given back afterwards.
#include "generation/Generation.h"

#include <memory>

#include "geometry2d/base/QVPtrList.h"
#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

class AFX_EXT_CLASS PointList : public QVPtrList<Point2D> {
public:
    PointList() = default;
    ~PointList() override = default;

    // The points' data words in list order; every word is cleared.
    std::unique_ptr<uintptr_t[]> PushData();
    // Writes the words back in list order (null: nothing).
    void PopData(std::unique_ptr<uintptr_t[]> pWords);
    void SetData(uintptr_t nWord);
    // Takes out every point whose data word is the word; the points stay.
    void RemoveMarked(uintptr_t nWord);
};

}  // namespace ZQ
