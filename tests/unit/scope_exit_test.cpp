#include "base/scope_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvane {
namespace {

TEST(ScopeExit, PutsBackWhetherTheBlockEndsOrFails) {
    int openBoxes = 0;
    {
        ++openBoxes;
        const ScopeExit closed([&] { --openBoxes; });
    }
    EXPECT_EQ(openBoxes, 0);
    try {
        ++openBoxes;
        const ScopeExit closed([&] { --openBoxes; });
        throw std::runtime_error("the box failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(openBoxes, 0);
}

TEST(ScopeExit, ThatFailsAfterASucceededBlockRaisesItsError) {
    const auto block = [] { const ScopeExit putBack([] { throw std::runtime_error("put back failed"); }); };
    EXPECT_THROW(block(), std::runtime_error);
}

TEST(ScopeExit, ThatFailsWhileTheBlockFailsGivesWayToTheBlocksError) {
    std::string raised;
    try {
        const ScopeExit putBack([] { throw std::logic_error("put back failed"); });
        throw std::runtime_error("the block failed");
    } catch (const std::exception& error) {
        raised = error.what();
    }
    EXPECT_EQ(raised, "the block failed");
}

}  // namespace
}  // namespace orvane
