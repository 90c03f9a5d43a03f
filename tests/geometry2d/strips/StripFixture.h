#pragma once
// Strips of named points for the strip tests. A strip is written as its elements (each as its start and end
// point's names) and, after a bar, its connectors: "AB BD | ABD". Points are named by capital letters at fixed
// coordinates; a repeated letter in one strip is the same point object. A point the strip made itself reads as
// the name of the point it lies on with a quote ("B'"), an element without an end as '-'.
//
// Every strip a test makes through the fixture is cleared (ClearAll) at the end; objects a test takes out of
// its strips go to Own, and a strip that shares another's objects is emptied (RemoveAll) by the test.
#include "generation/Generation.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/Strip.h"

namespace ZQ::test {

using LineStrip = Strip<MLine, Point2D>;

class StripFixture : public ::testing::Test {
protected:
    ~StripFixture() override
    {
        for (LineStrip& strip : m_strips)
            strip.ClearAll();
    }

    // The coordinates of a named point: a small grid of letters.
    static const std::map<char, Point2D>& Grid()
    {
        static const std::map<char, Point2D> kGrid = {
            {'A', {0, 0}}, {'B', {1, 0}}, {'C', {2, 0}}, {'D', {1, 1}}, {'E', {0, 1}},
            {'F', {2, 1}}, {'G', {3, 0}}, {'H', {3, 1}}, {'J', {0, 2}}, {'K', {2, 2}},
        };
        return kGrid;
    }
    static Point2D Coords(char name) { return Grid().at(name); }

    // A new point of the given name; the caller hands it to a strip or to Own.
    Point2D* NewPoint(char name)
    {
        const Point2D c = Coords(name);
        auto* pt = new Point2D(c.m_x, c.m_y);
        m_names[pt] = name;
        return pt;
    }

    LineStrip& NewStrip() { return m_strips.emplace_back(); }

    // The open chain through the named points, its two lists filled directly; "" is empty, "A" a connector strip.
    LineStrip& Open(std::string_view names) { return Build(names, false); }
    // The same chain closed by an element from the last point back to the first.
    LineStrip& Closed(std::string_view names) { return Build(names, true); }
    // An open chain that shares the points of base where the names match.
    LineStrip& OpenOn(const LineStrip& base, std::string_view names) { return Build(names, false, &base); }

    // A loose element between two points of a strip (or new ones for names not in it); the caller adds it.
    MLine* Line(Point2D* p, Point2D* q) { return new MLine(p, q); }

    Point2D* Pt(const LineStrip& strip, char name) const
    {
        for (POSITION pos = strip.GetConnectors().GetHeadPosition(); pos;) {
            Point2D* pt = strip.GetConnectors().GetNext(pos);
            if (Name(pt) == std::string(1, name))
                return pt;
        }
        return nullptr;
    }

    template <class T>
    T* Own(T* x)
    {
        m_owned.emplace_back(x);
        return x;
    }

    std::string Name(const Point2D* pt) const
    {
        if (!pt)
            return "-";
        if (auto it = m_names.find(pt); it != m_names.end())
            return std::string(1, it->second);
        for (const auto& [name, at] : Grid())
            if (at == *pt)
                return std::string(1, name) + "'";
        return "?";
    }

    std::string Text(const LineStrip& strip) const
    {
        std::string text;
        for (POSITION pos = strip.GetHeadPosition(); pos;) {
            const MLine* e = strip.GetNext(pos);
            text += Name(e->GetP()) + Name(e->GetQ()) + " ";
        }
        text += "|";
        if (!strip.GetConnectors().IsEmpty())
            text += " ";
        for (POSITION pos = strip.GetConnectors().GetHeadPosition(); pos;)
            text += Name(strip.GetConnectors().GetNext(pos));
        return text;
    }

    std::string Text(const LineStrip::ConnectorList& points) const
    {
        std::string text;
        for (POSITION pos = points.GetHeadPosition(); pos;)
            text += Name(points.GetNext(pos));
        return text;
    }

private:
    LineStrip& Build(std::string_view names, bool bClose, const LineStrip* pBase = nullptr)
    {
        LineStrip& strip = NewStrip();
        std::map<char, Point2D*> points;
        Point2D* prev = nullptr;
        for (char name : names) {
            Point2D*& pt = points[name];
            if (!pt && pBase)
                pt = Pt(*pBase, name);
            if (!pt)
                pt = NewPoint(name);
            if (prev)
                strip.AddTail(new MLine(prev, pt));
            strip.GetConnectors().AddTail(pt);
            prev = pt;
        }
        if (bClose)
            strip.AddTail(new MLine(prev, points[names.front()]));
        return strip;
    }

    std::deque<LineStrip> m_strips;
    std::map<const Point2D*, char> m_names;
    std::vector<std::unique_ptr<Elemt>> m_owned;
};

}  // namespace ZQ::test
