#pragma once
// Identifiers written in tests as their text, digits only: a malformed text fails the test that reads it.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/com/Guid.h"

inline GUID GuidOfText(std::string_view text)
{
    GUID guid{};
    EXPECT_TRUE(platform::ParseGUIDDigits(text, guid)) << text;
    return guid;
}
