#pragma once
// A polyline that is cleared at the end of the test, and a reader of its points.
#include "generation/Generation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ::test {

// Gives tests the cached orientation to set, as the orientation queries do.
class OrientedStrip : public MLineStrip {
public:
    void SetCachedOrientation(ETri e) { m_eOrientation = e; }
};

class MLineStripTest : public ::testing::Test {
protected:
    ~MLineStripTest() override { strip.ClearAll(); }

    // The connectors as "x,y" in chain order.
    static std::vector<std::string> Points(const MLineStrip& s)
    {
        std::vector<std::string> out;
        for (POSITION pos = s.GetConnectors().GetHeadPosition(); pos;) {
            const Point2D* pt = s.GetConnectors().GetNext(pos);
            out.push_back(Format(pt));
        }
        return out;
    }
    // The elements as "P>Q" with 'a' marking an arc.
    static std::vector<std::string> Elements(const MLineStrip& s)
    {
        std::vector<std::string> out;
        for (POSITION pos = s.GetHeadPosition(); pos;) {
            const MLine* e = s.GetNext(pos);
            out.push_back((dynamic_cast<const MArc*>(e) ? "a" : "") + Format(e->P) + ">" + Format(e->Q));
        }
        return out;
    }
    static std::string Format(const Point2D* pt)
    {
        if (!pt)
            return "-";
        auto num = [](double v) {
            std::string s = std::to_string(v);
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.')
                s.pop_back();
            return s;
        };
        return num(pt->m_x) + "," + num(pt->m_y);
    }

    OrientedStrip strip;
};

}  // namespace ZQ::test
