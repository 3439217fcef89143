#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class CBuildModule;

namespace paneltest {

// A type of the toolbar, with the tab it stands on (its face takes the
// tab's colour).
struct TabType {
    const CBuildModule* type;
    size_t tab;
};

// Every type of the toolbar, tab by tab.
std::vector<TabType> AllTabTypes();
// The type whose label rows go by this name.
TabType TabTypeByRowsName(std::string_view name);

} // namespace paneltest
