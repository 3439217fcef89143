// Proposes rows for the labels a module type's face has none for yet, to be
// copied into the type's tab file in modules/facelabels and adjusted there;
// for several types, their rows one type after the other:
//
//   proposelabels <type's short or long name>...
#include "modules/ModuleCatalogueContent.h"
#include "panels/BuildModule.h"
#include "panels/ModuleCatalogue.h"
#include "tools/picgen/facerules/FaceLabelProposer.h"

#include <iostream>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The type of this short or long name, with its tab.
std::optional<std::pair<const CBuildModule*, size_t>> TypeNamed(std::string_view wanted)
{
    const CModuleCatalogue& catalogue = GetSharedModuleCatalogue();
    for (size_t tab = 0; tab < catalogue.GetTabCount(); ++tab)
        for (const uint8_t id : catalogue.GetTabTypes(tab)) {
            if (id == 0) // a separator
                continue;
            const CBuildModule& type = catalogue.GetBuilder(id);
            if (wanted == type.GetShortName() || wanted == type.GetLongName())
                return std::make_pair(&type, tab);
        }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: proposelabels <module type>...\n";
        return 2;
    }
    std::vector<std::pair<const CBuildModule*, size_t>> types;
    for (int i = 1; i < argc; ++i) {
        const auto type = TypeNamed(argv[i]);
        if (!type) {
            std::cerr << "proposelabels: no module type " << argv[i] << "\n";
            return 1;
        }
        types.push_back(*type);
    }
    for (const auto& [type, tab] : types)
        std::cout << facerules::ProposeFaceLabels(*type, tab);
    return 0;
}
