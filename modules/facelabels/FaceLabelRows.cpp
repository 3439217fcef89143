/*
 * Gathers one module type's label rows from all ten tab tables and works out which name those rows
 * are keyed by. FaceLabelRowsName chooses between the short and long name by checking the shared
 * catalogue, and FaceLabelRowsOf then filters each tab's table by either name.
 */
#include "modules/facelabels/FaceLabelRows.h"

#include "modules/ModuleCatalogueContent.h"
#include "panels/BuildModule.h"
#include "panels/ModuleCatalogue.h"

#include <string_view>

std::vector<FaceLabelRow> FaceLabelRowsOf(std::string_view shortName, std::string_view longName)
{
    std::vector<FaceLabelRow> rows;
    // Rows come out tab by tab in this list's order and, within a tab, in table order, so the
    // drawing order of the rows is kept.
    for (const auto tab : {InOutFaceLabels, OscFaceLabels, LfoFaceLabels, EnvFaceLabels, FilterFaceLabels,
                           MixerFaceLabels, AudioFaceLabels, CtrlFaceLabels, LogicFaceLabels, SeqFaceLabels})
        for (const FaceLabelRow& row : tab())
            if (row.type == shortName || row.type == longName)
                rows.push_back(row);
    return rows;
}

std::string FaceLabelRowsName(const CBuildModule& type)
{
    const CModuleCatalogue& catalogue = GetSharedModuleCatalogue();
    const std::string_view shortName = type.GetShortName();
    // Skips id 0 and the type's own builder, compared by address, so a type never clashes with
    // itself. If two builders share the short name "X", each one gets its long name.
    for (size_t tab = 0; tab < catalogue.GetTabCount(); ++tab)
        for (const uint8_t id : catalogue.GetTabTypes(tab))
            if (id != 0 && &catalogue.GetBuilder(id) != &type && shortName == catalogue.GetBuilder(id).GetShortName())
                return type.GetLongName();
    return std::string(shortName);
}
