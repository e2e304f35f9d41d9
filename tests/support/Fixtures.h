#pragma once

#include <string>

// Paths of the project's own fixtures (tests/fixtures) and of the real
// third-party data kept beside the project (../shared/fixtures).
std::string FixturePath(const std::string& relative);
std::string SharedFixturePath(const std::string& relative);
bool SharedFixturesPresent();

// The whole file as bytes; throws std::runtime_error when it cannot be read.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Use at the top of a test that needs ../shared/fixtures.
#define REQUIRE_SHARED_FIXTURES()                                                                  \
    do                                                                                             \
    {                                                                                              \
        if (!SharedFixturesPresent())                                                              \
            GTEST_SKIP() << "third-party fixtures not found at " LOTWICK_SHARED_FIXTURES_DIR;      \
    } while (0)
