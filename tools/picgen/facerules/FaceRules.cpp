/*
 * Gathers the rule groups into one list, then runs every rule over a face and puts each rule's
 * name before its faults.
 */
#include "tools/picgen/facerules/FaceRules.h"

namespace facerules {

std::span<const FaceRule> FaceRules()
{
    // Built once on first call, so every caller gets the same rules in the same group order.
    static const std::vector<FaceRule> rules = [] {
        std::vector<FaceRule> all;
        for (const auto group : {NamingRules, WordingRules, JackLabelRules, ControlLabelRules, RowLabelRules,
                                 HeadingRules, ReadingRules, InkRules})
            all.insert(all.end(), group().begin(), group().end());
        return all;
    }();
    return rules;
}

Faults FaceFaults(const CFace& face)
{
    Faults all;
    for (const FaceRule& rule : FaceRules()) {
        Faults faults;
        rule.check(face, faults);
        for (const std::string& fault : faults)
            all.push_back(std::string(rule.name) + ": " + fault);
    }
    return all;
}

bool Marked(const FaceLabel& label, FaceLabelMark mark)
{
    return HasMark(label.marks, mark);
}

} // namespace facerules
