#pragma once

#include "platform/base/Geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace firsthour {

// A screen the desktop tests run Patchora on: a large one, and the small
// ones a laptop or a projector gives.
struct Screen {
    const char* geometry; // as Xvfb takes it
    platform::Rect rect;
};

inline void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.geometry;
}

// "1024x768", for test names and pictures.
inline std::string ScreenName(const Screen& screen)
{
    return std::to_string(screen.rect.right) + "x" + std::to_string(screen.rect.bottom);
}

inline std::string ScreenTestName(const ::testing::TestParamInfo<Screen>& info)
{
    return ScreenName(info.param);
}

inline const Screen kLargeScreen{"1280x1024x24", {0, 0, 1280, 1024}};
inline const Screen kMediumScreen{"1024x768x24", {0, 0, 1024, 768}};
inline const Screen kSmallScreen{"800x600x24", {0, 0, 800, 600}};

} // namespace firsthour
