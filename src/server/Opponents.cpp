/*
 * Generates networks and whole opponents from a seed, so that the same seed, tables and time
 * repeat the same result. One Random runs through every choice, which means that adding, dropping
 * or reordering a draw changes everything drawn after it. A network is made by picking nodes
 * within the Core level's limits, joining them into a tree and spreading that tree over a plane;
 * an opponent adds a name, a place and figures that follow from its Core level.
 */
#include "server/Opponents.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "server/tables/GameTables.h"

namespace zq::server {

namespace {
constexpr uint64_t splitMixIncrement = 0x9E3779B97F4A7C15ull;
} // namespace

// A pure function of its input: it adds the increment itself before mixing, so the caller passes
// the state as it was before the step.
uint64_t splitMix(uint64_t x) {
    x += splitMixIncrement;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

namespace {

// The splitmix64 sequence: each number is one step from the state, which then moves on by the step's increment.
class Random {
public:
    explicit Random(uint64_t seed)
        : state_(seed) {}
    uint64_t next() {
        const uint64_t z = splitMix(state_);
        state_ += splitMixIncrement;
        return z;
    }
    // Uniform in [lo, hi].
    int between(int lo, int hi) {
        // When hi is not above lo, lo comes back and no number is drawn, so the sequence does not
        // move on: between(1, 0) gives 1.
        return hi <= lo ? lo : lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // The shift leaves 53 bits, as many as a double holds exactly, and the divisor is 2 to the
    // power of 53, so the result is at least 0 and below 1.
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    template <class T> void shuffle(std::vector<T>& v) {
        // Fisher-Yates from the end: each place swaps with itself or one before it. Five items
        // take four draws. The order rests on this sequence alone, whereas std::shuffle may give
        // another order in another standard library.
        for (size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<size_t>(next() % i)]);
    }

private:
    uint64_t state_;
};

const char* const syllables[] = {"ka",  "ze",  "ro",  "vix", "tan", "mo",  "lu", "rex", "shi", "dra", "no",   "qua",
                                 "bit", "zor", "pix", "el",  "gra", "hex", "sy", "nu",  "vo",  "kri", "byte", "mal"};
const char* const suffixes[] = {"", "", "", "_x", "42", "99", "_0", "7", "_z", "1337", "_ii", "3"};

std::string handle(Random& rng) {
    std::string s;
    int n = rng.between(2, 3);
    for (int i = 0; i < n; ++i)
        s += syllables[rng.next() % std::size(syllables)];
    // Works because every syllable starts with a lower-case ASCII letter: "ka", "vix" and "42"
    // become "Kavix42".
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s + suffixes[rng.next() % std::size(suffixes)];
}

// The highest level of a type that a Core of this level allows.
int topLevelAllowed(const NodeTable& t, int coreLevel) {
    int top = 0;
    // Levels count from 1. Prerequisites of 1, 3 and 5 under a Core of level 4 give 2; when no
    // level is allowed the result is 0.
    for (size_t i = 0; i < t.levels.size(); ++i)
        if (t.levels[i].prerequisite <= coreLevel) top = static_cast<int>(i + 1);
    return top;
}

// Grows a tree from the Core: every node joins one that has a free edge and lies closer than `reach` to a
// Connection; a Connection joins a node that has no Connection neighbour yet.
bool placeTree(Network& net, const std::vector<int>& order, int reach, Random& rng) {
    const size_t n = net.nodes.size();
    // The large distance stands for no Connection reached yet; it is far enough below the int
    // limit for the + 1 in recompute.
    std::vector<int> edges(n, 0), dist(n, 1 << 20);
    std::vector<bool> placed(n, false), hasConnectionNeighbour(n, false);
    std::vector<std::vector<int>> adjacent(n);
    // Distances are found anew after each link, because a new Connection can bring nodes placed
    // long before it closer.
    const auto recompute = [&] {
        std::vector<int> open;
        for (size_t i = 0; i < n; ++i) {
            dist[i] = 1 << 20;
            if (placed[i] && net.nodes[i].typeId == NodeId::Connection) {
                dist[i] = 0;
                open.push_back(static_cast<int>(i));
            }
        }
        for (size_t k = 0; k < open.size(); ++k)
            for (int m : adjacent[static_cast<size_t>(open[k])])
                if (dist[static_cast<size_t>(m)] > dist[static_cast<size_t>(open[k])] + 1) {
                    dist[static_cast<size_t>(m)] = dist[static_cast<size_t>(open[k])] + 1;
                    open.push_back(m);
                }
    };
    // Joins b, the new node, to a, which must already be placed: just b is marked here.
    const auto link = [&](int a, int b) {
        net.edges.emplace_back(a, b);
        adjacent[static_cast<size_t>(a)].push_back(b);
        adjacent[static_cast<size_t>(b)].push_back(a);
        ++edges[static_cast<size_t>(a)];
        ++edges[static_cast<size_t>(b)];
        if (net.nodes[static_cast<size_t>(a)].typeId == NodeId::Connection)
            hasConnectionNeighbour[static_cast<size_t>(b)] = true;
        if (net.nodes[static_cast<size_t>(b)].typeId == NodeId::Connection)
            hasConnectionNeighbour[static_cast<size_t>(a)] = true;
        placed[static_cast<size_t>(b)] = true;
        recompute();
    };
    // order[0] is the Core and order[1] a Connection; the rest in any order.
    placed[static_cast<size_t>(order[0])] = true;
    link(order[0], order[1]);
    // A node that finds no place yet waits for the others; a full round without progress fails.
    std::vector<int> waiting(order.begin() + 2, order.end());
    size_t stalled = 0;
    while (!waiting.empty()) {
        const int node = waiting.front();
        waiting.erase(waiting.begin());
        const bool isConnection = net.nodes[static_cast<size_t>(node)].typeId == NodeId::Connection;
        std::vector<int> hosts;
        for (size_t i = 0; i < n; ++i) {
            if (!placed[i] || edges[i] >= edgeSlots(net.nodes[i].typeId)) continue;
            if (isConnection) {
                // A Connection may not join another Connection, nor a node that has one beside it.
                // Other nodes need no such test, as a new node has a single edge and so at most
                // one Connection neighbour.
                if (!hasConnectionNeighbour[i] && net.nodes[i].typeId != NodeId::Connection)
                    hosts.push_back(static_cast<int>(i));
            } else if (dist[i] < reach) {
                hosts.push_back(static_cast<int>(i));
            }
        }
        if (hosts.empty()) {
            waiting.push_back(node);
            if (++stalled > waiting.size()) return false;
            continue;
        }
        stalled = 0;
        link(hosts[static_cast<size_t>(rng.next() % hosts.size())], node);
    }
    return true;
}

// Places the tree in rings around the Core, 7 units per step of depth, all at height 0. Each node
// owns a sector that its children split evenly. Four children of the Core get a quarter turn each
// and stand at -135, -45, 45 and 135 degrees, the first of them at (-5, 0, -5); a single child
// keeps its parent's angle and whole sector.
void layOut(Network& net, int core) {
    constexpr double spacing = 7.0;
    std::vector<std::vector<int>> adjacent(net.nodes.size());
    for (auto [a, b] : net.edges) {
        adjacent[static_cast<size_t>(a)].push_back(b);
        adjacent[static_cast<size_t>(b)].push_back(a);
    }
    std::vector<int> depth(net.nodes.size(), -1);
    std::vector<double> angle(net.nodes.size(), 0), spread(net.nodes.size(), 2 * std::numbers::pi);
    std::vector<int> open{core};
    depth[static_cast<size_t>(core)] = 0;
    for (size_t k = 0; k < open.size(); ++k) {
        int p = open[k];
        std::vector<int> children;
        // Depth doubles as the visited mark, which keeps the parent out of the children.
        for (int c : adjacent[static_cast<size_t>(p)])
            if (depth[static_cast<size_t>(c)] < 0) children.push_back(c);
        double share = spread[static_cast<size_t>(p)] / std::max<size_t>(1, children.size());
        double start = angle[static_cast<size_t>(p)] - spread[static_cast<size_t>(p)] / 2 + share / 2;
        for (size_t i = 0; i < children.size(); ++i) {
            int c = children[i];
            depth[static_cast<size_t>(c)] = depth[static_cast<size_t>(p)] + 1;
            angle[static_cast<size_t>(c)] = start + share * static_cast<double>(i);
            spread[static_cast<size_t>(c)] = share;
            open.push_back(c);
        }
    }
    for (size_t i = 0; i < net.nodes.size(); ++i) {
        double r = spacing * depth[i];
        net.nodes[i].position = {static_cast<int>(std::lround(r * std::cos(angle[i]))), 0,
                                 static_cast<int>(std::lround(r * std::sin(angle[i])))};
    }
}

Network makeNetwork(const GameTables& tables, int coreLevel, const std::vector<int>& firstTypes, Random& rng,
                    int64_t now) {
    const int reach = tables.reach();
    const int total = tables.node(NodeId::Core).extra(coreLevel, "total_nodes");
    // Every attempt starts from an empty network while rng runs on, so a retry draws other nodes
    // and another order instead of repeating the failure.
    for (int attempt = 0;; ++attempt) {
        Network net;
        const auto add = [&](int type) {
            const NodeTable& t = tables.node(type);
            int top = type == NodeId::Core ? coreLevel : topLevelAllowed(t, coreLevel);
            NetworkNode n;
            n.typeId = type;
            // One of the top three allowed levels: a top of 5 gives 3 to 5, a top of 1 gives 1.
            n.level = type == NodeId::Core ? coreLevel : rng.between(std::max(1, top - 2), top);
            // Every build ended between an hour and 30 days ago, so nothing is under construction.
            n.readyAt = now - rng.between(3600, 30 * 86400);
            net.nodes.push_back(n);
        };
        add(NodeId::Core);
        // At least one Connection results, since between(1, ...) does not go below 1; placeTree
        // relies on finding it at index 1. The Core level's prerequisite raises the number where
        // it is higher.
        const int connections =
            std::max(tables.node(NodeId::Core).levels[static_cast<size_t>(coreLevel - 1)].prerequisite,
                     rng.between(1, tables.node(NodeId::Connection).maxAt(coreLevel)));
        for (int i = 0; i < connections; ++i)
            add(NodeId::Connection);
        // The types asked for first (those the Core level allows), then a random mix within the limits.
        std::map<int, int> used;
        int placedFirst = 0;
        for (int type : firstTypes) {
            // The 1 stands for the Core, which counts towards the total as the Connections do not.
            if (tables.node(type).maxAt(coreLevel) <= used[type] || 1 + placedFirst >= total) continue;
            add(type);
            ++used[type];
            ++placedFirst;
        }
        std::vector<int> pool;
        for (const auto& [type, t] : tables.nodes()) {
            if (type == NodeId::Core || type == NodeId::Connection) continue;
            // Starts from what is used already, so the types asked for first count towards their
            // limits: with a limit of 5 and one used, four more enter the pool.
            for (int i = used[type]; i < t.maxAt(coreLevel); ++i)
                pool.push_back(type);
        }
        rng.shuffle(pool);
        // Leaves up to a fifth of the total empty: a total of 20 with 2 nodes placed first leaves
        // 13 to 17 to fill, or fewer when the pool runs out.
        int fill = total - 1 - placedFirst - rng.between(0, std::max(0, total / 5));
        for (size_t i = 0; i < pool.size() && fill > 0; ++i, --fill)
            add(pool[i]);

        std::vector<int> order{0, 1};
        for (int i = 2; i < static_cast<int>(net.nodes.size()); ++i)
            order.push_back(i);
        std::vector<int> rest(order.begin() + 2, order.end());
        rng.shuffle(rest);
        std::copy(rest.begin(), rest.end(), order.begin() + 2);
        if (placeTree(net, order, reach, rng) || attempt > 20) {
            layOut(net, 0);
            return net;
        }
    }
}

} // namespace

// The ids of the nodes stay 0 here.
Network generateNetwork(const GameTables& tables, int coreLevel, const std::vector<int>& firstTypes, uint64_t seed,
                        int64_t now) {
    Random rng(seed);
    return makeNetwork(tables, coreLevel, firstTypes, rng, now);
}

std::vector<Opponent> generateOpponents(const GameTables& tables, int count, uint64_t seed, int64_t now) {
    Random rng(seed);
    std::vector<Opponent> out;
    std::set<std::string> names;
    const auto& places = tables.places();
    for (int i = 0; i < count; ++i) {
        Opponent o;
        // Draws again until the name is new within this batch; names of existing players are not
        // looked at. The count must stay below the number of different handles or the loop has no
        // end.
        do
            o.name = handle(rng);
        while (!names.insert(o.name).second);
        // Spread over every Core level, a few more at the lower ones where most players are.
        const int coreLevels = tables.coreLevels();
        double u = rng.unit();
        // The square favours low levels: with 10 Core levels the middle draw of 0.5 gives 1.5 + 2
        // = 3.5, hence level 4, while draws close to 1 reach level 10.
        const int coreLevel =
            std::clamp(1 + static_cast<int>(u * u * 0.6 * coreLevels + u * 0.4 * coreLevels), 1, coreLevels);
        // Every network earns and defends.
        o.network = makeNetwork(tables, coreLevel, {NodeId::Farm, NodeId::Sentry}, rng, now);
        const int core = o.network.coreLevel();
        // The places are used in turn and start over when they run out, so the list must not be
        // empty. The position then moves by up to one degree each way.
        const Place& place = places[static_cast<size_t>(i) % places.size()];
        o.country = place.country;
        o.longitudeX1000 = static_cast<int>(std::lround((place.longitude + (rng.unit() - 0.5) * 2.0) * 1000.0));
        o.latitudeX1000 = static_cast<int>(std::lround((place.latitude + (rng.unit() - 0.5) * 2.0) * 1000.0));
        // The figures grow with the Core: level 5 gives a player level of 8 to 12 and a reputation
        // of 2000 to 2300, as far as the table has such player levels.
        const int level = std::clamp(core * 2 + rng.between(-2, 2), 1, tables.playerLevels());
        o.experience = tables.minExperience(level) + rng.between(0, 99);
        o.reputation = core * core * 80 + rng.between(0, core * 60);
        const NodeTable& coreTable = tables.node(NodeId::Core);
        // Between 20 and 80 percent of what the Core alone can hold.
        o.gold = static_cast<int>(coreTable.extra(core, "capacity_gold") * (0.2 + 0.6 * rng.unit()));
        o.bitcoins = static_cast<int>(coreTable.extra(core, "capacity_bcoins") * (0.2 + 0.6 * rng.unit()));
        // Seven in ten get 0; the others get a hundred from 1 to 4 and a unit from 0 to 4, such as
        // 302.
        o.skin = rng.between(0, 9) < 7 ? 0 : rng.between(1, 4) * 100 + rng.between(0, 4);
        out.push_back(std::move(o));
    }
    return out;
}

} // namespace zq::server
