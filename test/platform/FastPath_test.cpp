// A test's plain path lasts as long as its PlainPath: nested, on every way out, and what the fast
// path kept is forgotten at each change.

#include "platform/FastPath.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

int forgotten = 0;
void Forget() {
    ++forgotten;
}

TEST(FastPath, APlainPathLastsAsLongAsItsScope) {
    platform::FastPath path{&Forget};
    forgotten = 0;
    ASSERT_TRUE(path.Taken());
    {
        const platform::PlainPath plain(path);
        EXPECT_FALSE(path.Taken());
        {
            // A comparison loop's fast side inside a plain one, and a plain one inside that.
            const platform::PlainPath fast(path, false);
            EXPECT_TRUE(path.Taken());
            const platform::PlainPath again(path);
            EXPECT_FALSE(path.Taken());
        }
        EXPECT_FALSE(path.Taken());
    }
    EXPECT_TRUE(path.Taken());
    // Off, on, off, on, off, on: each change forgets; a PlainPath that changes nothing does not.
    EXPECT_EQ(forgotten, 6);
    { const platform::PlainPath fast(path, false); }
    EXPECT_EQ(forgotten, 6);
    // A way out by an exception puts the fast path back too.
    try {
        const platform::PlainPath plain(path);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(path.Taken());
}

}  // namespace
