/*
 * Turns a DSP load table's per-area load kinds into the two toolbar meter displays. Each display
 * has a value from 0 to 100, an overload flag and a text.
 */
#include "editor/toolbar/ToolbarLoads.h"

#include "patch/area/DspLoadTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The load is rounded up and clamped to 0..100: 42.1 gives 43, 130 gives 100 and -3 gives 0.
uint8_t MeterValue(double load)
{
    const double ceiling = std::ceil(load);
    return ceiling < 100 ? static_cast<uint8_t>(std::max(ceiling, 0.0)) : 100;
}

std::string PercentText(double load)
{
    char text[32];
    // One decimal and a percent sign: 42.13 gives "42.1%".
    std::snprintf(text, sizeof text, "%.1f%%", load);
    return text;
}

} // namespace

ToolbarLoads ToolbarLoads::Compute(const KindLoads& loads, double polyAreaLoad)
{
    // Area 1 is the poly area. The sum adds both areas' cycles. The memory figure is the worst of
    // the kinds from kXMemory on, each summed over both areas.
    const double poly = loads[1][CDspLoadTable::kCycles];
    const double sum = loads[0][CDspLoadTable::kCycles] + loads[1][CDspLoadTable::kCycles];
    double memory = 0;
    for (int kind = CDspLoadTable::kXMemory; kind < CDspLoadTable::kKindCount; ++kind)
        memory = std::max(memory, loads[0][kind] + loads[1][kind]);

    ToolbarLoads result;
    result.sum.value = MeterValue(sum);
    result.sum.overload = memory > 100 || sum > 100;
    result.sum.text = memory > 100 ? "Mem" : PercentText(sum);
    result.polyArea.value = MeterValue(poly);
    result.polyArea.overload = polyAreaLoad > 100 || poly > 100;
    // The poly meter reads "Mem" only when the area load is over 100 while its cycles are not.
    result.polyArea.text = polyAreaLoad > 100 && poly <= 100 ? "Mem" : PercentText(poly);
    return result;
}

ToolbarLoads ToolbarLoads::FromTable(const CDspLoadTable& table)
{
    KindLoads loads{};
    for (uint8_t area = 0; area < 2; ++area)
        for (int kind = 0; kind < CDspLoadTable::kKindCount; ++kind)
            loads[area][kind] = table.KindLoad(kind, area);
    return Compute(loads, table.GetLoad(1));
}
