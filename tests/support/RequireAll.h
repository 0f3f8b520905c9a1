// Whether the run requires every test to run. ./run test sets QB_REQUIRE_ALL=1: a
// missing X server, OpenGL context, tool or content then fails the test that needs it;
// a test program run by hand without the variable skips that test instead.
// require_all.sh makes the same decision for the end-to-end scripts.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace test {

// A value of QB_REQUIRE_ALL (null when unset) requires every test when it is set, not
// empty and not "0".
inline bool RequiresAll(const char* value) {
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

inline bool RequiresAll() {
    return RequiresAll(std::getenv("QB_REQUIRE_ALL"));
}

}  // namespace test

// QB_SKIP_OR_FAIL(message): ends the test (or its SetUp) for something it needs that is
// missing, with a fatal failure when the run requires every test, else with a skip.
// The message is streamed: QB_SKIP_OR_FAIL("no OpenGL context: " << error).
#define QB_SKIP_OR_FAIL(message)     \
    do {                             \
        if (::test::RequiresAll())   \
            GTEST_FAIL() << message; \
        else                         \
            GTEST_SKIP() << message; \
    } while (false)
