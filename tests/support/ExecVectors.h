#pragma once
// The argument and environment vectors of a program a test starts with fork and execve, made before the fork:
// after it, the child makes only the calls that are safe there.
#include <string>
#include <vector>

extern char** environ;

namespace ZQ::test {

class ExecVectors {
public:
    // The program with its arguments (each passed as it is), and the variables ("NAME=value") before the
    // environment's own.
    ExecVectors(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::string>& variables)
        : m_argText{program}, m_envText(variables)
    {
        m_argText.insert(m_argText.end(), args.begin(), args.end());
        for (char** p = environ; *p; ++p)
            m_envText.emplace_back(*p);
        for (std::string& arg : m_argText)
            m_argv.push_back(arg.data());
        m_argv.push_back(nullptr);
        for (std::string& variable : m_envText)
            m_envp.push_back(variable.data());
        m_envp.push_back(nullptr);
    }
    // The vectors point into the texts.
    ExecVectors(const ExecVectors&) = delete;
    ExecVectors& operator=(const ExecVectors&) = delete;

    char* const* Argv() const { return m_argv.data(); }
    char* const* Envp() const { return m_envp.data(); }

private:
    std::vector<std::string> m_argText;
    std::vector<std::string> m_envText;
    std::vector<char*> m_argv;
    std::vector<char*> m_envp;
};

}  // namespace ZQ::test
