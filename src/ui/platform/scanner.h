// Scanners, through SANE. The library is started only for the length of a scan, since finding devices can be slow.
#pragma once

#include "engine/core/raster.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace pictarelle {

// Carries SANE's own words for what went wrong.
class CScanError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SScanSource {
    std::string device;
    QString caption;
};

// What a device offers, and what it is set to. A list is empty when the device has no such option.
struct SScanChoices {
    QStringList modes;
    QString mode;
    std::vector<int> resolutions;
    int resolution = 0;
};

// Only one may live at a time. Its operations throw CScanError.
class CScanner {
public:
    CScanner();
    ~CScanner();
    CScanner(const CScanner&) = delete;
    CScanner& operator=(const CScanner&) = delete;

    std::vector<SScanSource> sources() const;
    SScanChoices open(const SScanSource& source);

    void setMode(const QString& mode);
    void setResolution(int dpi);
    // The first image from the open device, opaque, and cut to the limit. Nothing when the scan was cancelled at the
    // device or there is no paper.
    std::optional<TMTC> acquireImage(SSize limit, const std::function<void(int percent)>& progress);

private:
    void close();

    void* m_device = nullptr;
};

} // namespace pictarelle
