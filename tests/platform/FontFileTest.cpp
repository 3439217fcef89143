#include "platform/graphics/Font.h"
#include "platform/graphics/detail/FontGlyph.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

bool IsFontFile(const std::string& path)
{
    for (const char* ending : {".ttf", ".otf", ".ttc", ".TTF", ".OTF", ".TTC"}) {
        const std::string e(ending);
        if (path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0)
            return true;
    }
    return false;
}

// How many times each font file is mapped into this process.
std::map<std::string, int> FontMappings()
{
    std::ifstream maps("/proc/self/maps");
    std::map<std::string, int> count;
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.find('/');
        if (slash != std::string::npos && IsFontFile(line.substr(slash)))
            ++count[line.substr(slash)];
    }
    return count;
}

// Every size of a face reads one mapping of its file: the sizes a program
// asks for do not each hold the whole file in its memory again.
TEST(FontFile, SizesOfAFaceShareOneMappingOfItsFile)
{
    for (const int cell : {11, 17, 23, 31}) {
        const auto font = platform::Font::Create({"Tahoma", cell});
        const platform::GlyphImage& glyph = font->Glyph('W');
        EXPECT_GT(glyph.width, 0) << cell;
        EXPECT_GT(glyph.advance, cell / 3) << cell;
    }
    const std::map<std::string, int> mappings = FontMappings();
    ASSERT_FALSE(mappings.empty());
    for (const auto& [path, count] : mappings)
        EXPECT_EQ(count, 1) << path;
}

} // namespace
