#pragma once
// The sample models of samples/models/ (ZQ_SAMPLE_MODELS), which the programs under test read and write.
#include <string>

namespace samplestest {

constexpr const char* kSampleNames[] = {"gasket.mzq", "flange.vkm", "assembly.vkm"};

inline std::string SamplePath(const std::string& name) { return std::string(ZQ_SAMPLE_MODELS) + "/" + name; }

}  // namespace samplestest
