#pragma once
// Refills a polyline point by point: the points the strip already has take the new coordinates in turn, and
// only once they are used up are new points (with elements reaching them) appended. The strip is not owned.
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"
#include "platform/afx/AfxDefs.h"

namespace ZQ {

class MLineStrip;

class AFX_EXT_CLASS MLineStripBuilder {
public:
    MLineStripBuilder() = default;
    explicit MLineStripBuilder(MLineStrip* pStrip) { Init(pStrip); }
    MLineStripBuilder(const MLineStripBuilder&) = default;
    MLineStripBuilder& operator=(const MLineStripBuilder&) = default;

    void Construct();
    // Binds the strip and starts at its first point; nothing for null.
    void Init(MLineStrip* pStrip);
    // Existing elements keep their kind; eType applies to the elements of appended points.
    void Point(double x, double y, MLine::EType eType);

    MLineStrip* GetStrip() const { return m_pStrip; }
    // The element ending at the point last moved; null once points are appended.
    POSITION GetElementPosition() const { return m_posElem; }

private:
    MLineStrip* m_pStrip = nullptr;
    // The next existing point to move; null when all are used.
    POSITION m_posPoint = nullptr;
    POSITION m_posElem = nullptr;
};

}  // namespace ZQ
