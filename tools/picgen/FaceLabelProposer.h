#pragma once

#include <cstddef>
#include <string>

class CBuildModule;

namespace picgen {

// Rows for the labels a new face has none for yet, for a person to copy into
// modules/facelabels and adjust: each control not named by a row or by its
// own caption, and each jack that shares direction and signal kind with
// another (numbered in the order of the type's table), labelled beside it in
// the first form and font that fit there.
// Nothing at build time uses it: the rows are the faces' labels.
std::string ProposeFaceLabels(const CBuildModule& type, size_t tab);

} // namespace picgen
