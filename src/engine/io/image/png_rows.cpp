/*
 * Undoes PNG's row filters and turns the restored bytes into 32-bit ARGB pixels, one row a call. A
 * row first goes through `unfilterRow`, in place and against the restored row above it, then
 * through `pngRowToPixels` with the colours that `pngColors` prepared for the whole image. The
 * filter code is picked by bytes per pixel, with an SSE2 path for three or more, and the
 * conversion by colour type and depth. No state is kept between calls, so several threads may
 * convert rows at once, but unfiltering must run from the top row down.
 */
#include "engine/io/image/png_rows.h"

#include "engine/core/pixel.h"
#include "engine/core/vectorize.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pictarelle {
namespace {

// The values are the filter bytes of the PNG format, so the order is fixed; `kFilterCount` is the
// first invalid one.
enum ePngFilter : uint8_t { kNone, kSub, kUp, kAverage, kPaeth, kFilterCount };

constexpr uint8_t kOpaque = 0xFF;

// A step known when compiling lets each pixel's bytes be worked at once. Steps are 1 to 8.
template <int kStep>
void unfilterWithStep(uint8_t filter, uint8_t* __restrict row, const uint8_t* __restrict above, size_t count) {
    // The first pixel has no left neighbour, so its bytes are handled apart; the minimum keeps a
    // row shorter than one step within bounds.
    const size_t first = std::min<size_t>(kStep, count);
    switch (filter) {
    case kSub:
        // Reads bytes that this loop has already restored, so it must run left to right. Sums wrap
        // at 256: 200 + 100 gives 44.
        for (size_t i = kStep; i < count; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - kStep]);
        break;
    case kUp:
        for (size_t i = 0; i < count; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
        break;
    case kAverage:
        for (size_t i = 0; i < first; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i] / 2);
        // The sum is made as an int, so it keeps its ninth bit: (255 + 253) / 2 is 254.
        for (size_t i = kStep; i < count; ++i) row[i] = static_cast<uint8_t>(row[i] + (row[i - kStep] + above[i]) / 2);
        break;
    case kPaeth:
        // With nothing to the left the predictor is the byte above.
        for (size_t i = 0; i < first; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
        for (size_t i = kStep; i < count; ++i)
            row[i] = static_cast<uint8_t>(row[i] + paethPredictor(row[i - kStep], above[i], above[i - kStep]));
        break;
    default: break;
    }
}

#ifdef __SSE2__
// Sub, Average and Paeth carry each pixel on to the next, so of a pixel of 3 to 8 bytes all its bytes are worked at
// once in one register, as bytes for the first two and as 16-bit lanes for Paeth. Eight bytes are read and written at
// a time; those past the pixel are written back as they were, where the row has room for them.
__m128i absolute16(__m128i value) {
    // SSE2 has no 16-bit absolute value, so the larger of the value and its negation is taken: -5
    // and 5 give 5.
    return _mm_max_epi16(value, _mm_sub_epi16(_mm_setzero_si128(), value));
}

// Where `mask` is set, `set`; elsewhere `clear`.
__m128i choose(__m128i mask, __m128i set, __m128i clear) {
    // Works bit by bit, so each lane of `mask` must be all ones or all zeros, as the comparisons
    // make them.
    return _mm_or_si128(_mm_and_si128(mask, set), _mm_andnot_si128(mask, clear));
}

// Gives the predicted bytes of one pixel. Whatever is neither Sub nor Average is treated as Paeth,
// so the caller must keep None and Up away. `corner` is used by Paeth alone and carries the
// widened pixel above from one call to the next.
template <int kStep>
[[gnu::always_inline]] inline __m128i predictNext(uint8_t filter, __m128i left, __m128i up, __m128i& corner) {
    const __m128i zero = _mm_setzero_si128();
    if (filter == kSub) return left;
    if (filter == kAverage) {
        // The rounded-up mean of the bytes, less the bit that the rounding added.
        const __m128i one = _mm_set1_epi8(1);
        // For 3 and 4 the rounded mean is 4; their lowest bits differ, so 1 comes off and 3 is
        // left, as (3 + 4) / 2 gives.
        return _mm_sub_epi8(_mm_avg_epu8(left, up), _mm_and_si128(_mm_xor_si128(left, up), one));
    }
    // Widened to 16 bits because the differences below are signed and can reach 510 in size.
    const __m128i upWide = _mm_unpacklo_epi8(up, zero), leftWide = _mm_unpacklo_epi8(left, zero);
    const __m128i fromUp = _mm_sub_epi16(upWide, corner), fromLeft = _mm_sub_epi16(leftWide, corner);
    // The estimate is left + up - corner, so its distance to left is |up - corner| and to up |left
    // - corner|. With left 10, up 20 and corner 12 the distances are 8, 2 and 6 to the corner, and
    // up is chosen.
    const __m128i toLeft = absolute16(fromUp), toUp = absolute16(fromLeft),
                  toCorner = absolute16(_mm_add_epi16(fromUp, fromLeft));
    // The comparisons are strict, so a tie goes to left first, then up, then the corner, the order
    // PNG demands.
    const __m128i notLeft = _mm_or_si128(_mm_cmpgt_epi16(toLeft, toUp), _mm_cmpgt_epi16(toLeft, toCorner));
    const __m128i upOrCorner = choose(_mm_cmpgt_epi16(toUp, toCorner), corner, upWide);
    // Only now, after its last use: the pixel above this one is the upper left of the next.
    corner = upWide;
    return _mm_packus_epi16(choose(notLeft, upOrCorner, leftWide), zero);
}

// `count` must be a multiple of `kStep`, since the last loop copies whole pixels.
template <int kStep> void unfilterWholePixels(uint8_t filter, uint8_t* row, const uint8_t* above, size_t count) {
    constexpr size_t kRead = 8;
    // Ones in the pixel's own bytes: for a step of 3 the shift is 40, which leaves the lowest
    // three bytes.
    const __m128i pixelBytes = _mm_cvtsi64_si128(static_cast<int64_t>(~uint64_t{0} >> (64 - 8 * kStep)));
    // Zeros stand for the missing left neighbours, which makes the first pixel come out right
    // without code of its own: Paeth then picks the byte above.
    __m128i left = _mm_setzero_si128(), corner = _mm_setzero_si128();
    size_t i = 0;
    // The next pixel is read before this one is written, which it overlaps: a read of bytes just written in part
    // would wait for the write.
    if (kStep + kRead <= count) {
        __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row));
        // The bound covers the read of the following pixel's eight bytes. With 30 bytes and a step
        // of 3 the last round is at 18, and the three pixels from 21 on go to the loop below.
        for (; i + kStep + kRead <= count; i += kStep) {
            const __m128i up = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(above + i));
            const __m128i predicted = _mm_and_si128(predictNext<kStep>(filter, left, up, corner), pixelBytes);
            // The prediction is masked to the pixel, so the bytes past it keep their filtered
            // values and the store below puts them back unchanged.
            left = _mm_add_epi8(bytes, predicted);
            bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + i + kStep));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(row + i), left);
        }
    }
    // Goes on with the same `left` and `corner`, but copies exactly one pixel at a time, so
    // nothing past the row's end is touched.
    for (; i < count; i += kStep) {
        uint64_t upBytes = 0, rowBytes = 0;
        std::memcpy(&upBytes, above + i, kStep);
        std::memcpy(&rowBytes, row + i, kStep);
        const __m128i up = _mm_cvtsi64_si128(static_cast<int64_t>(upBytes));
        const __m128i predicted = _mm_and_si128(predictNext<kStep>(filter, left, up, corner), pixelBytes);
        left = _mm_add_epi8(_mm_cvtsi64_si128(static_cast<int64_t>(rowBytes)), predicted);
        rowBytes = static_cast<uint64_t>(_mm_cvtsi128_si64(left));
        std::memcpy(row + i, &rowBytes, kStep);
    }
}
#endif

template <int kStep> void unfilterRowOf(uint8_t filter, uint8_t* row, const uint8_t* above, size_t count) {
#ifdef __SSE2__
    // Rows of whole pixels only, which those of 3 bytes a pixel or more always are.
    if constexpr (kStep >= 3)
        if (filter != kUp && filter != kNone && count % kStep == 0)
            return unfilterWholePixels<kStep>(filter, row, above, count);
#endif
    // Also takes Up, where no byte depends on its neighbour, and None, which leaves the row as it
    // is.
    unfilterWithStep<kStep>(filter, row, above, count);
}

using TUnfilter = void (*)(uint8_t, uint8_t*, const uint8_t*, size_t);
// Indexed by step - 1. The widest PNG pixel, four samples of 16 bits, has 8 bytes.
constexpr TUnfilter kUnfilters[] = {&unfilterRowOf<1>, &unfilterRowOf<2>, &unfilterRowOf<3>, &unfilterRowOf<4>,
                                    &unfilterRowOf<5>, &unfilterRowOf<6>, &unfilterRowOf<7>, &unfilterRowOf<8>};

// libpng's narrowing of 16-bit samples, the nearest 8-bit value: v * 255 / 65535 rounded, which is never a tie.
constexpr uint8_t narrow(uint16_t sample) {
    // 65535 / 255 is 257, and adding 128 rounds: 128 gives 0, 129 gives 1 and 65535 gives 255.
    return static_cast<uint8_t>((sample + 128u) / 257u);
}

// PNG stores the high byte first: 0x12, 0x34 is 0x1234.
uint16_t sample16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

uint32_t greyPixel(uint8_t alpha, uint8_t grey) {
    return makeArgb(alpha, grey, grey, grey);
}

// Greys and palette indices of up to 8 bits, the leftmost sample in the highest bits of its byte.
template <int kDepth>
PICTARELLE_VECTORIZE void unpackThroughTable(const uint32_t* __restrict table, const uint8_t* __restrict row,
                                             uint32_t* __restrict pixels, size_t count) {
    constexpr int kPerByte = 8 / kDepth;
    constexpr unsigned kMask = (1u << kDepth) - 1;
    for (size_t x = 0; x < count; ++x) {
        // At depth 2, pixel 5 is the second of its byte: the shift is 8 - 2 * 2 = 4, applied to
        // byte 5 / 4 = 1.
        const int shift = 8 - kDepth * (static_cast<int>(x % kPerByte) + 1);
        pixels[x] = table[(row[x / kPerByte] >> shift) & kMask];
    }
}

template <int kChannels>
PICTARELLE_VECTORIZE void colours8(const uint8_t* __restrict row, uint32_t* __restrict pixels, size_t count, bool keyed,
                                   std::array<uint8_t, 3> key) {
    for (size_t x = 0; x < count; ++x, row += kChannels) {
        uint8_t alpha = kOpaque;
        if constexpr (kChannels == 4)
            alpha = row[3];
        else if (keyed && row[0] == key[0] && row[1] == key[1] && row[2] == key[2])
            alpha = 0;
        pixels[x] = makeArgb(alpha, row[0], row[1], row[2]);
    }
}

template <int kChannels>
PICTARELLE_VECTORIZE void colours16(const uint8_t* __restrict row, uint32_t* __restrict pixels, size_t count,
                                    bool keyed, std::array<uint16_t, 3> key) {
    for (size_t x = 0; x < count; ++x, row += 2 * kChannels) {
        // The key is compared with the full samples, before narrowing: 0x1234 and 0x1235 both
        // narrow to 18, yet only an exact match is transparent.
        const uint16_t red = sample16(row), green = sample16(row + 2), blue = sample16(row + 4);
        uint8_t alpha = kOpaque;
        if constexpr (kChannels == 4)
            alpha = narrow(sample16(row + 6));
        else if (keyed && red == key[0] && green == key[1] && blue == key[2])
            alpha = 0;
        pixels[x] = makeArgb(alpha, narrow(red), narrow(green), narrow(blue));
    }
}

} // namespace

// A palette image has one channel, the index; its colours come from the table.
int SPngRowLayout::channels() const {
    switch (color) {
    case ePngColor::Rgb: return 3;
    case ePngColor::GreyAlpha: return 2;
    case ePngColor::Rgba: return 4;
    default: return 1;
    }
}

// Transparency goes into the table where there is one, so that the table lookup needs no test for
// it; otherwise the key is handed on for `pngRowToPixels` to compare.
SPngColors pngColors(const SPngRowLayout& layout, std::span<const std::array<uint8_t, 3>> palette,
                     ByteSpan paletteAlpha, const std::optional<std::array<uint16_t, 3>>& transparent) {
    SPngColors colors;
    if (layout.color == ePngColor::Palette) {
        // Fills the whole table, so that an index past the palette's end gives black and not a
        // read out of bounds. The alphas may be fewer than the colours; the rest are opaque.
        for (size_t index = 0; index < colors.bySample.size(); ++index) {
            const uint8_t alpha = index < paletteAlpha.size() ? paletteAlpha[index] : kOpaque;
            const std::array<uint8_t, 3> entry = index < palette.size() ? palette[index] : std::array<uint8_t, 3>{};
            colors.bySample[index] = makeArgb(alpha, entry[0], entry[1], entry[2]);
        }
    } else if (layout.color == ePngColor::Grey && layout.depth <= 8) {
        // At depth 4 this is 15, and 255 / 15 = 17 spreads the samples evenly: 9 becomes 153. The
        // division is exact for depths 1, 2, 4 and 8.
        const unsigned largest = (1u << layout.depth) - 1;
        const std::optional<unsigned> clear =
            transparent ? std::optional<unsigned>((*transparent)[0] & largest) : std::nullopt;
        for (unsigned sample = 0; sample <= largest; ++sample)
            colors.bySample[sample] =
                greyPixel(sample == clear ? 0 : kOpaque, static_cast<uint8_t>(sample * (kOpaque / largest)));
    } else {
        colors.transparent = transparent;
    }
    return colors;
}

// `step` must be 1 to 8 and `above` at least as long as `row`, zeros for the first row. The two
// must not overlap. An unknown filter leaves the row untouched.
bool unfilterRow(uint8_t filter, std::span<uint8_t> row, ByteSpan above, int step) {
    if (filter >= kFilterCount) return false;
    kUnfilters[step - 1](filter, row.data(), above.data(), row.size());
    return true;
}

// The number of pixels is taken from `pixels`; `row` must hold enough bytes for them, without the
// filter's byte, as its length is not looked at.
void pngRowToPixels(const SPngRowLayout& layout, const SPngColors& colors, ByteSpan row, std::span<uint32_t> pixels) {
    const uint8_t* bytes = row.data();
    uint32_t* out = pixels.data();
    const size_t count = pixels.size();
    const bool keyed = colors.transparent.has_value();
    const std::array<uint16_t, 3> key = colors.transparent.value_or(std::array<uint16_t, 3>{});
    // Keys are kept as 16 bits; samples of 8 bits are compared with the low byte alone.
    const auto lowBytes = [&] {
        return std::array<uint8_t, 3>{static_cast<uint8_t>(key[0]), static_cast<uint8_t>(key[1]),
                                      static_cast<uint8_t>(key[2])};
    };
    const uint32_t* table = colors.bySample.data();
    switch (layout.color) {
    case ePngColor::Grey:
    case ePngColor::Palette:
        switch (layout.depth) {
        case 1: return unpackThroughTable<1>(table, bytes, out, count);
        case 2: return unpackThroughTable<2>(table, bytes, out, count);
        case 4: return unpackThroughTable<4>(table, bytes, out, count);
        case 8: return unpackThroughTable<8>(table, bytes, out, count);
        default:
            // Samples of 16 bits would need too large a table, so the key is tested here for each
            // pixel.
            for (size_t x = 0; x < count; ++x) {
                const uint16_t grey = sample16(bytes + 2 * x);
                out[x] = greyPixel(keyed && grey == key[0] ? 0 : kOpaque, narrow(grey));
            }
            return;
        }
    case ePngColor::GreyAlpha:
        for (size_t x = 0; x < count; ++x)
            out[x] = layout.depth == 8
                         ? greyPixel(bytes[2 * x + 1], bytes[2 * x])
                         : greyPixel(narrow(sample16(bytes + 4 * x + 2)), narrow(sample16(bytes + 4 * x)));
        return;
    case ePngColor::Rgb:
        return layout.depth == 8 ? colours8<3>(bytes, out, count, keyed, lowBytes())
                                 : colours16<3>(bytes, out, count, keyed, key);
    case ePngColor::Rgba:
        // These pixels bring their own alpha, so no key applies.
        return layout.depth == 8 ? colours8<4>(bytes, out, count, false, {})
                                 : colours16<4>(bytes, out, count, false, {});
    }
}

} // namespace pictarelle
