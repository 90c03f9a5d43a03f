#pragma once
// Boost.Geometry as the independent oracle of the differential tests: its cartesian point, segment and box
// models.
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

namespace ZQ::test {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostSegment = bg::model::segment<BoostPoint>;
using BoostBox = bg::model::box<BoostPoint>;

}  // namespace ZQ::test
