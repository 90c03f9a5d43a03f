#pragma once
// A fresh host folder for one test, removed with everything in it afterwards.
#include <string>

#include "platform/afx/CString.h"

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Host() const { return m_host; }
    // A path inside the folder, in the system's form.
    CString System(const char* name = "") const;
    // Writes or reads a host file inside the folder byte for byte.
    void WriteBytes(const char* name, const std::string& bytes) const;
    std::string ReadBytes(const char* name) const;

private:
    std::string m_host;
};
