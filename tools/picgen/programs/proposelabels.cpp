// Proposes rows for the labels a module type's face has none for yet, to be
// copied into the type's tab file in modules/facelabels and adjusted there:
//
//   proposelabels <type's short or long name>
#include "modules/ModuleCatalogueContent.h"
#include "panels/BuildModule.h"
#include "panels/ModuleCatalogue.h"
#include "tools/picgen/FaceLabelProposer.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: proposelabels <module type>\n";
        return 2;
    }
    const std::string_view wanted = argv[1];
    const CModuleCatalogue& catalogue = GetSharedModuleCatalogue();
    for (size_t tab = 0; tab < catalogue.GetTabCount(); ++tab)
        for (const uint8_t id : catalogue.GetTabTypes(tab)) {
            if (id == 0) // a separator
                continue;
            const CBuildModule& type = catalogue.GetBuilder(id);
            if (wanted == type.GetShortName() || wanted == type.GetLongName()) {
                std::cout << picgen::ProposeFaceLabels(type, tab);
                return 0;
            }
        }
    std::cerr << "proposelabels: no module type " << wanted << "\n";
    return 1;
}
