/*
 * Sets a flag in, or tests the floats of, whichever parameter record is held, without naming any
 * record.
 */
#include "engine/filters/filter_params.h"

#include <cmath>

namespace pictarelle {
namespace {

struct CFiniteCheck : CFieldWalker<CFiniteCheck> {
    static constexpr bool kReads = false;

    // Integers pass untested, and one bad float keeps the result false for the rest of the walk.
    template <class T> void number(T value) {
        if constexpr (std::is_floating_point_v<T>) allFinite = allFinite && std::isfinite(value);
    }
    void padding(size_t /*bytes*/) {}

    bool allFinite = true;
};

} // namespace

TFilterParams withKeepAlpha(TFilterParams params, bool keepAlpha) {
    const auto set = [keepAlpha](auto& record) {
        // Records without the member come back unchanged.
        if constexpr (requires { record.keepAlpha; }) record.keepAlpha = keepAlpha;
    };
    std::visit(set, params);
    return params;
}

bool allFinite(const TFilterParams& params) {
    CFiniteCheck check;
    visitFields(params, check);
    return check.allFinite;
}

} // namespace pictarelle
