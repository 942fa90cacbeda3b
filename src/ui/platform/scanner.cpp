/*
 * Drives a scanner through SANE, from listing devices to handing over a finished raster. Opening a
 * source reads its modes and resolutions, which the setters then change on the same open device. A
 * scan starts one frame at a time, reads that frame whole into memory and merges it into the
 * image, until the device marks a frame as the last. A SANE status that is not handled on the spot
 * becomes a CScanError through one check function.
 */
#include "ui/platform/scanner.h"

#include <QScopeGuard>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cstring>
#include <new>

namespace pictarelle {
namespace {

// Offered by a device that takes any resolution within a range.
constexpr std::array kUsualResolutions{50, 75, 100, 150, 200, 300, 400, 600, 1200};

void check(SANE_Status status) {
    if (status != SANE_STATUS_GOOD) throw CScanError(sane_strstatus(status));
}

struct SOption {
    SANE_Int number;
    const SANE_Option_Descriptor* descriptor;

    // A fixed-point option carries 300 dpi as 300 * 65536 = 19660800, an integer one as plain 300.
    int toDpi(SANE_Word word) const { return descriptor->type == SANE_TYPE_FIXED ? fixToInt(word) : word; }
    SANE_Word fromDpi(int dpi) const { return descriptor->type == SANE_TYPE_FIXED ? intToFix(dpi) : dpi; }
};

std::optional<SOption> findOption(SANE_Handle device, std::string_view name) {
    // Option 0 holds the number of options, so the search starts at 1. It ends at the null
    // descriptor after the last one.
    for (SANE_Int number = 1; const auto* option = sane_get_option_descriptor(device, number); ++number)
        if (option->name && name == option->name && SANE_OPTION_IS_ACTIVE(option->cap) &&
            SANE_OPTION_IS_SETTABLE(option->cap))
            return SOption{number, option};
    return std::nullopt;
}

std::optional<SOption> modeOption(SANE_Handle device) {
    const std::optional<SOption> option = findOption(device, SANE_NAME_SCAN_MODE);
    return option && option->descriptor->constraint_type == SANE_CONSTRAINT_STRING_LIST ? option : std::nullopt;
}

std::optional<SOption> resolutionOption(SANE_Handle device) {
    const std::optional<SOption> option = findOption(device, SANE_NAME_SCAN_RESOLUTION);
    // Callers pass the address of a single SANE_Word, and an option of a larger size would be
    // written past its end.
    return option && option->descriptor->size == sizeof(SANE_Word) ? option : std::nullopt;
}

void readModes(SANE_Handle device, const SOption& option, SScanChoices& choices) {
    for (const SANE_String_Const* mode = option.descriptor->constraint.string_list; *mode; ++mode)
        choices.modes << *mode;
    // The extra byte stays zero, so the text ends even if the device fills the whole size.
    std::vector<char> current(option.descriptor->size + 1);
    check(sane_control_option(device, option.number, SANE_ACTION_GET_VALUE, current.data(), nullptr));
    choices.mode = current.data();
}

void readResolutions(SANE_Handle device, const SOption& option, SScanChoices& choices) {
    SANE_Word current = 0;
    check(sane_control_option(device, option.number, SANE_ACTION_GET_VALUE, &current, nullptr));
    choices.resolution = option.toDpi(current);

    std::vector<int>& offered = choices.resolutions;
    const auto& constraint = option.descriptor->constraint;
    if (option.descriptor->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        // The first word is the count of those that follow: {3, 75, 150, 300} offers 75, 150 and
        // 300.
        for (const SANE_Word word : std::span(constraint.word_list + 1, constraint.word_list[0]))
            offered.push_back(option.toDpi(word));
    } else if (option.descriptor->constraint_type == SANE_CONSTRAINT_RANGE) {
        for (const int dpi : kUsualResolutions)
            if (inRange(option.fromDpi(dpi), constraint.range->min, constraint.range->max)) offered.push_back(dpi);
    }
    // The current value is offered even when the constraint does not yield it: with a range, 240
    // ends up between 200 and 300. Without a list or range it is the only choice.
    if (std::ranges::count(offered, choices.resolution) == 0) offered.push_back(choices.resolution);
    std::ranges::sort(offered);
}

// One pass of the scanner over the page: every colour, or one of three.
class CFrame {
public:
    // Needs a successful sane_start before it, and returns only once the device reports the end of
    // the frame.
    CFrame(SANE_Handle device, SSize limit, const std::function<void(int)>& progress) {
        check(sane_get_parameters(device, &m_layout));
        const bool known =
            m_layout.format <= SANE_FRAME_BLUE && (m_layout.depth == 1 || m_layout.depth == 8 || m_layout.depth == 16);
        // A line may be padded, but one shorter than its pixels need would make sample() read past
        // its end.
        if (!known || m_layout.pixels_per_line <= 0 || bytesFor(m_layout.pixels_per_line) > m_layout.bytes_per_line)
            check(SANE_STATUS_UNSUPPORTED);
        m_width = std::min(m_layout.pixels_per_line, limit.width);

        // A hand scanner does not know how many lines it will give.
        std::vector<SANE_Byte> line(m_layout.bytes_per_line);
        // Lines beyond the limit are still read, though not kept, because the next frame can start
        // only after this one has ended. A count of lines that is unknown is not positive, and
        // then no progress is reported.
        for (int count = 1; readLine(device, line); ++count) {
            if (count <= limit.height) m_lines.emplace_back(line.begin(), line.begin() + bytesFor(m_width));
            if (m_layout.lines > 0) progress(static_cast<int>(int64_t{count} * 100 / m_layout.lines));
        }
    }

    bool isLast() const { return m_layout.last_frame; }
    SSize size() const { return {m_width, static_cast<int>(m_lines.size())}; }

    void addTo(TMTC& image) const {
        // Frames are merged by OR, so the image must start as zeros. Red 0xFF0000, green 0x00FF00
        // and blue 0x0000FF add up to white.
        for (int y = 0; y < std::min(image.height(), size().height); ++y)
            for (int x = 0; x < std::min(image.width(), m_width); ++x)
                *image.pixelAddress(x, y) |= kAlphaMask | colorAt(m_lines[y], x);
    }

private:
    int samplesPerPixel() const { return m_layout.format == SANE_FRAME_RGB ? 3 : 1; }
    // Rounds up to whole bytes: 10 grey pixels of one bit take (10 + 7) / 8 = 2.
    int64_t bytesFor(int pixels) const { return (int64_t{pixels} * samplesPerPixel() * m_layout.depth + 7) / 8; }

    static bool readLine(SANE_Handle device, std::span<SANE_Byte> rest) {
        // sane_read may deliver less than was asked for, so it is called until the line is full. A
        // line broken off by the end of the frame is dropped.
        while (!rest.empty()) {
            SANE_Int length = 0;
            const SANE_Status status = sane_read(device, rest.data(), static_cast<SANE_Int>(rest.size()), &length);
            if (status == SANE_STATUS_EOF) return false;
            check(status);
            rest = rest.subspan(length);
        }
        return true;
    }

    uint8_t sample(std::span<const SANE_Byte> line, int x, int channel) const {
        const int index = x * samplesPerPixel() + channel;
        if (m_layout.depth == 8) return line[index];
        if (m_layout.depth == 16) {
            uint16_t wide = 0;
            // Samples of 16 bits come in the machine's own byte order, and the upper half is kept:
            // 0xABCD becomes 0xAB.
            std::memcpy(&wide, &line[index * sizeof wide], sizeof wide);
            return wide >> 8;
        }
        // Single bits lie eight pixels to a byte, and only in a grey image does a set bit mean dark.
        const size_t byte = std::min<size_t>(x / 8 * samplesPerPixel() + channel, line.size() - 1);
        // The leftmost pixel is the highest bit: in a grey line, x = 9 is bit 0x40 of byte 1.
        const bool set = (line[byte] << x % 8) & 0x80;
        return set == (m_layout.format == SANE_FRAME_GRAY) ? 0 : 255;
    }

    uint32_t colorAt(std::span<const SANE_Byte> line, int x) const {
        const uint8_t first = sample(line, x, 0);
        switch (m_layout.format) {
        case SANE_FRAME_RGB: return makeRgb(first, sample(line, x, 1), sample(line, x, 2));
        case SANE_FRAME_RED: return makeRgb(first, 0, 0);
        case SANE_FRAME_GREEN: return makeRgb(0, first, 0);
        case SANE_FRAME_BLUE: return makeRgb(0, 0, first);
        default: return makeGray(first);
        }
    }

    SANE_Parameters m_layout{};
    int m_width = 0;
    std::vector<std::vector<SANE_Byte>> m_lines;
};

} // namespace

CScanner::CScanner() {
    check(sane_init(nullptr, nullptr));
}

CScanner::~CScanner() {
    close();
    // Ends the use of SANE as a whole, so the device has to be closed first.
    sane_exit();
}

void CScanner::close() {
    if (m_device) sane_close(std::exchange(m_device, nullptr));
}

std::vector<SScanSource> CScanner::sources() const {
    const SANE_Device** devices = nullptr;
    // The list belongs to SANE and lasts only until the next such call or sane_exit, so its texts
    // are copied. SANE_FALSE lets in devices on the network too.
    check(sane_get_devices(&devices, SANE_FALSE));
    std::vector<SScanSource> found;
    for (; *devices; ++devices) {
        const SANE_Device& device = **devices;
        found.push_back({device.name, QString("%1 %2 (%3)").arg(device.vendor, device.model, device.name)});
    }
    return found;
}

SScanChoices CScanner::open(const SScanSource& source) {
    close();
    SANE_Handle device = nullptr;
    check(sane_open(source.device.c_str(), &device));
    // Kept only once opening has succeeded; after a failure no device is open, since the previous
    // one is already closed.
    m_device = device;

    SScanChoices choices;
    if (const auto option = modeOption(m_device)) readModes(m_device, *option, choices);
    if (const auto option = resolutionOption(m_device)) readResolutions(m_device, *option, choices);
    return choices;
}

void CScanner::setMode(const QString& mode) {
    const std::optional<SOption> option = modeOption(m_device);
    if (!option) return;
    // The device may read as many bytes as the option's size, so a shorter name is filled up with
    // zeros: "Gray" in a size of 8 gets four.
    QByteArray value = mode.toUtf8().leftJustified(option->descriptor->size, '\0');
    check(sane_control_option(m_device, option->number, SANE_ACTION_SET_VALUE, value.data(), nullptr));
}

void CScanner::setResolution(int dpi) {
    const std::optional<SOption> option = resolutionOption(m_device);
    if (!option) return;
    SANE_Word value = option->fromDpi(dpi);
    check(sane_control_option(m_device, option->number, SANE_ACTION_SET_VALUE, &value, nullptr));
}

std::optional<TMTC> CScanner::acquireImage(SSize limit, const std::function<void(int)>& progress) {
    // Covers the whole scan, including every early return and exception. Cancelling between frames
    // would lose the passes still to come.
    const auto endScan = qScopeGuard([this] { sane_cancel(m_device); });
    TMTC image;
    for (bool more = true; more;) {
        const SANE_Status status = sane_start(m_device);
        if (status == SANE_STATUS_CANCELLED || status == SANE_STATUS_NO_DOCS) return std::nullopt;
        check(status);

        const CFrame frame(m_device, limit, progress);
        if (frame.size().isEmpty()) return std::nullopt;
        // The first frame fixes the image's size, and addTo() cuts later ones to it.
        if (!image.isValid() && !image.resize(frame.size())) throw std::bad_alloc();
        frame.addTo(image);
        more = !frame.isLast();
    }
    return image;
}

} // namespace pictarelle
