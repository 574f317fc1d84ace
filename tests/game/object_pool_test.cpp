/*
 * Checks in which order ObjectPool lends its objects, what it does when none are left, and which
 * returns it refuses. Each Thing takes its number from the counter in Root as it is built, so a
 * test can tell objects apart and see that the pool builds them all up front.
 */
#include <gtest/gtest.h>

#include "utils/ObjectPool.hpp"

namespace skarnel {
namespace {

struct Root {
    int built = 0;
};

struct Thing {
    explicit Thing(Root& r) : order(r.built++) {}
    int order; ///< 0 for the first object built
};

TEST(ObjectPool, LendsLastInFirstOut) {
    Root root;
    ObjectPool<Thing> pool(root, 2);
    EXPECT_EQ(root.built, 2);
    Thing* a = pool.getSprite();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->order, 0); // the first borrow gives the object built first
    Thing* b = pool.getSprite();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    pool.returnSprite(a);
    EXPECT_EQ(pool.getSprite(), a);
    pool.returnSprite(a);
    pool.returnSprite(b);
    EXPECT_EQ(pool.available(), 2u);
}

TEST(ObjectPool, EmptyPoolReportsAndStaysUnchanged) {
    Root root;
    ObjectPool<Thing> pool(root, 1);
    Thing* only = pool.getSprite();
    TraceCapture traces;
    EXPECT_EQ(pool.getSprite(), nullptr);
    EXPECT_EQ(traces.count("You exhausted the pool!"), 1);
    EXPECT_EQ(pool.available(), 0u);
    pool.returnSprite(only);
    EXPECT_EQ(pool.getSprite(), only);

    // The pool is empty again here, so the same borrow now throws. The switch is static and
    // outlives this pool, so it is turned off again before the test ends.
    PoolPolicy::setStrict(true);
    EXPECT_THROW(pool.getSprite(), std::runtime_error);
    PoolPolicy::setStrict(false);
}

TEST(ObjectPool, IgnoresDoubleAndForeignReturns) {
    Root root;
    ObjectPool<Thing> pool(root, 2);
    ObjectPool<Thing> other(root, 1);
    Thing* a = pool.getSprite();
    pool.returnSprite(a);
    TraceCapture traces;
    pool.returnSprite(a);                 // already back
    // The single object of the other pool is a real Thing, so its type alone cannot give it away.
    pool.returnSprite(other.getSprite()); // not ours
    pool.returnSprite(nullptr);
    EXPECT_EQ(traces.lines().size(), 3u);
    EXPECT_EQ(pool.available(), 2u);
    Thing* x = pool.getSprite();
    Thing* y = pool.getSprite();
    EXPECT_NE(x, y); // a double return would have handed the same object out twice
}

} // namespace
} // namespace skarnel
