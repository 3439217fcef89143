#include "modules/facelabels/FaceLabelRows.h"

std::vector<FaceLabelRow> FaceLabelRowsOf(std::string_view shortName, std::string_view longName)
{
    std::vector<FaceLabelRow> rows;
    for (const auto tab : {InOutFaceLabels, OscFaceLabels, LfoFaceLabels, EnvFaceLabels, FilterFaceLabels,
                           MixerFaceLabels, AudioFaceLabels, CtrlFaceLabels, LogicFaceLabels, SeqFaceLabels})
        for (const FaceLabelRow& row : tab())
            if (row.type == shortName || row.type == longName)
                rows.push_back(row);
    return rows;
}
