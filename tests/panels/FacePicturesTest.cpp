// The module faces as the generator draws them, before compression: their
// sizes, the plain grey under every item and in the title strip, and every
// face held to each rule of a readable face (tools/picgen/facerules), the
// rules of where the labels' ink lies among them, one test a rule, twin
// faces to each other.
#include "modules/ModuleCatalogueContent.h"
#include "panels/BuildModule.h"
#include "panels/ModuleCatalogue.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/PictureColours.h"
#include "tools/picgen/PictureSet.h"
#include "tools/picgen/facerules/FaceRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using facerules::FaceRule;
using picgen::FaceRect;

const std::vector<picgen::FacePicture>& Faces()
{
    static const auto faces = std::make_unique<std::vector<picgen::FacePicture>>(picgen::MakeFaces());
    return *faces;
}

const CBuildModule& TypeOf(const picgen::FacePicture& face)
{
    return GetSharedModuleCatalogue().GetBuilder(static_cast<uint8_t>(face.typeId));
}

TEST(FacePictures, OneFaceOfItsHeightPerTypeEachWithItsOwnPicture)
{
    ASSERT_EQ(Faces().size(), 109u);
    std::set<int> jpegs;
    for (const auto& face : Faces()) {
        const CBuildModule& type = TypeOf(face);
        SCOPED_TRACE(type.GetShortName());
        EXPECT_EQ(face.layout.picture.Width(), 250);
        EXPECT_EQ(face.layout.picture.Height(), 15 * type.GetHeight() - 6);
        EXPECT_TRUE(jpegs.insert(face.jpegId).second) << "face " << face.jpegId << " twice";
    }
}

// Knob masks, LEDs and jacks are drawn over the face and assume the panel
// grey beneath them; the panel shows the module's name in the title strip.
TEST(FacePictures, TheFaceIsPanelGreyUnderEveryItemAndInTheTitleStrip)
{
    for (const auto& face : Faces()) {
        SCOPED_TRACE(TypeOf(face).GetShortName());
        const picgen::CRaster& p = face.layout.picture;
        std::vector<FaceRect> plain = face.layout.itemFrames;
        plain.push_back(picgen::kTitleStrip);
        int wrong = 0;
        for (const FaceRect& f : plain) {
            for (int y = std::max(f.y, 0); y < std::min(f.Bottom(), p.Height()); ++y) {
                for (int x = std::max(f.x, 0); x < std::min(f.Right(), p.Width()); ++x) {
                    wrong += p.At(x, y) != picgen::kPanelGrey;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

class FaceRuleTest : public ::testing::TestWithParam<FaceRule> { };

TEST_P(FaceRuleTest, HoldsOnEveryFace)
{
    for (const picgen::FacePicture& picture : Faces()) {
        const facerules::CFace face(TypeOf(picture), picture.layout);
        facerules::Faults faults;
        GetParam().check(face, faults);
        for (const std::string& fault : faults) {
            ADD_FAILURE() << TypeOf(picture).GetShortName() << ": " << fault;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FaceRules, FaceRuleTest, ::testing::ValuesIn(facerules::FaceRules()),
                         [](const ::testing::TestParamInfo<FaceRule>& info) { return std::string(info.param.name); });

// Twin faces (Compressor and Expander, LevMult and LevAdd, Clip and
// WaveWrap, the slave LFOs) name their controls and jacks that stand alike
// alike.
TEST(FacePictures, TwinFacesNameTheirControlsAndJacksAlike)
{
    std::vector<facerules::CFace> faces;
    for (const picgen::FacePicture& picture : Faces()) {
        faces.emplace_back(TypeOf(picture), picture.layout);
    }
    int twins = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        for (size_t j = i + 1; j < faces.size(); ++j) {
            const facerules::CFace& a = faces[i];
            const facerules::CFace& b = faces[j];
            if (!facerules::AreTwins(a, b)) {
                continue;
            }
            ++twins;
            for (const std::string& fault : facerules::TwinFaults(a, b)) {
                ADD_FAILURE() << a.Type().GetShortName() << " and " << b.Type().GetShortName() << ": " << fault;
            }
        }
    }
    EXPECT_GT(twins, 0);
}

} // namespace
