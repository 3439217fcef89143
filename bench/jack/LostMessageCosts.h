#pragma once

#include <string>
#include <vector>

namespace soak {

// What the lost messages cost, read from simsynthd's log: for a message
// lost on its way to the synthesizer, the time until the same bytes arrived
// again; for an answer lost on its way back, the time until the editor asked
// again (the synthesizer's "repeated frame"); for a lost identify reply, the
// time until the next ping.
struct LostMessageCosts {
    std::vector<double> toSynthMs;
    std::vector<double> answersMs;
    std::vector<double> pingsMs;
    int lostTo = 0, spoiltTo = 0, lostFrom = 0, spoiltFrom = 0;
    int liveLost = 0;      // live values of a turn: the next value stands in
    int neverRepeated = 0; // lost, and nothing came again before the log ended

    static LostMessageCosts Read(const std::string& log);
};

// "n N, median M ms, mean A ms, longest L ms" of a list of times.
std::string Summary(std::vector<double> ms);

} // namespace soak
