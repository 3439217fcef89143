#include "LostMessageCosts.h"

#include "simulator/SimFrame.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <optional>
#include <sstream>

namespace soak {

namespace {

// A line of the log: "<ms> ms: <what> [<bytes>]".
struct Entry {
    double ms = 0;
    std::string what, bytes;
};

std::vector<Entry> Entries(const std::string& log)
{
    std::vector<Entry> entries;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        const size_t colon = line.find(" ms: ");
        const size_t open = line.rfind(" [");
        if (colon == std::string::npos || open == std::string::npos || open < colon || line.back() != ']')
            continue;
        entries.push_back(
            {std::stod(line.substr(0, colon)), line.substr(colon + 5, open - colon - 5), line.substr(open + 2)});
        entries.back().bytes.pop_back();
    }
    return entries;
}

// The time from entry `i` to the first later one that satisfies `again`.
template <class Test> bool TimeUntil(const std::vector<Entry>& entries, size_t i, Test again, std::vector<double>& to)
{
    for (size_t j = i + 1; j < entries.size(); ++j)
        if (again(entries[j])) {
            to.push_back(entries[j].ms - entries[i].ms);
            return true;
        }
    return false;
}

std::vector<uint8_t> Parse(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    std::istringstream in(hex);
    for (unsigned byte = 0; in >> std::hex >> byte;)
        bytes.push_back(static_cast<uint8_t>(byte));
    return bytes;
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char b[4];
    for (const uint8_t byte : bytes) {
        std::snprintf(b, sizeof b, "%02X ", byte);
        text += b;
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

bool IsIdentifyReply(const std::string& bytes)
{
    return bytes.rfind("F0 7D 00 06 01", 0) == 0;
}

} // namespace

LostMessageCosts LostMessageCosts::Read(const std::string& log)
{
    LostMessageCosts costs;
    const std::vector<Entry> entries = Entries(log);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.what == "lost on the cable") {
            ++costs.lostTo;
            const std::vector<uint8_t> bytes = Parse(e.bytes);
            const std::optional<sim::SimFrame> frame = sim::ParseFrame(bytes.data(), bytes.size());
            // A live value is never asked again: the next value, or the one
            // the end of the turn sends, takes its place.
            if (frame && !frame->hasChecksum) {
                ++costs.liveLost;
                continue;
            }
            // The synthesizer logs a frame it takes by its payload, one it
            // answers again whole.
            const std::string payload = frame ? Hex(frame->payload) : std::string();
            if (!TimeUntil(
                    entries, i,
                    [&](const Entry& later) {
                        return later.bytes == e.bytes || (!payload.empty() && later.bytes == payload);
                    },
                    costs.toSynthMs))
                ++costs.neverRepeated;
        } else if (e.what == "sent, lost on the cable") {
            ++costs.lostFrom;
            // A lost identify reply is followed by the next ping, a lost
            // answer by the frame it answered, sent again.
            const bool identify = IsIdentifyReply(e.bytes);
            if (!TimeUntil(
                    entries, i,
                    [&](const Entry& later) {
                        return identify ? later.what == "identify ping" : later.what.rfind("repeated frame", 0) == 0;
                    },
                    identify ? costs.pingsMs : costs.answersMs))
                ++costs.neverRepeated;
        } else if (e.what == "spoilt on the cable")
            ++costs.spoiltTo;
        else if (e.what == "sent, spoilt on the cable")
            ++costs.spoiltFrom;
    }
    return costs;
}

std::string Summary(std::vector<double> ms)
{
    if (ms.empty())
        return "none";
    std::sort(ms.begin(), ms.end());
    char text[160];
    std::snprintf(text, sizeof text, "%zu, median %.0f ms, mean %.0f ms, longest %.0f ms", ms.size(), ms[ms.size() / 2],
                  std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size()), ms.back());
    return text;
}

} // namespace soak
