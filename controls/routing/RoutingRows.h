#pragma once

// The channel keys of the ROUTE page's rows, top to bottom, and the order in
// which the controls make their buttons.
namespace RoutingRows {

// "To Rec" and "To USB": every source, then the outputs.
constexpr int OnOffCreationOrder[] = {1, 2, 3, 4, 5, 6, 14, 7, 8, 9, 10, 11, 12, 15, 17, 18, 22, 21, 20, 19};
constexpr int OnOffRows14[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22, 14, 15};
constexpr int OnOffRows8[] = {1, 2, 3, 4, 5, 6, 17, 18, 19, 20, 21, 22, 14};

// "To OUT1" and "To OUT2": the sources only.
constexpr int OutCreationOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 22, 21, 20, 19};
constexpr int OutRows14[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22};
constexpr int OutRows8[] = {1, 2, 3, 4, 5, 6, 17, 18, 19, 20, 21, 22};

// Device channels of the routing poll. Dante 2 to 4 are asked while the mixer
// has Dante channels: unasked, their rows would keep stale states, from which
// a click on the other output builds its routing mask.
constexpr int Poll14[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19};
constexpr int Poll14Dante[] = {20, 21, 22};
constexpr int Poll8[] = {1, 3, 5, 7, 9, 11, 17, 19};

} // namespace RoutingRows
