#pragma once
// The axis of a swept-section surface: stations 0 .. m - 1 at rising axis parameters (the parameter is the z
// coordinate of the geometry's frame), so that link j joins station j and station j + 1. Besides, a current
// cross position and a resolution that the triangulator sets.
#include "generation/Generation.h"

#include <vector>

#include "platform/afx/CObject.h"
#include "siblings/wqcore32/ModifiableBasic.h"

namespace ZQ {

class AFX_EXT_CLASS AxiBase : public CObject, public ModifiableBasic {
    DECLARE_DYNAMIC(AxiBase)
public:
    AxiBase() = default;
    explicit AxiBase(std::vector<double> stations);

    // True when there are at least two stations and they rise strictly.
    bool Init();
    bool IsValid() const;

    // The station count m.
    int GetCount() const { return static_cast<int>(m_stations.size()); }
    int GetLinkCount() const { return GetCount() > 1 ? GetCount() - 1 : 0; }
    // Station i's parameter; an index outside raises the invalid-argument exception.
    double GetStation(int i) const;
    // Stamps the axis.
    void SetStation(int i, double t);
    void SetStations(std::vector<double> stations);

    double GetMin() const { return m_stations.empty() ? 0.0 : m_stations.front(); }
    double GetMax() const { return m_stations.empty() ? 0.0 : m_stations.back(); }
    double GetLength() const { return GetMax() - GetMin(); }
    // The link that holds the parameter, clamped into 0 .. m - 2 (a parameter on a station belongs to the link
    // that starts there, the last station to the last link); -1 with fewer than two stations.
    int FindLink(double t) const;
    // The position of t on the link as a fraction of the link (0 at its first station), and back.
    double ParamToNatRatio(int nLink, double t) const;
    double RatioToParam(int nLink, double r) const;

    double GetCurPosn() const { return m_dCurPosn; }
    void SetCurPosn(double t) { m_dCurPosn = t; }
    double GetResolution() const { return m_dResolution; }
    void SetResolution(double d) { m_dResolution = d; }

private:
    std::vector<double> m_stations;
    double m_dCurPosn = 0.0;
    double m_dResolution = 0.0;
};

}  // namespace ZQ
