// Making rasters for tests and comparing them, with readable output for them and for the geometry records.
#pragma once

#include "engine/core/raster.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iosfwd>

namespace pictarelle {

TMTC filledRaster(SSize size, uint32_t pixel);
TChannel filledChannel(SSize size, uint8_t value);

// The same seed gives the same pixels; alpha is random too.
TMTC randomRaster(SSize size, uint32_t seed = 1);
TChannel randomChannel(SSize size, uint32_t seed = 1);

// From rows of equal length, the top row first.
TMTC rasterOf(std::initializer_list<std::initializer_list<uint32_t>> rows);
TChannel channelOf(std::initializer_list<std::initializer_list<uint8_t>> rows);

// EXPECT_TRUE(samePixels(actual, expected)) tells how many pixels differ, and the first of them.
testing::AssertionResult samePixels(const TMTC& actual, const TMTC& expected);
testing::AssertionResult samePixels(const TChannel& actual, const TChannel& expected);

void PrintTo(const SPoint& point, std::ostream* out);
void PrintTo(const SPointF& point, std::ostream* out);
void PrintTo(const SSize& size, std::ostream* out);
void PrintTo(const SRect& rect, std::ostream* out);
void PrintTo(const SEdges& edges, std::ostream* out);

} // namespace pictarelle
