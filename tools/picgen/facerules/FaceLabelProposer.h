#pragma once

#include "modules/facelabels/FaceLabelRows.h"

#include <cstddef>
#include <span>
#include <string>

class CBuildModule;

namespace facerules {

// Rows for the labels a face has none for yet, for a person to copy into
// modules/facelabels and adjust: each control not named by a row or by its
// own caption (a button showing its initial alone wants its name), and each
// jack whose word or number the face must print, labelled by it in the
// first form and font that has a spot, the spots by what it names tried
// nearest first: the first where the face, the label drawn, keeps every rule
// of a readable face it kept without it. Where no spot keeps them, a comment
// line says so, for a person to place that label and mark its row. Nothing
// at build time uses it: the rows are the faces' labels.
std::string ProposeFaceLabels(const CBuildModule& type, size_t tab);
// The same for the face these rows give the type.
std::string ProposeFaceLabels(const CBuildModule& type, size_t tab, std::span<const FaceLabelRow> rows);

} // namespace facerules
