/*
 * Holds two to five items by value and compares, hashes and prints them through the shared helpers
 * in TupleItems. The ordered tuples start their hash at 17 and add each item's hash times a factor
 * fixed for its position; UnorderedTuple multiplies its two item hashes together instead. The
 * items are public and mutable, so a tuple must not change while it is a key in a hashed
 * container, or its hash no longer matches its bucket. TupleHash hands these formulas to the
 * standard containers, which by default compare keys with operator== and not with Equals.
 */
#pragma once
// The game's small mutable records: compared item by item, hashed by fixed formulas (32-bit, wrapping), so that
// they serve as list entries, request contexts and map keys. UnorderedTuple ignores the order of its items and
// keys the maps of node pairs.
#include <cstdint>
#include <cstring>
#include <fmt/format.h>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/Ref.h"

namespace zq {

namespace TupleItems {

// A 32-bit hash of one item: integers hash to their own value, floats to their bit pattern, handles by their
// target, none to 0.
template <class T> int32_t Hash(const T& v) {
    // The value is widened to 64 bits and then cut to its low 32, so a 64-bit 4294967301 hashes to
    // 5.
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<int32_t>(static_cast<int64_t>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        int32_t bits;
        // Copying the bytes reads the bit pattern without breaking the aliasing rules: 1.0f gives
        // 0x3F800000, which is 1065353216.
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    } else if constexpr (std::is_pointer_v<T>) {
        return static_cast<int32_t>(std::hash<const void*>{}(v));
    } else if constexpr (requires { v.get(); }) {
        // A type with a get() lands here, so two handles to one target hash alike.
        return static_cast<int32_t>(std::hash<const void*>{}(v.get()));
    } else {
        // Other types, such as strings and doubles, need a std::hash specialisation, or
        // GetHashCode does not compile once it is used.
        return static_cast<int32_t>(std::hash<T>{}(v));
    }
}

// Gives an empty string for a null pointer or handle, and also for a type that fmt cannot format,
// so that ToString still compiles for such items. An enum prints as its number.
template <class T> std::string Text(const T& v) {
    if constexpr (std::is_pointer_v<T>) {
        return v ? fmt::format("{}", static_cast<const void*>(v)) : "";
    } else if constexpr (requires { v.get(); }) {
        return v.get() ? fmt::format("{}", static_cast<const void*>(v.get())) : "";
    } else if constexpr (std::is_enum_v<T>) {
        return fmt::format("{}", static_cast<int64_t>(v));
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", v);
    } else {
        return "";
    }
}

// Signed overflow is undefined in C++, so sums and products are made in 64 bits, where two 32-bit
// operands cannot overflow, and only then cut: 2147483648 becomes -2147483648.
inline int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}
inline int32_t Add(int32_t a, int32_t b) {
    return Wrap(int64_t(a) + b);
}
inline int32_t Mul(int32_t a, int32_t b) {
    return Wrap(int64_t(a) * b);
}

} // namespace TupleItems

// The virtual destructor makes the class polymorphic, which lets typeid in Equals see an object's
// real class. Items made by default are value-initialised: numbers are 0 and pointers null.
template <class T1, class T2> class Tuple {
public:
    T1 item1{};
    T2 item2{};

    Tuple() = default;
    Tuple(T1 a, T2 b)
        : item1(std::move(a))
        , item2(std::move(b)) {}
    virtual ~Tuple() = default;

    void Set(T1 a, T2 b) {
        item1 = std::move(a);
        item2 = std::move(b);
    }
    void Set(const Tuple& other) {
        item1 = other.item1;
        item2 = other.item2;
    }
    // Looks at the items only, so objects of a subclass with equal items are equal here even where
    // Equals says no.
    friend bool operator==(const Tuple& a, const Tuple& b) { return a.item1 == b.item1 && a.item2 == b.item2; }
    // Equal only to an object of this very class: a named subclass is never Equal, not even to its own kind.
    bool Equals(const Tuple& o) const {
        return typeid(o) == typeid(Tuple) && typeid(*this) == typeid(Tuple) && *this == o;
    }
    // For the integers (1, 2) this is 17 + 23 + 142 = 182, while (2, 1) gives 17 + 46 + 71 = 134,
    // so order counts.
    int32_t GetHashCode() const {
        using namespace TupleItems;
        return Add(Add(17, Mul(23, Hash(item1))), Mul(71, Hash(item2)));
    }
    std::string ToString() const {
        return fmt::format("Tuple({}, {})", TupleItems::Text(item1), TupleItems::Text(item2));
    }
};

template <class T1, class T2, class T3> class Triplet {
public:
    T1 item1{};
    T2 item2{};
    T3 item3{};

    Triplet() = default;
    Triplet(T1 a, T2 b, T3 c)
        : item1(std::move(a))
        , item2(std::move(b))
        , item3(std::move(c)) {}
    virtual ~Triplet() = default;

    friend bool operator==(const Triplet& a, const Triplet& b) {
        return a.item1 == b.item1 && a.item2 == b.item2 && a.item3 == b.item3;
    }
    bool Equals(const Triplet& o) const {
        return typeid(o) == typeid(Triplet) && typeid(*this) == typeid(Triplet) && *this == o;
    }
    // Adds 127 times the third hash to the pair's formula: (1, 2, 3) gives 182 + 381 = 563.
    int32_t GetHashCode() const {
        using namespace TupleItems;
        return Add(Add(Add(17, Mul(23, Hash(item1))), Mul(71, Hash(item2))), Mul(127, Hash(item3)));
    }
    std::string ToString() const {
        using TupleItems::Text;
        return fmt::format("Triplet({}, {}, {})", Text(item1), Text(item2), Text(item3));
    }
};

template <class T1, class T2, class T3, class T4> class Quadruple {
public:
    T1 item1{};
    T2 item2{};
    T3 item3{};
    T4 item4{};

    Quadruple() = default;
    Quadruple(T1 a, T2 b, T3 c, T4 d)
        : item1(std::move(a))
        , item2(std::move(b))
        , item3(std::move(c))
        , item4(std::move(d)) {}
    virtual ~Quadruple() = default;

    friend bool operator==(const Quadruple& a, const Quadruple& b) {
        return a.item1 == b.item1 && a.item2 == b.item2 && a.item3 == b.item3 && a.item4 == b.item4;
    }
    bool Equals(const Quadruple& o) const {
        return typeid(o) == typeid(Quadruple) && typeid(*this) == typeid(Quadruple) && *this == o;
    }
    // The fourth hash counts 239 times: (1, 2, 3, 4) gives 563 + 956 = 1519.
    int32_t GetHashCode() const {
        using namespace TupleItems;
        int32_t h = Add(Add(17, Mul(23, Hash(item1))), Mul(71, Hash(item2)));
        return Add(Add(h, Mul(127, Hash(item3))), Mul(239, Hash(item4)));
    }
    std::string ToString() const {
        using TupleItems::Text;
        return fmt::format("Quadruple({}, {}, {}, {})", Text(item1), Text(item2), Text(item3), Text(item4));
    }
};

// Has no "!=" of its own.
template <class T1, class T2, class T3, class T4, class T5> class Quintuple {
public:
    T1 item1{};
    T2 item2{};
    T3 item3{};
    T4 item4{};
    T5 item5{};

    Quintuple() = default;
    Quintuple(T1 a, T2 b, T3 c, T4 d, T5 e)
        : item1(std::move(a))
        , item2(std::move(b))
        , item3(std::move(c))
        , item4(std::move(d))
        , item5(std::move(e)) {}
    virtual ~Quintuple() = default;

    friend bool operator==(const Quintuple& a, const Quintuple& b) {
        return a.item1 == b.item1 && a.item2 == b.item2 && a.item3 == b.item3 && a.item4 == b.item4 &&
               a.item5 == b.item5;
    }
    bool Equals(const Quintuple& o) const {
        return typeid(o) == typeid(Quintuple) && typeid(*this) == typeid(Quintuple) && *this == o;
    }
    // The fifth hash counts 367 times: (1, 2, 3, 4, 5) gives 1519 + 1835 = 3354.
    int32_t GetHashCode() const {
        using namespace TupleItems;
        int32_t h = Add(Add(17, Mul(23, Hash(item1))), Mul(71, Hash(item2)));
        h = Add(Add(h, Mul(127, Hash(item3))), Mul(239, Hash(item4)));
        return Add(h, Mul(367, Hash(item5)));
    }
    std::string ToString() const {
        using TupleItems::Text;
        return fmt::format("Quintuple({}, {}, {}, {}, {})", Text(item1), Text(item2), Text(item3), Text(item4),
                           Text(item5));
    }
};

// Two items whose order does not count: (a, b) equals (b, a) and hashes the same.
template <class T1, class T2> class UnorderedTuple {
public:
    T1 item1{};
    T2 item2{};

    UnorderedTuple() = default;
    UnorderedTuple(T1 a, T2 b)
        : item1(std::move(a))
        , item2(std::move(b)) {}
    virtual ~UnorderedTuple() = default;

    // Both pairings are tried, so the two item types must be comparable with each other; (3, 5)
    // matches (5, 3) through the second pairing.
    friend bool operator==(const UnorderedTuple& a, const UnorderedTuple& b) {
        return (a.item1 == b.item1 && a.item2 == b.item2) || (a.item1 == b.item2 && a.item2 == b.item1);
    }
    bool Equals(const UnorderedTuple& o) const {
        return typeid(o) == typeid(UnorderedTuple) && typeid(*this) == typeid(UnorderedTuple) && *this == o;
    }
    // A product does not depend on order: (2, 3) and (3, 2) both give 17 + 23 x 6 = 155. When one
    // item hashes to 0 the result is 17 whatever the other is, and operator== tells such keys
    // apart.
    int32_t GetHashCode() const {
        using namespace TupleItems;
        return Add(17, Mul(23, Mul(Hash(item1), Hash(item2))));
    }
    std::string ToString() const {
        return fmt::format("UnorderedTuple({}, {})", TupleItems::Text(item1), TupleItems::Text(item2));
    }
};

// Lets the tuples key the standard hashed containers with their own formulas.
template <class T> struct TupleHash {
    // Going through uint32_t keeps a negative hash from being sign-extended to 64 bits: -1 becomes
    // 4294967295.
    size_t operator()(const T& t) const { return static_cast<size_t>(static_cast<uint32_t>(t.GetHashCode())); }
};

} // namespace zq
