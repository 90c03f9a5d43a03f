#pragma once
// Writing a line's end points: the regions hand their sides out through lines that may be under construction,
// so only the ends a line has are written, with the points' own Set; a missing end stays missing.
#include "generation/Generation.h"

namespace ZQ {

class MLine;
class Point2D;

class LineEnds {
public:
    static void Set(MLine& line, const Point2D& p, const Point2D& q);
};

}  // namespace ZQ
