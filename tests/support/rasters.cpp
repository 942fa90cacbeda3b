/*
 * Makes rasters for tests, filled, random or written out row by row, and compares them pixel by
 * pixel. Images and channels share the templates in the unnamed namespace, and the public
 * functions only choose the type. A comparison gives a GoogleTest result that carries its own
 * message, in which sizes and points are printed by the PrintTo functions at the end.
 */
#include "support/rasters.h"

#include <iomanip>
#include <random>
#include <sstream>

namespace pictarelle {
namespace {

template <class Raster> Raster filled(SSize size, uint32_t value) {
    Raster raster(size);
    raster.fillRect(raster.getBounds(), value);
    return raster;
}

template <class Raster> Raster randomized(SSize size, uint32_t seed) {
    Raster raster(size);
    std::mt19937 generator(seed);
    // Uses the generator's raw numbers, one for each pixel, as a standard distribution could
    // differ between libraries. A channel keeps the low 8 bits of each.
    for (auto& pixel : raster.pixels()) pixel = generator();
    return raster;
}

template <class Raster, class Pixel> Raster fromRows(std::initializer_list<std::initializer_list<Pixel>> rows) {
    // The first row sets the width, so there has to be at least one.
    Raster raster(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int y = 0;
    for (const auto& row : rows) {
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        // After an uneven row the copy goes on, cut to the width of the first.
        EXPECT_EQ(row.size(), rows.begin()->size()) << "row " << y;
        std::copy_n(row.begin(), std::min(row.size(), rows.begin()->size()), raster.row(y++).begin());
    }
    return raster;
}

std::string describe(uint8_t byte) {
    return std::to_string(byte);
}

std::string describe(uint32_t pixel) {
    std::ostringstream text;
    // setw affects just the next output, so the prefix stays outside the padding: 255 becomes
    // 0x000000FF.
    text << "0x" << std::hex << std::uppercase << std::setfill('0') << std::setw(8) << pixel;
    return text.str();
}

template <class Raster> testing::AssertionResult compare(const Raster& actual, const Raster& expected) {
    // Comes first, because the loops below read both rasters at the coordinates of `actual`.
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "the size is " << testing::PrintToString(actual.size()) << ", not "
                                           << testing::PrintToString(expected.size());
    int differing = 0;
    SPoint first;
    // Goes row by row, and the counter is still 0 only at the first difference, so `first` is the
    // topmost one, and the leftmost in its row.
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.getPixel(x, y) != expected.getPixel(x, y) && differing++ == 0) first = {x, y};
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ; " << testing::PrintToString(first) << " is "
                                       << describe(actual.getPixel(first.x, first.y)) << ", not "
                                       << describe(expected.getPixel(first.x, first.y));
}

} // namespace

TMTC filledRaster(SSize size, uint32_t pixel) {
    return filled<TMTC>(size, pixel);
}

TChannel filledChannel(SSize size, uint8_t value) {
    return filled<TChannel>(size, value);
}

TMTC randomRaster(SSize size, uint32_t seed) {
    return randomized<TMTC>(size, seed);
}

TChannel randomChannel(SSize size, uint32_t seed) {
    return randomized<TChannel>(size, seed);
}

TMTC rasterOf(std::initializer_list<std::initializer_list<uint32_t>> rows) {
    return fromRows<TMTC>(rows);
}

TChannel channelOf(std::initializer_list<std::initializer_list<uint8_t>> rows) {
    return fromRows<TChannel>(rows);
}

testing::AssertionResult samePixels(const TMTC& actual, const TMTC& expected) {
    return compare(actual, expected);
}

testing::AssertionResult samePixels(const TChannel& actual, const TChannel& expected) {
    return compare(actual, expected);
}

// GoogleTest finds these by argument-dependent lookup, so they have to stay in the namespace of
// the types they print.
void PrintTo(const SPoint& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

void PrintTo(const SPointF& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

void PrintTo(const SSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

void PrintTo(const SRect& rect, std::ostream* out) {
    *out << rect.width << " x " << rect.height << " at (" << rect.left << ", " << rect.top << ')';
}

void PrintTo(const SEdges& edges, std::ostream* out) {
    *out << '(' << edges.left << ", " << edges.top << ") to (" << edges.right << ", " << edges.bottom << ')';
}

} // namespace pictarelle
