#pragma once
// The planted library (PlantedLibrary.cpp) announces itself with this text and its file's path, on a line of its
// own on standard error, as it is loaded. Its path is ZQ_TEST_PLANTED_LIBRARY in the programs that use it.
namespace ZQ::test {
inline constexpr const char* kPlantedLibraryLoaded = "planted library loaded: ";
}  // namespace ZQ::test
