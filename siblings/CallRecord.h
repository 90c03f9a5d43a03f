#pragma once
// The calls that the graphics stand-ins (the control's base classes and the view, gateway and host objects they
// hold) received, one list for the whole process, so that a test can check the order and the arguments of what
// a control asked of its bases. Each line reads "Class::Member(arguments)", the arguments comma-separated as the
// stand-in formats them.
#include <sstream>
#include <string>
#include <vector>

namespace callrecord {

// One list for the process: an inline function's static is a single object across all shared libraries.
inline std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

inline void Clear() { Calls().clear(); }

template <class... Args>
void Record(const char* pszClass, const char* pszMember, const Args&... args)
{
    std::ostringstream line;
    line << pszClass << "::" << pszMember << "(";
    [[maybe_unused]] const char* pszSeparator = "";
    ((line << pszSeparator << args, pszSeparator = ","), ...);
    line << ")";
    Calls().push_back(line.str());
}

// The recorded lines that begin with the prefix ("GraphicsGateway::"), in order.
inline std::vector<std::string> CallsOf(const std::string& strPrefix)
{
    std::vector<std::string> lines;
    for (const std::string& line : Calls())
        if (line.compare(0, strPrefix.size(), strPrefix) == 0)
            lines.push_back(line);
    return lines;
}

}  // namespace callrecord
