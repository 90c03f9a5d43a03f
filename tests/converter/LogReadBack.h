#pragma once
// The converter's log read back (LogReadBack.cpp is built for the legacy generation, as the converter's log is).
#include <string>
#include <vector>

namespace convtest {

struct LogReadBack {
    std::string strText;                  // every line as it reads back, an encoded one decoded
    std::vector<std::string> noMessages;  // the lines of the file that are not a time stamp and a message
};

// Empty for a log that is not there.
LogReadBack ReadLogBack(const std::string& hostPath);

}  // namespace convtest
