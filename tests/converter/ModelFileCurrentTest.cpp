// ModelFileTest.cpp built for the current generation.
#include "tests/converter/ModelFileTest.cpp"
