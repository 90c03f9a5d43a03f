/*
 * Turns the items of a model into lines of text, gathered in one string in the order of the calls.
 * Both the plain descriptions and the loaded models are written through it, so equal models give
 * equal texts. An entity's points and profile are told apart by indentation alone, so they must
 * follow their entity's line.
 */
#pragma once
// The canonical text of a model, one line per item, numbers in their exact form.
#include <cstdio>
#include <string>

namespace samplemodel::text {

class Writer {
public:
    void Entity(const std::string& name, const std::string& type, bool bVisible, std::size_t nPoints)
    {
        Line("entity '%s' type '%s' visible %d points %zu", name.c_str(), type.c_str(), bVisible ? 1 : 0, nPoints);
    }
    // Seventeen significant digits bring a double back exactly: 0.1 is written as
    // 0.10000000000000001.
    void Point3(double x, double y, double z) { Line("  point %.17g %.17g %.17g", x, y, z); }
    void Profile(bool bClosed, std::size_t nPoints, std::size_t nElements)
    {
        Line("  profile closed %d points %zu elements %zu", bClosed ? 1 : 0, nPoints, nElements);
    }
    void Point2(double x, double y) { Line("    point %.17g %.17g", x, y); }
    void Element(bool bArc, int p, int q, double dCurv)
    {
        Line("    %s %d-%d curvature %.17g", bArc ? "arc" : "line", p, q, dCurv);
    }
    void View(const std::string& name, const double* eye, const double* target)
    {
        Line("view '%s' eye %.17g %.17g %.17g target %.17g %.17g %.17g", name.c_str(), eye[0], eye[1], eye[2],
             target[0], target[1], target[2]);
    }
    const std::string& Text() const { return m_text; }

private:
    template <class... Args>
    void Line(const char* format, Args... args)
    {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, format, args...);
        m_text += buffer;
        // Added outside the buffer, so the line ends even when its text fills the buffer.
        m_text += '\n';
    }

    std::string m_text;
};

}  // namespace samplemodel::text
