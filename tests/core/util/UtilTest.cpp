/*
 * Checks the small value helpers: repeatable random numbers, angle, colour and globe mathematics,
 * and tuples used as keys. Many expectations are exact numbers, so changing a formula or a hash
 * factor shows up here even if its results still look plausible.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/util/DetermRandom.h"
#include "core/util/MyMath.h"
#include "core/util/Tuples.h"

namespace zq {
namespace {

// Values that every device must reproduce: a replay depends on them.
TEST(DetermRandom, FixedValues) {
    // Floats are compared with a small tolerance, while integers must match exactly.
    EXPECT_NEAR(DetermRandom::WhiteNoise(10, 0), 0.028169f, 1e-6);
    EXPECT_EQ(DetermRandom::GetInt(10, 0, 0), 5);
    EXPECT_EQ(DetermRandom::GetInt(10, 1, 0), 8);
    EXPECT_EQ(DetermRandom::GetInt(2, 1000, 0), 0);
    EXPECT_NEAR(DetermRandom::GetFloat(1, 0, 0), 0.626554f, 1e-6);
    struct Case {
        int max, seed, add, expected;
    };
    // Computed apart from this code, from the published definition.
    const Case pinned[] = {{3, 17, 0, 2}, {7, 123456, 2, 3}, {100, 250, 0, 35}};
    EXPECT_NEAR(DetermRandom::GetFloat(2.5f, 40, 3), 0.175130f, 1e-6);
    for (const Case& c : pinned) {
        DetermRandom::GetInt(5, 99, 1); // what ran before does not matter
        EXPECT_EQ(DetermRandom::GetInt(c.max, c.seed, c.add), c.expected);
    }
}

TEST(DetermRandom, StaysInRange) {
    // In C++ the remainder of a negative number is not positive, so the added value runs from -4
    // to 4. A negative result would be the typical mistake with such seeds. The maximum is
    // exclusive, so 1 leaves 0 alone.
    for (int seed = -2000; seed < 2000; seed += 7) {
        EXPECT_EQ(DetermRandom::GetInt(1, seed, seed % 5), 0);
        int v = DetermRandom::GetInt(6, seed, 0);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 6);
    }
}

TEST(MyMath, TablesAnglesColoursAndTheGlobe) {
    EXPECT_FLOAT_EQ(MyMath::SinDeg(90), 1);
    // Angles are cut to whole degrees, and those outside a full turn wrap: 450 reads the same
    // entry as 90.
    EXPECT_EQ(MyMath::SinDeg(359.7f), MyMath::SinDeg(359));
    EXPECT_FLOAT_EQ(MyMath::SinDeg(-90), -1);
    EXPECT_EQ(MyMath::SinDeg(450), MyMath::SinDeg(90));
    EXPECT_EQ(MyMath::Sin(1e30f), MyMath::Sin(1e30f)); // no undefined index for huge values
    // Both angles lie 10 degrees from zero, on either side. The difference is therefore 20 and not
    // 340, and the average is 0 and not 180.
    EXPECT_FLOAT_EQ(MyMath::AngDiff(350, 10), 20);
    EXPECT_FLOAT_EQ(MyMath::AngAvg(350, 10), 0);
    EXPECT_FLOAT_EQ(MyMath::CWAng(350, 10), 350);
    EXPECT_FLOAT_EQ(MyMath::CCWAng(350, 10), 10);
    EXPECT_EQ(MyMath::HSVToRGB(1, 1, 1), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(MyMath::HSVToRGB(0.3f, 0, 0.5f), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    float h, s, v;
    MyMath::RGBToHSV({0, 0, 1, 1}, h, s, v);
    EXPECT_FLOAT_EQ(h, 4.0f / 6.0f);
    EXPECT_FLOAT_EQ(s, 1);
    // The first coordinate is the longitude and the second the latitude, in degrees; the pole lies
    // on y and longitude 90 on z.
    glm::vec3 north = MyMath::PolarTo3DCoords({0, 90}, 2);
    EXPECT_NEAR(north.x, 0, 1e-5);
    EXPECT_NEAR(north.y, 2, 1e-5);
    glm::vec3 east = MyMath::PolarTo3DCoords({90, 0}, 2);
    EXPECT_NEAR(east.x, 0, 1e-5);
    EXPECT_NEAR(east.z, 2, 1e-5);
    // Zero counts as a power of two here, so a caller that minds has to exclude it.
    EXPECT_TRUE(MyMath::IsPowerOfTwo(0));
    EXPECT_FALSE(MyMath::IsPowerOfTwo(6));
}

TEST(Tuples, HashesEqualityAndText) {
    // Each further item adds its hash times a factor of its own: 182 + 3 * 127 = 563, then 4 * 239
    // and 5 * 367.
    EXPECT_EQ((Tuple<int, int>(1, 2).GetHashCode()), 182);
    EXPECT_EQ((Triplet<int, int, int>(1, 2, 3).GetHashCode()), 563);
    EXPECT_EQ((Quadruple<int, int, int, int>(1, 2, 3, 4).GetHashCode()), 1519);
    EXPECT_EQ((Quintuple<int, int, int, int, int>(1, 2, 3, 4, 5).GetHashCode()), 3354);
    // The sum must wrap. The expected value is computed unsigned, because signed overflow is
    // undefined.
    EXPECT_EQ((Quintuple<int, int, int, int, int>(1, 2, 3, 4, 2147483647).GetHashCode()),
              static_cast<int32_t>(1519u + 367u * 2147483647u));
    EXPECT_EQ((UnorderedTuple<int, int>(2, 3).GetHashCode()), 155);
    EXPECT_TRUE((UnorderedTuple<int, int>(2, 3) == UnorderedTuple<int, int>(3, 2)));
    EXPECT_EQ((Tuple<int, std::string>(1, "a").ToString()), "Tuple(1, a)");

    int x = 1;
    using Pair = UnorderedTuple<int*, int*>;
    // Both items have to match in one order or the other; sharing a single pointer is not enough,
    // as the next line shows.
    EXPECT_TRUE((Pair(&x, nullptr) == Pair(nullptr, &x)));
    EXPECT_FALSE((Pair(&x, nullptr) == Pair(&x, &x)));

    struct Named : Tuple<std::string, std::string> {
        using Tuple::Tuple;
    };
    Named a("u", "p"), b("u", "p");
    EXPECT_TRUE(a == b);
    // Equals is stricter than ==: it refuses two objects of the derived type with equal items, yet
    // accepts two plain tuples.
    EXPECT_FALSE(a.Equals(b));
    EXPECT_TRUE((Tuple<std::string, std::string>("u", "p").Equals(Tuple<std::string, std::string>("u", "p"))));

    Tuple<int, int> copy(0, 0), source(4, 5);
    copy.Set(source);
    source.item1 = 9;
    EXPECT_EQ(copy.item1, 4);

    // Finding {2, 1} needs a hash that ignores order as well as an equality that does.
    std::unordered_set<UnorderedTuple<int, int>, TupleHash<UnorderedTuple<int, int>>> edges{{1, 2}};
    EXPECT_TRUE(edges.count({2, 1}));
}

} // namespace
} // namespace zq
