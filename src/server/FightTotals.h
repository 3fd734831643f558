#pragma once
// What each player's settled fights add up to, kept as the fights are written: the statistics read one row
// instead of a player's whole history.
namespace zq::server {

class Store;

// Keeps the totals from now on (the fights table must exist). A world stored before them gains them here, in one
// pass over its fights.
void keepFightTotals(Store& store);

} // namespace zq::server
