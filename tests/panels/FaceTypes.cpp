/*
 * Lists the toolbar's types tab by tab from the shared catalogue and finds one by the name of its
 * label rows.
 */
#include "tests/panels/FaceTypes.h"

#include "modules/ModuleCatalogueContent.h"
#include "modules/facelabels/FaceLabelRows.h"
#include "panels/BuildModule.h"
#include "panels/ModuleCatalogue.h"

#include <stdexcept>
#include <string>

namespace paneltest {

std::vector<TabType> AllTabTypes()
{
    const CModuleCatalogue& catalogue = GetSharedModuleCatalogue();
    std::vector<TabType> types;
    for (size_t tab = 0; tab < catalogue.GetTabCount(); ++tab) {
        for (const uint8_t id : catalogue.GetTabTypes(tab)) {
            if (id != 0) { // not a separator
                types.push_back({&catalogue.GetBuilder(id), tab});
            }
        }
    }
    return types;
}

// Walks the whole list on every call and takes the first match, so a type on two tabs is found on
// the earlier one; no match throws.
TabType TabTypeByRowsName(std::string_view name)
{
    for (const TabType& t : AllTabTypes()) {
        if (FaceLabelRowsName(*t.type) == name) {
            return t;
        }
    }
    throw std::invalid_argument("no type's rows go by " + std::string(name));
}

} // namespace paneltest
