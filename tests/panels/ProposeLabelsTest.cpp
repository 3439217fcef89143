// proposelabels, the tool a person runs for a new face: the rows it prints,
// read back as a person copies them into modules/facelabels, give faces
// that keep every rule of a readable face.
#include "modules/facelabels/FaceLabelRows.h"
#include "panels/BuildModule.h"
#include "tests/panels/FaceTypes.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/facerules/FaceLabelProposer.h"
#include "tools/picgen/facerules/FaceRules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace {

using paneltest::TabType;

// What a program prints to its standard output.
std::string Output(const std::string& command)
{
    std::string output;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    std::array<char, 4096> buffer{};
    while (const size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) {
        output.append(buffer.data(), n);
    }
    return output;
}

// Rows as a person copies them: the texts they point into kept alive.
class CRows {
public:
    // The rows of proposelabels' output; "// ..." lines are left to a person.
    void Read(const std::string& output)
    {
        static const std::regex kRow(
            R"re(^ *\{"([^"]*)", (Control|Row|Step|Jack|Name), "([^"]*)", "([^"]*)", (Normal|Tiny), (-?\d+), (-?\d+)\},$)re");
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (line.find_first_not_of(' ') != std::string::npos &&
                line.substr(line.find_first_not_of(' ')).starts_with("//")) {
                continue;
            }
            if (!std::regex_match(line, m, kRow)) {
                ADD_FAILURE() << "not a row: " << line;
                continue;
            }
            static const std::map<std::string, FaceLabelOf> kOf = {{"Control", FaceLabelOf::Control},
                                                                   {"Row", FaceLabelOf::Row},
                                                                   {"Step", FaceLabelOf::Step},
                                                                   {"Jack", FaceLabelOf::Jack},
                                                                   {"Name", FaceLabelOf::Name}};
            std::string text = m[4];
            for (size_t at; (at = text.find("\\n")) != std::string::npos;) {
                text.replace(at, 2, "\n");
            }
            rows_.push_back({Keep(m[1]), kOf.at(m[2]), Keep(m[3]), Keep(text),
                             m[5] == "Tiny" ? FaceLabelFont::Tiny : FaceLabelFont::Normal, std::stoi(m[6]),
                             std::stoi(m[7])});
            ++read_;
        }
    }
    void Add(const FaceLabelRow& row) { rows_.push_back(row); }
    const std::vector<FaceLabelRow>& Rows() const { return rows_; }
    int ReadCount() const { return read_; }

private:
    std::string_view Keep(const std::string& text) { return texts_.emplace_back(text); }

    std::deque<std::string> texts_;
    std::vector<FaceLabelRow> rows_;
    int read_ = 0;
};

facerules::Faults FaultsOf(const TabType& t, std::span<const FaceLabelRow> rows)
{
    const picgen::CFaceLayout layout = picgen::PaintFace(*t.type, t.tab, rows);
    return facerules::FaceFaults(facerules::CFace(*t.type, layout));
}

// Every face as it is, named to proposelabels as its rows name it: it
// prints only what the rows leave unnamed, and each face with what it
// prints keeps every rule.
TEST(ProposeLabels, ItsRowsForEveryFaceKeepTheRules)
{
    std::string command = PROPOSELABELS_PATH;
    for (const TabType& t : paneltest::AllTabTypes()) {
        command += " '" + FaceLabelRowsName(*t.type) + "'";
    }
    const std::string output = Output(command);
    std::map<std::string, std::string> byType;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        static const std::regex kType(R"re(^ *(?:\{|// )"([^"]*)".*)re");
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, kType)) << "a line of no type's: " << line;
        byType[m[1]] += line + "\n";
    }
    for (const TabType& t : paneltest::AllTabTypes()) {
        SCOPED_TRACE(FaceLabelRowsName(*t.type));
        CRows rows;
        for (const FaceLabelRow& row : FaceLabelRowsOf(t.type->GetShortName(), t.type->GetLongName())) {
            rows.Add(row);
        }
        const std::string proposed = byType[FaceLabelRowsName(*t.type)];
        EXPECT_EQ(proposed, "") << "for a face whose rows name all it must";
        rows.Read(proposed);
        EXPECT_EQ(FaultsOf(t, rows.Rows()), facerules::Faults{}) << proposed;
    }
}

// A face whose controls' or jacks' rows are taken away: the rows proposed
// for them, read back, give a face with no fault but that of a name the
// tool said it found no spot for; and it finds spots for more than two in
// three of each shard's (five in six of all the faces' labels now). The
// faces go in shards, each a test of its own that a loaded machine runs
// well within a test's time: every kShards-th face, so each holds faces of
// every kind.
class ProposeLabelsShard : public ::testing::TestWithParam<size_t> {
public:
    static constexpr size_t kShards = 8;
};

TEST_P(ProposeLabelsShard, WhatItProposesForAFaceWithoutItsLabelsKeepsTheRules)
{
    int proposed = 0;
    int placed = 0;
    const std::vector<TabType> types = paneltest::AllTabTypes();
    for (const FaceLabelOf taken : {FaceLabelOf::Control, FaceLabelOf::Jack}) {
        for (size_t index = GetParam(); index < types.size(); index += kShards) {
            const TabType& t = types[index];
            SCOPED_TRACE(FaceLabelRowsName(*t.type));
            CRows rows;
            int takenAway = 0;
            for (const FaceLabelRow& row : FaceLabelRowsOf(t.type->GetShortName(), t.type->GetLongName())) {
                if (row.of == taken && !HasMark(row.marks, FaceLabelMark::Unprinted)) {
                    ++takenAway;
                } else {
                    rows.Add(row);
                }
            }
            if (takenAway == 0) {
                continue;
            }
            const facerules::Faults before = FaultsOf(t, rows.Rows());
            const std::string output = facerules::ProposeFaceLabels(*t.type, t.tab, rows.Rows());
            rows.Read(output);
            const facerules::Faults after = FaultsOf(t, rows.Rows());
            const std::set<std::string> known(before.begin(), before.end());
            for (const std::string& fault : after) {
                EXPECT_TRUE(known.contains(fault)) << fault << "\n" << output;
            }
            proposed += takenAway;
            placed += rows.ReadCount();
        }
    }
    EXPECT_GT(3 * placed, 2 * proposed) << placed << " of " << proposed << " labels placed";
    std::cout << "proposelabels placed " << placed << " of " << proposed << " labels taken away\n";
}

INSTANTIATE_TEST_SUITE_P(Faces, ProposeLabelsShard, ::testing::Range<size_t>(0, ProposeLabelsShard::kShards));

// Faces whose own rows keep every rule, their control or jack rows taken
// away: proposelabels finds a spot that keeps the rules for every label
// (X-Fade's "Balance" beside its amount's name, Compressor's names over its
// row of value boxes among its jacks).
TEST(ProposeLabels, FindsASpotForEveryLabelWhereTheFacesOwnRowsShowThereIsOne)
{
    for (const std::string_view name : {"X-Fade", "Compressor"}) {
        for (const FaceLabelOf taken : {FaceLabelOf::Control, FaceLabelOf::Jack}) {
            SCOPED_TRACE(std::string(name) + (taken == FaceLabelOf::Control ? " controls" : " jacks"));
            const TabType t = paneltest::TabTypeByRowsName(name);
            CRows rows;
            for (const FaceLabelRow& row : FaceLabelRowsOf(t.type->GetShortName(), t.type->GetLongName())) {
                if (row.of != taken || HasMark(row.marks, FaceLabelMark::Unprinted)) {
                    rows.Add(row);
                }
            }
            const std::string output = facerules::ProposeFaceLabels(*t.type, t.tab, rows.Rows());
            EXPECT_EQ(output.find("no spot"), std::string::npos) << output;
            rows.Read(output);
            EXPECT_EQ(FaultsOf(t, rows.Rows()), facerules::Faults{}) << output;
        }
    }
}

// A row marks a label unprinted only where its face has no spot for it: the
// mark taken away, proposelabels finds no spot that keeps the rules (as it
// found one for EventSeq's "Out A" over its jack once the legend over the
// Output buttons stood off).
TEST(ProposeLabels, FindsNoSpotForALabelItsRowMarksUnprinted)
{
    for (const TabType& t : paneltest::AllTabTypes()) {
        CRows rows;
        int unprinted = 0;
        for (const FaceLabelRow& row : FaceLabelRowsOf(t.type->GetShortName(), t.type->GetLongName())) {
            if (HasMark(row.marks, FaceLabelMark::Unprinted)) {
                ++unprinted;
            } else {
                rows.Add(row);
            }
        }
        if (unprinted == 0) {
            continue;
        }
        SCOPED_TRACE(FaceLabelRowsName(*t.type));
        CRows proposed;
        const std::string output = facerules::ProposeFaceLabels(*t.type, t.tab, rows.Rows());
        proposed.Read(output);
        EXPECT_EQ(proposed.ReadCount(), 0) << output;
    }
}

} // namespace
