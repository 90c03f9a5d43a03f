#pragma once
// Models described by plain values, written as either generation's model file and read back as a canonical
// text: the sample models are made this way, and tests and benchmarks built for either generation compare
// models of both entity by entity and point by point. SampleModelBuild.cpp is built once per generation:
// WriteCurrent and DescribeCurrent come from the current build, WriteLegacy and DescribeLegacy from the legacy one.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace samplemodel {

// An element between two profile points: straight for curvature 0, else an arc of that curvature.
struct Element {
    int p = 0;
    int q = 0;
    double dCurv = 0.0;
};

struct Profile {
    std::vector<std::pair<double, double>> points;
    std::vector<Element> elements;
};

struct Entity {
    std::string name;
    std::string type;
    bool bVisible = true;
    std::vector<std::array<double, 3>> points;
    std::optional<Profile> profile;
};

struct ViewPoint {
    std::string name;
    std::array<double, 3> eye{};
    std::array<double, 3> target{};
};

struct Description {
    std::vector<Entity> entities;
    std::vector<ViewPoint> viewPoints;
};

// A closed profile (segments and arcs on shared points), an open one with an arc, an entity without a profile,
// a hidden one, and two view points.
Description SampleModel();
// A gasket: a rounded rectangle (four segments and four arcs on eight shared points) with three round holes.
Description GasketModel();
// nEntities entities whose closed profiles hold nPointsEach points together (lines and arcs alternating), each
// with as many 3D points.
Description LargeModel(int nEntities, int nPointsEach);

// The generation's model file at a path of the system's form; false when it could not be written.
bool WriteCurrent(const Description& description, const std::string& path);
bool WriteLegacy(const Description& description, const std::string& path);
// The model in a file of the generation as a canonical text of what both generations' files hold (entities,
// their points, their profiles point by point and element by element with the places of their ends and the
// arcs' curvatures, view points); "LOAD FAILED" when the model cannot be loaded, and then, given pWhy, the
// model library's reason in *pWhy.
std::string DescribeCurrent(const std::string& path, std::string* pWhy = nullptr);
std::string DescribeLegacy(const std::string& path, std::string* pWhy = nullptr);
// The text a description gives of itself (what both generations hold).
std::string Describe(const Description& description);

constexpr const char* kLoadFailed = "LOAD FAILED";

}  // namespace samplemodel
