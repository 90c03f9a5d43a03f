#pragma once
// A matrix of localisation cells over a parameter rectangle: the grid maps a parameter point to its cell and a
// cell to its rectangle; what a cell holds is the subclass's.
#include "generation/Generation.h"

#include "geometry2d/regions/Matr.h"

namespace ZQ {

class Point2D;

template <class T>
class LocalisGrid : public Matr<T> {
public:
    LocalisGrid() = default;
    ~LocalisGrid() override = default;

    // [u0, u1] x [v0, v1] of cell (i, j).
    virtual void GetCellRect(int i, int j, double& u0, double& u1, double& v0, double& v1) const = 0;
    // The cell (i, j) of the parameter point.
    virtual void GetCell(const Point2D& par, int& i, int& j) const = 0;
};

}  // namespace ZQ
