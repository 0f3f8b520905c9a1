/*
 * Runs one table of QB_REQUIRE_ALL values through the C++ decision, the macro that ends a test,
 * and the shell script's exit status. Each value sits in the process environment for the length of
 * a scope, so the in-process check and a child shell started by std::system see the same setting.
 * Results the macro raises are caught in an array, so an expected failure does not count against
 * the running test.
 */
#include "support/RequireAll.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace test {
namespace {

// Sets QB_REQUIRE_ALL (or unsets it) for its lifetime and restores it after.
class RequireAllVariable {
  public:
    explicit RequireAllVariable(const char* value) {
        // The old value is copied into a string because setenv and unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(Name)) saved = old;
        if (value)
            setenv(Name, value, 1);
        else
            unsetenv(Name);
    }
    ~RequireAllVariable() {
        if (saved)
            setenv(Name, saved->c_str(), 1);
        else
            unsetenv(Name);
    }

  private:
    static constexpr const char* Name = "QB_REQUIRE_ALL";
    std::optional<std::string> saved;
};

bool reachedAfter = false;

// The macro expands to a return without a value, so it has to stand in a void function;
// reachedAfter stays false when that return is taken.
void MissingTool(int number) {
    QB_SKIP_OR_FAIL("no tool " << number);
    reachedAfter = true;
}

struct Case {
    const char* name;
    const char* value;  // null: unset
    bool requiresAll;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case Cases[] = {
    {"Unset", nullptr, false}, {"Empty", "", false}, {"Zero", "0", false},
    {"One", "1", true},        {"Yes", "yes", true},
};

class RequireAllTest : public testing::TestWithParam<Case> {};

TEST_P(RequireAllTest, DecisionFollowsTheVariable) {
    const Case c = GetParam();
    EXPECT_EQ(RequiresAll(c.value), c.requiresAll);
    const RequireAllVariable variable(c.value);
    EXPECT_EQ(RequiresAll(), c.requiresAll);
}

TEST_P(RequireAllTest, MissingNeedFailsOrSkipsAndEndsTheTest) {
    const Case c = GetParam();
    testing::TestPartResultArray results;
    reachedAfter = false;
    {
        const RequireAllVariable variable(c.value);
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        MissingTool(7);
    }
    EXPECT_FALSE(reachedAfter);
    ASSERT_EQ(results.size(), 1);
    const testing::TestPartResult& result = results.GetTestPartResult(0);
    EXPECT_EQ(result.fatally_failed(), c.requiresAll);
    EXPECT_EQ(result.skipped(), !c.requiresAll);
    EXPECT_NE(std::string(result.message()).find("no tool 7"), std::string::npos)
        << result.message();
}

TEST_P(RequireAllTest, ScriptsExitWithFailureOrSkip) {
    const Case c = GetParam();
    const RequireAllVariable variable(c.value);
    const std::string command = std::string("sh -c '. \"") + QB_SUPPORT_DIR +
                                "/require_all.sh\"; missing \"no tool\"; exit 0' > /dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), c.requiresAll ? 1 : 77) << command;
}

INSTANTIATE_TEST_SUITE_P(Values, RequireAllTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace test
