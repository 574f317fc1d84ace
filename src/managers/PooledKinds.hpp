#pragma once
// The table of pooled world objects (PooledKinds.inc) read as data: each kind's class name,
// pool size, its place in the room's walks, the level-row type texts that spawn it and the
// textures it needs. The level manager makes its pools and operations from the same rows;
// the world tools read the limits here. Depends on no other header of the game.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

namespace skarnel {

#define SKARNEL_KIND(Class, ...) class Class;
#include "managers/PooledKinds.inc"
#undef SKARNEL_KIND

namespace kinds {

/// How the room treats a kind.
enum class Group {
    Shot,    ///< stepped (if so marked) and returned when finished, in row order
    Item,    ///< torn down in its place; the taken pickups and broken pots returned each frame
    Enemy,   ///< joined into the room's enemy list in its place, stepped and returned when dead
    Fixture, ///< doors and blocks, which the room walks by hand
};

/// The burst a finished shot leaves where it ended.
enum class Burst { None, Shot, White };

struct Room {
    Group group = Group::Fixture;
    int place = 0; ///< enemies and items: the place in the room's walk of its group
    Burst burst = Burst::None;
    bool stepped = false;     ///< shots: `update` is called each frame
    bool returnsDead = false; ///< items: returned once `dead` is set
};

constexpr Room shot(Burst burst, bool stepped) { return {Group::Shot, 0, burst, stepped, false}; }
constexpr Room item(int place, bool returnsDead) {
    return {Group::Item, place, Burst::None, false, returnsDead};
}
constexpr Room enemy(int place) { return {Group::Enemy, place, Burst::None, true, true}; }
constexpr Room fixture() { return {}; }

/// A level-row type text and the extra argument its spawn takes (0 for none).
struct LevelType {
    std::string_view text;
    int arg = 0;
};
constexpr LevelType named(std::string_view text, int arg = 0) { return {text, arg}; }

template <class T, class... A> constexpr std::array<T, sizeof...(A)> listOf(A... a) {
    return {T(a)...};
}

#ifndef SKARNEL_UNPAREN
#define SKARNEL_UNPAREN(...) __VA_ARGS__
#endif

namespace rows {
#define SKARNEL_KIND(Class, kind, size, room, spawn, params, args, types, textures, prefixes)      \
    inline constexpr auto Class##Types = listOf<LevelType>(SKARNEL_UNPAREN types);                 \
    inline constexpr auto Class##Textures = listOf<std::string_view>(SKARNEL_UNPAREN textures);    \
    inline constexpr auto Class##Prefixes = listOf<std::string_view>(SKARNEL_UNPAREN prefixes);
#include "managers/PooledKinds.inc"
#undef SKARNEL_KIND
} // namespace rows

/// One row of the table.
struct Kind {
    std::string_view name; ///< the class
    std::size_t poolSize;
    Room room;
    std::span<const LevelType> types;
    std::span<const std::string_view> textures;
    std::span<const std::string_view> prefixes;
};

/// Every row, in the order the pools are built.
inline constexpr Kind kAll[] = {
#define SKARNEL_KIND(Class, kind, size, room, ...)                                                 \
    {#Class, size, room, rows::Class##Types, rows::Class##Textures, rows::Class##Prefixes},
#include "managers/PooledKinds.inc"
#undef SKARNEL_KIND
};
inline constexpr std::size_t kCount = std::size(kAll);

/// The classes in row order (the first entry stands for no kind).
struct NoKind;
using Classes = std::tuple<NoKind
#define SKARNEL_KIND(Class, ...) , Class
#include "managers/PooledKinds.inc"
#undef SKARNEL_KIND
                           >;
template <std::size_t Row> using ClassAt = std::tuple_element_t<Row + 1, Classes>;

/// The row of class T.
template <class T> constexpr std::size_t rowOf() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        std::size_t row = kCount;
        ((std::is_same_v<T, ClassAt<I>> ? (row = I, 0) : 0), ...);
        return row;
    }
    (std::make_index_sequence<kCount>{});
}

/// The row of a class name, or none.
constexpr std::optional<std::size_t> find(std::string_view className) {
    for (std::size_t i = 0; i < kCount; ++i) {
        if (kAll[i].name == className) return i;
    }
    return std::nullopt;
}

/// The pool size of a class name (0 for a name that is no kind).
constexpr std::size_t poolSize(std::string_view className) {
    const auto row = find(className);
    return row ? kAll[*row].poolSize : 0;
}

/// How many rows belong to a group.
constexpr std::size_t countOf(Group group) {
    return static_cast<std::size_t>(
        std::count_if(std::begin(kAll), std::end(kAll),
                      [group](const Kind& k) { return k.room.group == group; }));
}

/// The rows of a group in the order the room walks them: shots in row order, enemies and
/// items by their place.
template <Group G> constexpr std::array<std::size_t, countOf(G)> walkOrder() {
    std::array<std::size_t, countOf(G)> order{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < kCount; ++i) {
        if (kAll[i].room.group == G) order[n++] = i;
    }
    if constexpr (G == Group::Enemy || G == Group::Item) {
        std::sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
            return kAll[a].room.place < kAll[b].room.place;
        });
    }
    return order;
}

/// True when the places of a group are 0, 1, 2, ... with none left out or used twice.
template <Group G> constexpr bool placesAreAWalk() {
    const auto order = walkOrder<G>();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (kAll[order[i]].room.place != static_cast<int>(i)) return false;
    }
    return true;
}
static_assert(placesAreAWalk<Group::Enemy>(),
              "every enemy needs its own place in the room's enemy list");
static_assert(placesAreAWalk<Group::Item>(),
              "every item needs its own place in the room's teardown");

/// Calls f.template operator()<Class>() for every class of group G, in the room's walk order.
template <Group G, class F> void forEachInWalk(F&& f) {
    constexpr auto order = walkOrder<G>();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f.template operator()<ClassAt<order[I]>>(), ...);
    }
    (std::make_index_sequence<order.size()>{});
}

/// Calls f.template operator()<Class>() for every class, in row order.
template <class F> void forEachKind(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) { (f.template operator()<ClassAt<I>>(), ...); }
    (std::make_index_sequence<kCount>{});
}

/// The row that a level-row type text of a group spawns, with the argument it passes.
struct TypeMatch {
    std::size_t row;
    int arg;
};
constexpr std::optional<TypeMatch> findType(Group group, std::string_view text) {
    for (std::size_t i = 0; i < kCount; ++i) {
        if (kAll[i].room.group != group) continue;
        for (const LevelType& t : kAll[i].types) {
            if (t.text == text) return TypeMatch{i, t.arg};
        }
    }
    return std::nullopt;
}

} // namespace kinds
} // namespace skarnel
